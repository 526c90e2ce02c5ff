// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxFrame;
class wxString;
class wxWindow;

/// The background colour shared by the program's windows (the active border colour).
const wxColour& SharedBackgroundColour();
/// The main window's rectangle: 250, 50, 621 x 462; other windows place themselves by it.
const wxRect& DefaultFrameRect();

/// A point / size given in thousandths of ref's client size, in pixels.
wxPoint PerMillePoint(const wxPoint& perMille, const wxWindow* ref);
wxSize PerMilleSize(const wxSize& perMille, const wxWindow* ref);
/// Places win at a position and size in thousandths of ref's client size.
void PlacePerMille(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                   wxWindow* win);
/// Gives the window its own font at 8 points.
void SetSmallFont(wxWindow* win);

/// What the three secondary windows share at construction: the small font, the
/// background, the application icon, the given rectangle (wxSIZE_AUTO), hidden.
void SetUpSecondaryWindow(wxFrame* window, int x, int y, int width, int height);
