// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class wxKeyEvent;
class wxWindow;
typedef struct _GtkEntry GtkEntry;
typedef struct _GtkEntryCompletion GtkEntryCompletion;
typedef struct _GtkListStore GtkListStore;
typedef struct _GtkTreeView GtkTreeView;

/// The list of the catalogue's names that match what the user types in a text field
/// (CatalogueSearch), opening under it and narrowing with each key: the best names,
/// then a row that tells how many more match, or that none does. The toolkit's own
/// completion shows it: Down and Up move in it, Enter or a click chooses the
/// highlighted name, Escape closes it and leaves the text. Its rows are named on the
/// accessibility bus (cells of a table), so a screen reader reads them.
///
/// Only what the user types opens it: a text the program writes into the field
/// (choosing a food, refilling a list) closes it.
class NameCompletion
{
public:
    /// How many names the list shows at most.
    static constexpr std::size_t kShownNames = 50;

    /// field: a wxComboBox with a text field, or a single-line wxTextCtrl. chosen is
    /// called with the name chosen from the list; the other rows choose nothing.
    NameCompletion(wxWindow* field, std::function<void(const wxString&)> chosen);
    ~NameCompletion();
    NameCompletion(const NameCompletion&) = delete;
    NameCompletion& operator=(const NameCompletion&) = delete;

    /// The rows of the list as they stand, names and the last row alike.
    std::vector<wxString> Rows() const;
    /// Whether the list is on the screen.
    bool IsShown() const;
    /// The list's view in the toolkit's popup (for the tests).
    GtkTreeView* ListView() const;
    /// What a key that leaves text in the field costs the program: the search, the
    /// rows rebuilt, and the toolkit's completion brought to them (the toolkit shows
    /// it a moment after the last key). For the benchmarks.
    void FollowText(const wxString& text);

private:
    static void OnChanged(void* editable, NameCompletion* self);
    static void OnActivate(void* entry, NameCompletion* self);
    /// Enter while the list is shown goes to the list, not to the field's own Enter.
    void OnChar(wxKeyEvent& event);
    /// The field's own Enter again, after a key given to the list.
    void RestoreEnter();
    static int OnMatchSelected(GtkEntryCompletion* completion, void* model, void* iter,
                               NameCompletion* self);
    /// The user is typing in the field: the change comes from a key that leaves text.
    bool Typing() const;
    /// The rows for text (no rows: no list).
    void FillRows(const wxString& text);

    wxWindow* m_field = nullptr;
    GtkEntry* m_entry = nullptr;
    /// Enter was given to the list: the field does not take it as its own Enter
    /// (wxTE_PROCESS_ENTER is off until the list has done with it).
    bool m_enterGivenToList = false;
    /// Expires with the object, for what the field does after it (CallAfter).
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    GtkEntryCompletion* m_completion = nullptr;
    GtkListStore* m_rows = nullptr;
    std::function<void(const wxString&)> m_chosen;
};
