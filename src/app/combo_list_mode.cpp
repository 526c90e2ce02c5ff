#include "app/combo_list_mode.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>

#include <gtk/gtk.h>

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
    g_object_ref(model);
    gtk_combo_box_set_model(box, nullptr);
    GtkListStore* store = GTK_LIST_STORE(model);
    gtk_list_store_clear(store);
    gtk_combo_box_set_model(box, model);
    combo->Clear(); // the entry's text and the toolkit's own bookkeeping
    gtk_combo_box_set_model(box, nullptr);
    for (const wxString& name : names)
        gtk_list_store_insert_with_values(store, nullptr, -1, column,
                                          static_cast<const char*>(name.utf8_str()), -1);
    gtk_combo_box_set_model(box, model);
    g_object_unref(model);
}
