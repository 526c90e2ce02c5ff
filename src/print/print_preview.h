// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class wxPrintData;
class wxPrintDialogData;
class wxPrintout;
class wxString;
class wxWindow;

/// Opens the print preview every print command uses: shown is drawn in the preview,
/// printed is the one printed from it (the preview owns both). The settings are copied;
/// nothing chosen in the preview is written back. When the preview cannot be made, an
/// English message box says so and both printouts are deleted.
void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintData& settings, const wxString& title);

/// The same with dialog data made by the caller (page range, page numbers).
void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintDialogData& dialogData, const wxString& title);
