#pragma once

class wxComboBox;

/// Makes the combo box pop up a scrolling list instead of a menu. In menu mode GTK
/// builds one menu item per row and filling takes quadratic time (10,000 names take
/// about 20 s); as a list the same control fills 100,000 names well under a second.
void UseScrollingListPopup(wxComboBox* combo);
