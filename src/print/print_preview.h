// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/gdicmn.h>

class wxPreviewFrame;
class wxPrintData;
class wxPrintDialogData;
class wxPrintout;
class wxString;
class wxWindow;

/// The least size of a preview frame: 600 x 700, or the screen's extent where it is
/// smaller.
constexpr int kPreviewMinimumWidth = 600;
constexpr int kPreviewMinimumHeight = 700;
wxSize PreviewMinimumSize(const wxRect& screen);

/// Sizes an initialised preview frame so that its first page shows whole: at the
/// toolkit's usual zoom of 70 %, or the largest smaller zoom at which the page and
/// the frame fit the screen; never smaller than PreviewMinimumSize, never narrower
/// than its bar of buttons; centred over its parent and kept on the screen.
void FitPreviewToPage(wxPreviewFrame* frame, const wxRect& screen);

/// Opens the print preview every print command uses: shown is drawn in the preview,
/// printed is the one printed from it (the preview owns both). The frame opens with
/// its first page whole (FitPreviewToPage). The settings are copied;
/// nothing chosen in the preview is written back. When the preview cannot be made, an
/// English message box says so and both printouts are deleted.
void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintData& settings, const wxString& title);

/// The same with dialog data made by the caller (page range, page numbers).
void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintDialogData& dialogData, const wxString& title);
