// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_name.h"

#include <wx/string.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
AtkObject* AccessibleOf(wxWindow* control)
{
    // The widget that takes the keyboard: for a text field its entry, not a frame
    // around it.
    GtkWidget* widget = control->GetConnectWidget();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}
} // namespace

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    if (AtkObject* accessible = AccessibleOf(control))
        atk_object_set_name(accessible, name.utf8_str());
}

wxString AccessibleName(wxWindow* control)
{
    AtkObject* accessible = AccessibleOf(control);
    const gchar* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}
