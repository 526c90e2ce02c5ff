// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_helpers.h"

#include "layout/per_mille.h"
#include "pictures/pictures.h"

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/window.h>

// Turns positions and sizes in thousandths of a reference window's client area into pixels, and
// gives windows a shared font, colour and icon. PlacePerMille goes through PerMillePoint and
// PerMilleSize, which read the client size at the call, so a placement has to be repeated after
// ref is resized.
const wxColour& SharedBackgroundColour()
{
    // Read from the toolkit at the first call and kept, so a later theme change does not alter it.
    static const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER);
    return colour;
}

const wxRect& DefaultFrameRect()
{
    static const wxRect rect(250, 50, 621, 462);
    return rect;
}

wxPoint PerMillePoint(const wxPoint& perMille, const wxWindow* ref)
{
    const wxSize client = ref->GetClientSize();
    return wxPoint(PerMillePosition(client.x, perMille.x), PerMillePosition(client.y, perMille.y));
}

wxSize PerMilleSize(const wxSize& perMille, const wxWindow* ref)
{
    const wxSize client = ref->GetClientSize();
    return wxSize(PerMilleExtent(client.x, perMille.x), PerMilleExtent(client.y, perMille.y));
}

void PlacePerMille(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                   wxWindow* win)
{
    const wxPoint p = PerMillePoint(position, ref);
    const wxSize s = PerMilleSize(size, ref);
    win->SetSize(p.x, p.y, s.x, s.y, wxSIZE_AUTO);
}

void SetSmallFont(wxWindow* win)
{
    // This is a copy: the new size takes effect through SetFont.
    wxFont font = win->GetFont();
    font.SetPointSize(8);
    win->SetFont(font);
}

void SetUpSecondaryWindow(wxFrame* window, int x, int y, int width, int height)
{
    window->Hide();
    SetSmallFont(window);
    window->SetBackgroundColour(SharedBackgroundColour());
    window->SetSize(x, y, width, height, wxSIZE_AUTO);
    window->SetIcon(wxIcon(pictures::AppIcon()));
}
