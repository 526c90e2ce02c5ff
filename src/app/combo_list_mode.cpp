#include "app/combo_list_mode.h"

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
}
