// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

/// The main window's title, which names the files the save commands write: the meal
/// file's name when there is one, then the food file's name, each marked with "*"
/// while what it holds differs from what is shown, then the program's name
/// ("*lundi midi.csv – *defaut.sapd – Sapidora"). Without a food file name, the
/// program's name alone.
wxString MainWindowTitle(const wxString& foodFileName, bool catalogueUnsaved,
                         const wxString& mealFileName = wxString(), bool mealUnsaved = false);
