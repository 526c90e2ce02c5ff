// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_preview.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

namespace
{
// The toolkit frees the window disabler of a preview, which keeps every other window
// disabled while it is open, only when the preview is closed; a preview destroyed
// unclosed (with its parent, on quitting) would keep it forever.
class PreviewFrame : public wxPreviewFrame
{
public:
    using wxPreviewFrame::wxPreviewFrame;
    ~PreviewFrame() override
    {
        delete m_windowDisabler;
        m_windowDisabler = nullptr;
    }
};
} // namespace

void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintData& settings, const wxString& title)
{
    ShowPrintPreview(parent, shown, printed, wxPrintDialogData(settings), title);
}

void ShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                      const wxPrintDialogData& dialogData, const wxString& title)
{
    // The preview keeps its own copy of the dialog data.
    wxPrintDialogData printDialogData(dialogData);
    wxPrintPreview* preview = new wxPrintPreview(shown, printed, &printDialogData);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return;
    }

    wxPreviewFrame* frame =
        new PreviewFrame(preview, parent, title, wxPoint(100, 100), wxSize(600, 650),
                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    // The first page drawn tells the preview how many pages there are: drawn before
    // the frame shows, its bar offers every page from the start instead of "/ 1".
    preview->RenderPage(preview->GetCurrentPage());
    frame->Show();
}
