// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_title.h"

#include "i18n/translation_dictionary.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

#include <clocale>

namespace
{
// Checks the texts of a printed page's heading: the long date, the month names, the title line and
// the page counter, in French, English and Spanish. The functions under test take no language
// argument; they follow the current language, which all tests share. A test therefore sets the
// language before it calls them. French is set before and after each test, so one that ends in
// Spanish leaves nothing behind for the next.
class PrintTitleTest : public ::testing::Test
{
protected:
    void SetUp() override { SetCurrentLanguage(kFrench); }
    void TearDown() override { SetCurrentLanguage(kFrench); }
};

wxDateTime Date(int day, int month, int year)
{
    // wxDateTime counts months from 0, so December, given as 12, is passed as 11.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}
} // namespace

// The date in the menu's language, from the dictionary's months, whatever the C
// library's locale says.
TEST_F(PrintTitleTest, LongDateInTheMenusLanguage)
{
    struct Case
    {
        Language language;
        int day, month, year;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {kFrench, 17, 12, 2026, L"17 d\u00E9cembre 2026"},
        {kEnglish, 17, 12, 2026, L"17 December 2026"},
        {kSpanish, 17, 12, 2026, L"17 de diciembre de 2026"},
        // French writes the first of a month as an ordinal.
        {kFrench, 1, 8, 2025, L"1er ao\u00FBt 2025"},
        {kEnglish, 1, 8, 2025, L"1 August 2025"},
        {kSpanish, 1, 2, 2024, L"1 de febrero de 2024"},
        {kFrench, 29, 2, 2024, L"29 f\u00E9vrier 2024"},
        {kEnglish, 3, 5, 2027, L"3 May 2027"},
        {kSpanish, 30, 1, 2027, L"30 de enero de 2027"},
    };
    // The C library speaking another language changes nothing.
    const char* const previous = std::setlocale(LC_TIME, nullptr);
    // Copied because setlocale returns storage of its own, which the next call may overwrite.
    const std::string kept = previous ? previous : "C";
    // Where this locale is not installed, the call fails and changes nothing, and the cases run
    // under the current one.
    std::setlocale(LC_TIME, "es_ES.UTF-8");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.expected).utf8_string());
        SetCurrentLanguage(c.language);
        EXPECT_EQ(LongDate(Date(c.day, c.month, c.year)), wxString(c.expected));
    }
    // EXPECT failures do not leave the test, so the loop always reaches this restore and later
    // tests keep their locale.
    std::setlocale(LC_TIME, kept.c_str());
    // A default-made wxDateTime is invalid and has to give an empty text, here with the last
    // case's Spanish still current.
    EXPECT_EQ(LongDate(wxDateTime()), wxString()); // no date
}

TEST_F(PrintTitleTest, MonthNames)
{
    SetCurrentLanguage(kEnglish);
    const char* const english[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};
    // Months count from 1 and the array from 0, so month 12 reads english[11].
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthName(month), english[month - 1]);
    // 0 and 13 lie just outside the range on either side, and both give an empty name.
    EXPECT_EQ(MonthName(0), wxString());
    EXPECT_EQ(MonthName(13), wxString());
}

// What is printed (the meal file, else the meal balance; the catalogue), the food file
// and the date, in the menu's language.
TEST_F(PrintTitleTest, TitleLine)
{
    struct Case
    {
        const char* name;
        Language language;
        const wchar_t* mealFile;
        PrintedTable table;
        const wchar_t* expected;
    };
    // The meal file's name replaces only the first part of the title, and the catalogue's title
    // ignores it even when one is given. The Spanish label has no colon, so the punctuation
    // belongs to each translation, not to the code that joins the parts.
    const Case cases[] = {
        {"no meal file", kFrench, L"", PrintedTable::Meal,
         L"Bilan repas \u2014 Fichier d'aliment : defaut.sapd \u2014 17 d\u00E9cembre 2026"},
        {"no meal file, English", kEnglish, L"", PrintedTable::Meal,
         L"Meal balance \u2014 Foods' file : defaut.sapd \u2014 17 December 2026"},
        {"no meal file, Spanish", kSpanish, L"", PrintedTable::Meal,
         L"Equilibrio de la comida \u2014 Archivo de alimento defaut.sapd \u2014 17 de "
         L"diciembre de 2026"},
        {"a meal file", kFrench, L"Dupont lundi", PrintedTable::Meal,
         L"Dupont lundi \u2014 Fichier d'aliment : defaut.sapd \u2014 17 d\u00E9cembre 2026"},
        {"the catalogue", kEnglish, L"Dupont lundi", PrintedTable::Catalogue,
         L"Available foods \u2014 Foods' file : defaut.sapd \u2014 17 December 2026"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(c.language);
        // A fixed date keeps the expected titles independent of the day the test runs.
        EXPECT_EQ(PrintTitleLine(c.mealFile, "defaut.sapd", Date(17, 12, 2026), c.table),
                  wxString(c.expected));
    }
}

TEST_F(PrintTitleTest, PageCounter)
{
    // No language is set here, so this line relies on the French from SetUp.
    EXPECT_EQ(PageCounterText(2, 5), "Page 2 / 5");
    SetCurrentLanguage(kSpanish);
    EXPECT_EQ(PageCounterText(1, 1), wxString(L"P\u00E1gina 1 / 1"));
}
