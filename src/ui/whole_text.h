// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/gdicmn.h>

class wxString;
class wxWindow;

/// The width control needs to show the whole of text in its own font: the text's
/// width plus what the toolkit's theme draws around it (a button's border, a field's
/// padding, border and caret, a combo box's button).
int WidthForText(wxWindow* control, const wxString& text);

/// The width a control needs to show its own texts whole: a button's or a label's
/// label, the widest item of a combo box, every item of a radio box and its title.
/// 0 for other windows, text fields included (what the user types is theirs).
int WidthForOwnTexts(wxWindow* control);

/// PlacePerMille, widened to minWidth where the thousandths give less; the position
/// stays where the thousandths put it.
void PlacePerMilleAtLeast(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                          wxWindow* win, int minWidth);

/// PlacePerMille, widened where needed so that the control shows its own texts whole.
void PlacePerMilleWhole(const wxPoint& position, const wxSize& size, const wxWindow* ref,
                        wxWindow* win);
