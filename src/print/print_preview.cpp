// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_preview.h"

#include "i18n/translation_dictionary.h"
#include "ui/message_box.h"

#include <wx/cmndata.h>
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
        ShowMessage(parent,
                    T(L"L'aper\u00E7u n'a pas pu \u00EAtre pr\u00E9par\u00E9.\nL'imprimante en "
                      L"cours est peut-\u00EAtre mal r\u00E9gl\u00E9e ?"),
                    wxString(), MessageKind::Failure);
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
