// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/window_title.h"

wxString MainWindowTitle(const wxString& foodFileName, bool catalogueUnsaved,
                         const wxString& mealFileName, bool mealUnsaved)
{
    // The program's name is the same in every language.
    const wxString program = "Sapidora";
    if (foodFileName.empty())
        return program;
    // An en dash between the names, as desktop title bars write them.
    const wxString dash = L" \u2013 ";
    const wxString meal = mealFileName.empty() ? wxString() : (mealUnsaved ? "*" : "") + mealFileName + dash;
    return meal + (catalogueUnsaved ? "*" : "") + foodFileName + dash + program;
}
