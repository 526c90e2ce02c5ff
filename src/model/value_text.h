// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of foods as the program writes them in texts: the balance listing, the
// printouts, the diagram's legend and the editor's fields.

#include <wx/string.h>

/// Appends value written by the printf-style format (one float); "%W.1f" and "%0W.1f",
/// the balance's formats, are written without printf, for listings of 100,000 lines.
void AppendValue(wxString& out, const char* format, float value);

/// value written by the printf-style format, as AppendValue writes it.
wxString FormatValue(const char* format, float value);
