// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_completion.h"

#include "i18n/translation_dictionary.h"
#include "model/food_search.h"
#include "text/text_fold.h"

#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

namespace
{
enum Column
{
    kText,   ///< what the row shows
    kIsName, ///< a name of the catalogue, or the row that tells how many more match
};

GtkEntry* EntryOf(wxWindow* field)
{
    GtkWidget* widget = field ? static_cast<GtkWidget*>(field->GetHandle()) : nullptr;
    if (widget != nullptr && GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return widget != nullptr && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

// The toolkit's completion shows the rows of its model that its match function
// accepts, in the model's order: the model holds just the ranked rows, all accepted.
gboolean AcceptEveryRow(GtkEntryCompletion*, const gchar*, GtkTreeIter*, gpointer)
{
    return TRUE;
}

// The last row, which chooses nothing, is written apart from the names.
void StyleRow(GtkCellLayout*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, gpointer)
{
    gboolean isName = TRUE;
    gtk_tree_model_get(model, iter, kIsName, &isName, -1);
    g_object_set(cell, "style", isName ? PANGO_STYLE_NORMAL : PANGO_STYLE_ITALIC, "sensitive",
                 isName, nullptr);
}

// What the row after the names says: how many more names match, or that none does.
wxString LastRow(const wxString& typed, std::size_t matching, std::size_t shown)
{
    if (matching == 0)
        return wxString::Format(T(L"Aucun aliment ne correspond \u00E0 \u00AB %s \u00BB"),
                                wxString(typed).Trim(true).Trim(false));
    const std::size_t more = matching - shown;
    if (more == 0)
        return wxString();
    if (more == 1)
        return T(L"\u2026 et 1 autre");
    return wxString::Format(T(L"\u2026 et %s autres"), wxString(std::to_string(more)));
}
} // namespace

NameCompletion::NameCompletion(wxWindow* field, std::function<void(const wxString&)> chosen)
    : m_field(field), m_entry(EntryOf(field)), m_chosen(std::move(chosen))
{
    if (m_entry == nullptr)
        return;
    // Bound handlers run before the control's own, which turns Enter into the
    // field's wxEVT_TEXT_ENTER and so keeps it from the list.
    m_field->Bind(wxEVT_CHAR, &NameCompletion::OnChar, this);
    g_object_add_weak_pointer(G_OBJECT(m_entry), reinterpret_cast<gpointer*>(&m_entry));
    m_rows = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_BOOLEAN);
    m_completion = gtk_entry_completion_new();
    gtk_entry_completion_set_model(m_completion, GTK_TREE_MODEL(m_rows));
    gtk_entry_completion_set_match_func(m_completion, AcceptEveryRow, nullptr, nullptr);
    // As wide as its rows need, not as narrow as the field may be.
    gtk_entry_completion_set_popup_set_width(m_completion, FALSE);
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(m_completion), cell, TRUE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(m_completion), cell, "text", kText);
    gtk_cell_layout_set_cell_data_func(GTK_CELL_LAYOUT(m_completion), cell, StyleRow, nullptr, nullptr);
    g_signal_connect(m_completion, "match-selected", G_CALLBACK(OnMatchSelected), this);
    // Each row whole: the popup as wide as its widest row, never a row cut under a
    // scroll bar.
    if (GtkTreeView* view = ListView())
    {
        GtkWidget* scrolled = gtk_widget_get_parent(GTK_WIDGET(view));
        if (scrolled != nullptr && GTK_IS_SCROLLED_WINDOW(scrolled))
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                           GTK_POLICY_AUTOMATIC);
    }
    // Before the completion's own handler, which then finds the rows for the new text.
    g_signal_connect(m_entry, "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect(m_entry, "activate", G_CALLBACK(OnActivate), this);
    gtk_entry_set_completion(m_entry, m_completion);
}

NameCompletion::~NameCompletion()
{
    if (m_completion != nullptr)
        g_signal_handlers_disconnect_by_data(m_completion, this);
    if (m_entry != nullptr)
    {
        RestoreEnter();
        m_field->Unbind(wxEVT_CHAR, &NameCompletion::OnChar, this);
        g_signal_handlers_disconnect_by_data(m_entry, this);
        g_object_remove_weak_pointer(G_OBJECT(m_entry), reinterpret_cast<gpointer*>(&m_entry));
        gtk_entry_set_completion(m_entry, nullptr);
    }
    if (m_completion != nullptr)
        g_object_unref(m_completion);
    if (m_rows != nullptr)
        g_object_unref(m_rows);
}

std::vector<wxString> NameCompletion::Rows() const
{
    std::vector<wxString> rows;
    if (m_rows == nullptr)
        return rows;
    GtkTreeModel* model = GTK_TREE_MODEL(m_rows);
    GtkTreeIter iter;
    for (gboolean valid = gtk_tree_model_get_iter_first(model, &iter); valid;
         valid = gtk_tree_model_iter_next(model, &iter))
    {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, kText, &text, -1);
        rows.push_back(wxString::FromUTF8(text != nullptr ? text : ""));
        g_free(text);
    }
    return rows;
}

namespace
{
// The tree view under widget that shows rows (through the completion's filter).
GtkTreeView* ViewOfRows(GtkWidget* widget, GtkListStore* rows)
{
    if (GTK_IS_TREE_VIEW(widget))
    {
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
        if (model != nullptr && GTK_IS_TREE_MODEL_FILTER(model) &&
            gtk_tree_model_filter_get_model(GTK_TREE_MODEL_FILTER(model)) == GTK_TREE_MODEL(rows))
            return GTK_TREE_VIEW(widget);
        return nullptr;
    }
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkTreeView* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
        found = ViewOfRows(GTK_WIDGET(c->data), rows);
    g_list_free(children);
    return found;
}
} // namespace

GtkTreeView* NameCompletion::ListView() const
{
    if (m_rows == nullptr)
        return nullptr;
    // The completion's popup is a window of its own, made with the completion.
    GtkTreeView* view = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr && view == nullptr; w = w->next)
        view = ViewOfRows(GTK_WIDGET(w->data), m_rows);
    g_list_free(windows);
    return view;
}

bool NameCompletion::IsShown() const
{
    GtkTreeView* view = ListView();
    return view != nullptr && gtk_widget_get_mapped(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

void NameCompletion::OnChar(wxKeyEvent& event)
{
    event.Skip();
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || !IsShown())
        return;
    // The list takes Enter: a highlighted name is chosen, or the list closes and
    // the field then gets its Enter as usual (OnActivate).
    if (m_field->HasFlag(wxTE_PROCESS_ENTER))
    {
        m_field->ToggleWindowStyle(wxTE_PROCESS_ENTER);
        m_enterGivenToList = true;
        // Whatever the list does with it, the key is over by the next idle time.
        m_field->CallAfter([this, alive = std::weak_ptr<int>(m_alive)] {
            if (!alive.expired())
                RestoreEnter();
        });
    }
}

void NameCompletion::RestoreEnter()
{
    if (!m_enterGivenToList)
        return;
    m_enterGivenToList = false;
    m_field->ToggleWindowStyle(wxTE_PROCESS_ENTER);
}

void NameCompletion::OnActivate(void* /*entry*/, NameCompletion* self)
{
    // Enter with no name highlighted: the list closed, and the field's own Enter
    // follows as the control would have sent it.
    if (!self->m_enterGivenToList)
        return;
    self->RestoreEnter();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, self->m_field->GetId());
    enter.SetEventObject(self->m_field);
    enter.SetString(wxString::FromUTF8(gtk_entry_get_text(self->m_entry)));
    self->m_field->HandleWindowEvent(enter);
}

void NameCompletion::FollowText(const wxString& text)
{
    FillRows(text);
    if (m_completion != nullptr)
        gtk_entry_completion_complete(m_completion);
}

bool NameCompletion::Typing() const
{
    GtkWidget* entry = GTK_WIDGET(m_entry);
    if (!gtk_widget_has_focus(entry) || !gtk_widget_is_sensitive(entry))
        return false;
    GdkEvent* event = gtk_get_current_event();
    if (event == nullptr)
        return false;
    bool typing = false;
    if (event->type == GDK_KEY_PRESS)
    {
        // Enter and Escape finish with the list; what they write (a chosen name) is
        // the program's.
        switch (event->key.keyval)
        {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
        case GDK_KEY_Escape:
        case GDK_KEY_Tab:
            break;
        default:
            typing = true;
        }
    }
    gdk_event_free(event);
    return typing;
}

void NameCompletion::FillRows(const wxString& text)
{
    std::vector<std::pair<std::string, bool>> rows;
    if (!FoldText(text).empty())
    {
        const FoodSearchResult found = CatalogueSearch().Find(text, kShownNames);
        rows.reserve(found.best.size() + 1);
        for (const wxString& name : found.best)
            rows.emplace_back(name.utf8_string(), true);
        const wxString last = LastRow(text, found.matching, found.best.size());
        if (!last.empty())
            rows.emplace_back(last.utf8_string(), false);
    }
    // The rows are rewritten in place: the completion and its list follow one row
    // change at a time, and the rows kept need no new ones.
    GtkTreeModel* model = GTK_TREE_MODEL(m_rows);
    GtkTreeIter iter;
    gboolean valid = gtk_tree_model_get_iter_first(model, &iter);
    for (const auto& [shown, isName] : rows)
    {
        if (!valid)
            gtk_list_store_append(m_rows, &iter);
        gtk_list_store_set(m_rows, &iter, kText, shown.c_str(), kIsName, isName, -1);
        if (valid)
            valid = gtk_tree_model_iter_next(model, &iter);
    }
    while (valid)
        valid = gtk_list_store_remove(m_rows, &iter);
}

void NameCompletion::OnChanged(void* /*editable*/, NameCompletion* self)
{
    if (self->m_entry == nullptr)
        return;
    if (!self->Typing())
    {
        // No rows: the completion finds nothing to show, and closes.
        gtk_list_store_clear(self->m_rows);
        return;
    }
    self->FillRows(wxString::FromUTF8(gtk_entry_get_text(self->m_entry)));
}

int NameCompletion::OnMatchSelected(GtkEntryCompletion* /*completion*/, void* model, void* iter,
                                    NameCompletion* self)
{
    gchar* text = nullptr;
    gboolean isName = FALSE;
    gtk_tree_model_get(static_cast<GtkTreeModel*>(model), static_cast<GtkTreeIter*>(iter), kText,
                       &text, kIsName, &isName, -1);
    const wxString name = wxString::FromUTF8(text != nullptr ? text : "");
    g_free(text);
    self->RestoreEnter();
    if (isName && self->m_chosen)
        self->m_chosen(name);
    return TRUE; // the field's text is the chooser's business, not the completion's
}
