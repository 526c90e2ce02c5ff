// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/window_title.h"

#include <gtest/gtest.h>

// Compares whole window titles: the meal file if it has a name, then the food file, then the
// program name, joined by en dashes. An asterisk stands directly before the name whose changes are
// unsaved. The first test omits the meal arguments and so relies on their defaults; the second
// keeps one food file and varies the rest.
TEST(MainWindowTitle, NamesTheFoodFileAndItsUnsavedChanges)
{
    struct Case
    {
        const wchar_t* file;
        bool unsaved;
        const wchar_t* title;
    };
    // Without a file name the mark and the dash disappear too, so both flag values give the bare
    // program name.
    const Case cases[] = {
        {L"defaut.sapd", false, L"defaut.sapd \u2013 Sapidora"},
        {L"defaut.sapd", true, L"*defaut.sapd \u2013 Sapidora"},
        {L"l\u00E9gumes d'\u00E9t\u00E9.sapd", true, L"*l\u00E9gumes d'\u00E9t\u00E9.sapd \u2013 Sapidora"},
        {L"", false, L"Sapidora"},
        {L"", true, L"Sapidora"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.title).utf8_string());
        EXPECT_EQ(MainWindowTitle(c.file, c.unsaved), c.title);
    }
}

TEST(MainWindowTitle, NamesTheMealFileFirstWithItsOwnMark)
{
    struct Case
    {
        const wchar_t* meal;
        bool mealUnsaved;
        bool foodsUnsaved;
        const wchar_t* title;
    };
    const Case cases[] = {
        {L"lundi midi.csv", false, false, L"lundi midi.csv \u2013 defaut.sapd \u2013 Sapidora"},
        {L"lundi midi.csv", true, false, L"*lundi midi.csv \u2013 defaut.sapd \u2013 Sapidora"},
        {L"lundi midi.csv", false, true, L"lundi midi.csv \u2013 *defaut.sapd \u2013 Sapidora"},
        {L"lundi midi.csv", true, true, L"*lundi midi.csv \u2013 *defaut.sapd \u2013 Sapidora"},
        // A meal no file holds has no name to mark.
        {L"", true, false, L"defaut.sapd \u2013 Sapidora"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.title).utf8_string());
        // The food flag comes before the meal's here, the reverse of the struct; rows with just
        // one flag set would expose a swap.
        EXPECT_EQ(MainWindowTitle(L"defaut.sapd", c.foodsUnsaved, c.meal, c.mealUnsaved), c.title);
    }
}
