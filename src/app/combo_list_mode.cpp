#include "app/combo_list_mode.h"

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

// name in UTF-8 in text (emptied first): wxString holds whole code points here, and
// this spares the allocations of a conversion object per name.
void AppendUtf8(const wxString& name, std::string& text)
{
    text.clear();
    for (const wxUniChar c : name)
    {
        wxUint32 code = c.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code < 0x80)
            text += static_cast<char>(code);
        else if (code < 0x800)
        {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}
} // namespace

void FillComboBox(wxComboBox* combo, const wxArrayString& names)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (model == nullptr || !GTK_IS_LIST_STORE(model))
    {
        combo->Clear();
        combo->Append(names);
        return;
    }
    const int column = gtk_combo_box_get_entry_text_column(box);
    // The old rows go with their model; the toolkit then forgets its selection and
    // the entry's text while the list is empty, which costs nothing.
    GtkListStore* empty = EmptyStoreLike(model);
    gtk_combo_box_set_model(box, GTK_TREE_MODEL(empty));
    combo->Clear();
    GtkListStore* filled = EmptyStoreLike(GTK_TREE_MODEL(empty));
    // One reused buffer and a borrowed value: the store makes the only copy.
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    gint columns[] = {column};
    std::string text;
    for (const wxString& name : names)
    {
        AppendUtf8(name, text);
        g_value_set_static_string(&value, text.c_str());
        gtk_list_store_insert_with_valuesv(filled, nullptr, -1, columns, &value, 1);
    }
    g_value_unset(&value);
    gtk_combo_box_set_model(box, GTK_TREE_MODEL(filled));
    g_object_unref(filled);
    g_object_unref(empty);
}

bool ComboBoxLists(wxComboBox* combo, const wxArrayString& names)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (model == nullptr)
    {
        if (combo->GetCount() != names.size())
            return false;
        for (unsigned int i = 0; i < names.size(); ++i)
            if (combo->GetString(i) != names[i])
                return false;
        return true;
    }
    if (gtk_tree_model_iter_n_children(model, nullptr) != static_cast<gint>(names.size()))
        return false;
    const int column = gtk_combo_box_get_entry_text_column(box);
    GtkTreeIter row;
    bool more = gtk_tree_model_get_iter_first(model, &row);
    for (const wxString& name : names)
    {
        if (!more)
            return false;
        gchar* text = nullptr;
        gtk_tree_model_get(model, &row, column, &text, -1);
        const bool same = text != nullptr && std::strcmp(text, name.utf8_str()) == 0;
        g_free(text);
        if (!same)
            return false;
        more = gtk_tree_model_iter_next(model, &row);
    }
    return true;
}
