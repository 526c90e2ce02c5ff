// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class wxString;
class wxWindow;

/// Gives a control the name a screen reader says for it. The toolkit sets none on
/// GTK: a text field is read with an empty name whatever its window name or the
/// label beside it. Buttons need none, they are read by their labels.
void SetAccessibleName(wxWindow* control, const wxString& name);

/// The name a screen reader says for the control: its accessible object's name
/// (empty when it has none).
wxString AccessibleName(wxWindow* control);
