// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class wxComboBox;
class wxString;

/// Makes the combo box pop up a scrolling list instead of a menu. In menu mode GTK
/// builds one menu item per row and filling takes quadratic time (10,000 names take
/// about 20 s); as a list the same control fills 100,000 names well under a second.
void UseScrollingListPopup(wxComboBox* combo);

/// name as the combo box's list holds it: UTF-8.
std::string ListText(const wxString& name);

/// The row of the combo box that holds exactly name, or wxNOT_FOUND. The rows are
/// searched by halving, as they are in character code order (the catalogue's order,
/// which is also the byte order of their UTF-8 text); rows out of that order are
/// looked at one by one instead.
int FindSortedRow(wxComboBox* combo, const wxString& name);

/// Replaces the combo box's items by names (UTF-8, see ListText), in order, and selects none: the same
/// result as Clear() and Append(), in linear time. When only a few rows differ they
/// are inserted, removed or replaced one by one; otherwise the rows go into a new
/// list model that no view watches until it is complete, and the old model is
/// dropped whole (each row removed from or added to a watched model costs a signal
/// to its views: seconds for 100,000 names). The toolkit's own item bookkeeping
/// does not follow rows put in this way: fill such a combo box only through this
/// function.
void FillComboBox(wxComboBox* combo, const std::vector<std::string>& names);
