// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/whole_text.h"

#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// What the theme draws beside a text is only known to GTK: the borders and padding
// come from its style sheet, which the user's theme may change.

/// Left and right border of a widget in its current state, plus its padding if asked.
int SideWidths(GtkWidget* widget, bool withPadding)
{
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder border{};
    gtk_style_context_get_border(style, state, &border);
    int width = border.left + border.right;
    if (withPadding)
    {
        GtkBorder padding{};
        gtk_style_context_get_padding(style, state, &padding);
        width += padding.left + padding.right;
    }
    return width;
}

void FindToggleButton(GtkWidget* widget, gpointer found)
{
    auto** button = static_cast<GtkWidget**>(found);
    if (*button)
        return;
    if (GTK_IS_TOGGLE_BUTTON(widget))
        *button = widget;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindToggleButton, found);
}

// A caret after the last character, so that a field need not scroll to show it.
constexpr int kCaret = 2;
// A pixel of air each side between a button's text and its border.
constexpr int kButtonAir = 2;
// Pango lays text out in fractions of a pixel: a label given exactly the rounded
// width of its text may wrap its last word.
constexpr int kLabelRounding = 1;

int FrameWidth(wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    if (!widget)
        return 0;
    if (dynamic_cast<wxButton*>(control))
        return SideWidths(widget, false) + kButtonAir;
    if (dynamic_cast<wxComboBox*>(control))
    {
        // The text shows in the combo box's entry, beside the button that opens the list.
        GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget));
        GtkWidget* button = nullptr;
        gtk_container_forall(GTK_CONTAINER(widget), FindToggleButton, &button);
        int buttonWidth = 0;
        if (button)
            gtk_widget_get_preferred_width(button, &buttonWidth, nullptr);
        return (entry ? SideWidths(entry, true) : 0) + buttonWidth + kCaret;
    }
    if (dynamic_cast<wxTextCtrl*>(control))
        return SideWidths(widget, true) + kCaret;
    if (dynamic_cast<wxStaticText*>(control))
        return kLabelRounding;
    return 0;
}

int WidestLine(wxWindow* control, const wxString& text)
{
    int widest = 0;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
        widest = std::max(widest, control->GetTextExtent(lines.GetNextToken()).x);
    return widest;
}
} // namespace

int WidthForText(wxWindow* control, const wxString& text)
{
    return WidestLine(control, text) + FrameWidth(control);
}

int WidthForOwnTexts(wxWindow* control)
{
    if (auto* button = dynamic_cast<wxButton*>(control))
        return WidthForText(button, button->GetLabelText());
    if (auto* label = dynamic_cast<wxStaticText*>(control))
        return WidthForText(label, label->GetLabelText());
    if (auto* list = dynamic_cast<wxComboBox*>(control))
    {
        int widest = WidthForText(list, list->GetValue());
        for (unsigned i = 0; i < list->GetCount(); ++i)
            widest = std::max(widest, WidthForText(list, list->GetString(i)));
        return widest;
    }
    if (auto* box = dynamic_cast<wxRadioBox*>(control))
    {
        // The toolkit's own measure of the box: its title and every item in a row.
        box->InvalidateBestSize();
        return box->GetBestSize().x;
    }
    return 0;
}

void PlacePerMilleAtLeast(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                          wxWindow* win, int minWidth)
{
    const wxPoint p = PerMillePoint(position, ref);
    const wxSize s = PerMilleSize(size, ref);
    win->SetSize(p.x, p.y, std::max(s.x, minWidth), s.y, wxSIZE_AUTO);
}

void PlacePerMilleWhole(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                        wxWindow* win)
{
    PlacePerMilleAtLeast(position, size, ref, win, WidthForOwnTexts(win));
}
