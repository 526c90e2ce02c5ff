// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/food_chooser_rows.h"

#include "text/text_encoding.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>

#include <gtk/gtk.h>

#include <cstring>
#include <string>
#include <vector>

void UseScrollingListPopup(wxComboBox* combo)
{
    static GtkCssProvider* provider = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "* { -GtkComboBox-appears-as-list: true; }", -1,
                                        nullptr);
        return css;
    }();
    GtkWidget* widget = static_cast<GtkWidget*>(combo->GetHandle());
    if (widget == nullptr)
        return;
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // An unrealised combo box reads the property only when its style is next
    // updated, which would come after the window's first fill: update it now.
    gtk_widget_reset_style(widget);
    g_signal_emit_by_name(widget, "style-updated");
    // The popup's list view makes its drawing window as tall as all its rows when it
    // is first realized: past about 1,500 names that exceeds the X limit of 32,767
    // pixels and the program dies of the X error at the first popup. Realized now,
    // while the list is short, it keeps a window the size of what it shows.
    AtkObject* popup = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(widget));
    GtkWidget* list = popup != nullptr && GTK_IS_ACCESSIBLE(popup)
                          ? gtk_accessible_get_widget(GTK_ACCESSIBLE(popup))
                          : nullptr;
    if (list != nullptr && GTK_IS_TREE_VIEW(list))
    {
        // Every row is one line of text. Taken as equally high, no row is measured;
        // otherwise the list measures every row in the background after each fill
        // (seconds of work with 100,000 names) and the window lays itself out again
        // each time the widest name so far grows.
        GtkTreeView* view = GTK_TREE_VIEW(list);
        for (guint i = 0; i < gtk_tree_view_get_n_columns(view); ++i)
            gtk_tree_view_column_set_sizing(gtk_tree_view_get_column(view, static_cast<gint>(i)),
                                            GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_set_fixed_height_mode(view, TRUE);
        gtk_widget_realize(list);
    }
}

namespace
{
// A new, empty model with the columns of the combo box's own.
GtkListStore* EmptyStoreLike(GtkTreeModel* model)
{
    std::vector<GType> types(static_cast<std::size_t>(gtk_tree_model_get_n_columns(model)));
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i] = gtk_tree_model_get_column_type(model, static_cast<gint>(i));
    return gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
}

// The rows of a list model, read and edited one at a time in order.
class RowCursor
{
public:
    RowCursor(GtkListStore* store, int column) : m_store(store), m_column(column)
    {
        m_valid = gtk_tree_model_get_iter_first(Model(), &m_row);
    }

    bool Valid() const { return m_valid; }
    // The current row's text is exactly utf8.
    bool Holds(const std::string& utf8) const { return m_valid && TextIs(m_row, utf8); }
    // The row after the current one holds utf8.
    bool NextHolds(const std::string& utf8) const
    {
        GtkTreeIter next = m_row;
        return m_valid && gtk_tree_model_iter_next(Model(), &next) && TextIs(next, utf8);
    }
    void Advance() { m_valid = gtk_tree_model_iter_next(Model(), &m_row); }
    void InsertBefore(const std::string& utf8)
    {
        GtkTreeIter added;
        if (m_valid)
            gtk_list_store_insert_before(m_store, &added, &m_row);
        else
            gtk_list_store_append(m_store, &added);
        gtk_list_store_set(m_store, &added, m_column, utf8.c_str(), -1);
    }
    void Replace(const std::string& utf8)
    {
        gtk_list_store_set(m_store, &m_row, m_column, utf8.c_str(), -1);
        Advance();
    }
    void Remove() { m_valid = gtk_list_store_remove(m_store, &m_row); }

private:
    GtkTreeModel* Model() const { return GTK_TREE_MODEL(m_store); }
    bool TextIs(GtkTreeIter row, const std::string& utf8) const
    {
        gchar* text = nullptr;
        gtk_tree_model_get(Model(), &row, m_column, &text, -1);
        const bool same = text != nullptr && utf8 == text;
        g_free(text);
        return same;
    }

    GtkListStore* m_store;
    int m_column;
    GtkTreeIter m_row{};
    bool m_valid = false;
};

// How many rows are worth inserting, removing or replacing one by one in a watched
// model to reach names.
std::size_t EditBudget(const std::vector<std::string>& names)
{
    return 16 + names.size() / 64;
}

// Brings the rows to names with single-row insertions, removals and replacements,
// as after a reading that added one food or an editor session that changed a few.
// Gives up (false, rows partly edited) once more rows differ than EditBudget.
bool EditRows(GtkListStore* store, int column, const std::vector<std::string>& names)
{
    const std::size_t budget = EditBudget(names);
    std::size_t edits = 0;
    RowCursor rows(store, column);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::string& name = names[i];
        if (rows.Holds(name))
        {
            rows.Advance();
            continue;
        }
        if (++edits > budget)
            return false;
        if (!rows.Valid())
        {
            rows.InsertBefore(name);
            continue;
        }
        if (i + 1 < names.size() && rows.Holds(names[i + 1]))
            rows.InsertBefore(name); // a name added before the current row
        else if (rows.NextHolds(name))
        {
            rows.Remove(); // a row whose name is gone
            rows.Advance();
        }
        else
            rows.Replace(name);
    }
    while (rows.Valid())
    {
        if (++edits > budget)
            return false;
        rows.Remove();
    }
    return true;
}
} // namespace

std::string ListText(const wxString& name)
{
    // wxString holds whole code points here; this spares the conversion object and
    // the extra buffer of the toolkit's own conversion.
    std::string text;
    text.reserve(name.length());
    for (const wxUniChar c : name)
        AppendUtf8(text, static_cast<char32_t>(c.GetValue()));
    return text;
}

int FindSortedRow(wxComboBox* combo, const wxString& name)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (model != nullptr)
    {
        const std::string utf8 = ListText(name);
        const int column = gtk_combo_box_get_entry_text_column(box);
        int low = 0;
        int high = gtk_tree_model_iter_n_children(model, nullptr);
        GtkTreeIter row;
        while (low < high && gtk_tree_model_iter_nth_child(model, &row, nullptr, low + (high - low) / 2))
        {
            const int middle = low + (high - low) / 2;
            gchar* text = nullptr;
            gtk_tree_model_get(model, &row, column, &text, -1);
            const int order = std::strcmp(text != nullptr ? text : "", utf8.c_str());
            g_free(text);
            if (order == 0)
                return middle;
            if (order < 0)
                low = middle + 1;
            else
                high = middle;
        }
    }
    return combo->FindString(name, true /*case-sensitive*/);
}

void FillComboBox(wxComboBox* combo, const std::vector<std::string>& names)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (model == nullptr || !GTK_IS_LIST_STORE(model))
    {
        combo->Clear();
        for (const std::string& name : names)
            combo->Append(wxString::FromUTF8(name));
        return;
    }
    const int column = gtk_combo_box_get_entry_text_column(box);
    // Row counts further apart than the budget cannot be edited in place: the first
    // reading replaces three placeholder rows by the whole catalogue.
    const std::size_t rows = static_cast<std::size_t>(gtk_tree_model_iter_n_children(model, nullptr));
    const std::size_t apart = rows > names.size() ? rows - names.size() : names.size() - rows;
    if (apart <= EditBudget(names) && EditRows(GTK_LIST_STORE(model), column, names))
    {
        // What Clear() would have left: no selection, no text.
        combo->SetSelection(wxNOT_FOUND);
        combo->ChangeValue(wxEmptyString);
        return;
    }
    // Too many rows differ: the old rows go with their model, and the toolkit then
    // forgets its selection and the entry's text while the list is empty.
    GtkListStore* empty = EmptyStoreLike(model);
    gtk_combo_box_set_model(box, GTK_TREE_MODEL(empty));
    combo->Clear();
    GtkListStore* filled = EmptyStoreLike(GTK_TREE_MODEL(empty));
    // A borrowed value: the store makes the only copy.
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    gint columns[] = {column};
    for (const std::string& name : names)
    {
        g_value_set_static_string(&value, name.c_str());
        gtk_list_store_insert_with_valuesv(filled, nullptr, -1, columns, &value, 1);
    }
    g_value_unset(&value);
    gtk_combo_box_set_model(box, GTK_TREE_MODEL(filled));
    g_object_unref(filled);
    g_object_unref(empty);
}
