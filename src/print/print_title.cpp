// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_title.h"

#include "i18n/translation_dictionary.h"

#include <wx/datetime.h>

namespace
{
// The French month names, keys of their dictionary rows.
const wchar_t* const kMonths[] = {
    L"janvier", L"f\u00E9vrier", L"mars",      L"avril",   L"mai",      L"juin",
    L"juillet", L"ao\u00FBt",    L"septembre", L"octobre", L"novembre", L"d\u00E9cembre",
};

// Between the parts of a title line.
const wchar_t* const kTitleSeparator = L" \u2014 ";
} // namespace

wxString MonthName(int month)
{
    if (month < 1 || month > 12)
        return wxString();
    // The check above keeps the index within 0 to 11: month 2 reads entry 1, and that French name
    // is the key to translate.
    return T(kMonths[month - 1]);
}

wxString LongDate(const wxDateTime& date)
{
    // An invalid date has no day or month to read; its empty text leaves a title line ending in
    // its separator.
    if (!date.IsValid())
        return wxString();
    const int day = date.GetDay();
    // wxDateTime counts months from 0 for January, MonthName from 1.
    const wxString month = MonthName(static_cast<int>(date.GetMonth()) + 1);
    const int year = date.GetYear();
    switch (CurrentLanguage())
    {
    case kSpanish:
        return wxString::Format("%d de %s de %d", day, month, year);
    case kEnglish:
        return wxString::Format("%d %s %d", day, month, year);
    default:
        // French writes the first day of a month as an ordinal.
        return wxString::Format(day == 1 ? "%der %s %d" : "%d %s %d", day, month, year);
    }
}

wxString PrintTitleLine(const wxString& mealFileName, const wxString& foodFileName,
                        const wxDateTime& date, PrintedTable table)
{
    wxString what;
    // The catalogue ignores mealFileName. For the meal, a file name goes in as it stands and only
    // the fallback heading is translated.
    if (table == PrintedTable::Catalogue)
        what = T("Aliments disponibles");
    else
        what = mealFileName.empty() ? T("Bilan repas") : mealFileName;
    return what + kTitleSeparator + T("Fichier d'aliment : ") + foodFileName + kTitleSeparator +
           LongDate(date);
}

wxString PageCounterText(int page, int pages)
{
    // Only the word goes through the dictionary; the numbers are formatted apart from it.
    return T("Page") + wxString::Format(" %d / %d", page, pages);
}
