// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

class wxDateTime;

/// The name of a month (1 January to 12 December) in the current language; empty
/// outside 1 to 12.
wxString MonthName(int month);

/// A date written out in the current language, whatever the C library's locale:
/// "17 décembre 2026" ("1er" for the first of a month), "17 December 2026",
/// "17 de diciembre de 2026".
wxString LongDate(const wxDateTime& date);

/// What a printed listing shows: the meal, or the catalogue (the available foods).
enum class PrintedTable
{
    Meal,
    Catalogue,
};

/// The line every printed page starts with, in the current language: what is printed
/// (the meal file's name, or "Bilan repas" while the meal has none; "Aliments
/// disponibles" for the catalogue), the food file's name and the date.
wxString PrintTitleLine(const wxString& mealFileName, const wxString& foodFileName,
                        const wxDateTime& date, PrintedTable table = PrintedTable::Meal);

/// "Page 2 / 5" in the current language.
wxString PageCounterText(int page, int pages);
