// The main window's print preview of the triangle diagram.
#include "app/main_frame.h"

#include "diagram/tgraphique.h"
#include "i18n/translation_dictionary.h"
#include "print/graph_printout.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

void MainFrame::OnPrintPreview(wxCommandEvent& /*event*/)
{
    wxPrintDialogData printDialogData(PrintData());

    // "Liste 1" is shown; "Liste 2" is the one printed from the preview. The preview
    // owns both.
    wxPrintPreview* preview =
        new wxPrintPreview(new GraphPrintout("Liste 1", *TrianglePanel()),
                           new GraphPrintout("Liste 2", *TrianglePanel()), &printDialogData);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return;
    }

    wxPreviewFrame* frame =
        new wxPreviewFrame(preview, this, T(L"Aliments"), wxPoint(100, 100), wxSize(600, 650),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
}
