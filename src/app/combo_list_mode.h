#pragma once

class wxArrayString;
class wxComboBox;

/// Makes the combo box pop up a scrolling list instead of a menu. In menu mode GTK
/// builds one menu item per row and filling takes quadratic time (10,000 names take
/// about 20 s); as a list the same control fills 100,000 names well under a second.
void UseScrollingListPopup(wxComboBox* combo);

/// Replaces the combo box's items by names, in order, and selects none. The rows go
/// into the list's model while it is detached from the widget, so that no view
/// reacts to each row: the same result as Clear() and Append(), in linear time.
void FillComboBox(wxComboBox* combo, const wxArrayString& names);
