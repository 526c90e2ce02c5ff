// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_preview.h"

#include "i18n/translation_dictionary.h"
#include "ui/message_box.h"

#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/print.h>

#include <algorithm>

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

// The zooms the preview's bar offers up to the toolkit's own first choice, largest
// first: the first at which the whole page fits the screen is taken.
const int kZooms[] = {70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10};
// The scroll steps the canvas measures its extent in: up to one step of it is lost.
constexpr int kScrollStep = 10;

// The part of the screen windows may take, where the parent is.
wxRect ScreenArea(const wxWindow* parent)
{
    int index = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}
} // namespace

wxSize PreviewMinimumSize(const wxRect& screen)
{
    return wxSize(std::min(kPreviewMinimumWidth, screen.width),
                  std::min(kPreviewMinimumHeight, screen.height));
}

void FitPreviewToPage(wxPreviewFrame* frame, const wxRect& screen)
{
    wxPreviewControlBar* bar = frame->GetControlBar();
    wxPrintPreviewBase* preview = bar ? bar->GetPrintPreview() : nullptr;
    wxPreviewCanvas* canvas = preview ? preview->GetCanvas() : nullptr;
    if (!canvas)
        return;
    // What the frame draws around the canvas: its bar and status line inside, its
    // borders (once a window manager has told them) outside.
    frame->Layout();
    const wxSize inside = frame->GetClientSize() - canvas->GetClientSize();
    const wxSize outside = frame->GetSize() - frame->GetClientSize();
    const wxSize minimum = PreviewMinimumSize(screen);

    wxSize client;
    for (int zoom : kZooms)
    {
        preview->SetZoom(zoom);
        // The canvas's extent is the page and its margins at this zoom.
        client = canvas->GetVirtualSize() + wxSize(kScrollStep, kScrollStep) + inside;
        const wxSize whole = client + outside;
        if (whole.x <= screen.width && whole.y <= screen.height)
            break;
    }
    bar->SetZoomControl(preview->GetZoom());

    client.IncTo(wxSize(bar->GetBestSize().x, 0));
    client.IncTo(minimum - outside);
    client.DecTo(screen.GetSize() - outside);
    frame->SetMinSize(minimum);
    // The client's size, which the frame keeps when a window manager adds its borders.
    frame->SetClientSize(client);

    // Centred over the window that opened it, but wholly on the screen.
    frame->Centre(wxBOTH);
    wxRect at = frame->GetRect();
    at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - at.width));
    at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - at.height));
    frame->Move(at.GetPosition());
}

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
    frame->Initialize();
    FitPreviewToPage(frame, ScreenArea(parent));
    // The first page drawn tells the preview how many pages there are: drawn before
    // the frame shows, its bar offers every page from the start instead of "/ 1".
    preview->RenderPage(preview->GetCurrentPage());
    frame->Show();
}
