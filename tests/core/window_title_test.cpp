// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/window_title.h"

#include <gtest/gtest.h>

TEST(MainWindowTitle, NamesTheFoodFileAndItsUnsavedChanges)
{
    struct Case
    {
        const wchar_t* file;
        bool unsaved;
        const wchar_t* title;
    };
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
