// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class wxComboBox;
class wxString;

/// Makes the combo box pop up a scrolling list instead of a menu. In menu mode GTK
/// builds one menu item per row and filling takes quadratic time (10,000 names take
/// about 20 s); as a list the same control fills 100,000 names well under a second.
void UseScrollingListPopup(wxComboBox* combo);

/// The names of the chooser's rows, in order, in one buffer: a million names take
/// their UTF-8 bytes and a few more each, where one string each would take a
/// block of memory apiece.
class ChooserNames
{
public:
    void Reserve(std::size_t names, std::size_t bytes);
    void Add(std::string_view utf8);
    std::size_t Size() const { return m_starts.size(); }
    bool Empty() const { return m_starts.empty(); }
    /// Name i, NUL-terminated.
    const char* At(std::size_t i) const { return m_text.data() + m_starts[i]; }
    std::string_view View(std::size_t i) const;

private:
    std::string m_text; // each name followed by a NUL
    std::vector<std::uint32_t> m_starts;
};

/// The row of the combo box that holds exactly name, or wxNOT_FOUND. The rows are
/// searched by halving, as they are in character code order (the catalogue's order,
/// which is also the byte order of their UTF-8 text); rows out of that order are
/// looked at one by one instead.
int FindSortedRow(wxComboBox* combo, const wxString& name);

/// How many rows the combo box's list holds. The toolkit's own GetCount() counts only
/// the rows of its list store, and none of the chooser's model.
unsigned ChooserRowCount(wxComboBox* combo);

/// Gives the combo box names as its rows, in order, and selects none: the same
/// result as Clear() and Append(). The rows live in a list model of this program's
/// that hands the toolkit a row's text only when it asks for it (the rows shown, and
/// those an assistive technology reads), so filling it costs no copy per row. When
/// only a few rows differ from those the combo box holds, the model tells its views
/// of each row inserted, removed or changed; otherwise the combo box gets a new
/// model whole. The toolkit's own item bookkeeping (Append, Delete, Clear) does not
/// work on such a model: fill such a combo box only through this function.
void FillComboBox(wxComboBox* combo, ChooserNames names);
