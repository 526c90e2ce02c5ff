#include "editor/fiche_edition.h"

#include "app/window_helpers.h"

wxBEGIN_EVENT_TABLE(FicheEdition, wxFrame)
    EVT_CLOSE(FicheEdition::OnClose)
wxEND_EVENT_TABLE()

FicheEdition::FicheEdition(wxWindow* parent, wxWindowID id, FoodTable& catalogue,
                           const wxString& currentFileName)
    : wxFrame(parent, id, L"Editeur d'aliments", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      m_catalogue(catalogue), m_currentFileName(currentFileName)
{
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x, r.y + r.height, r.width, 155);
}

void FicheEdition::OnClose(wxCloseEvent& /*event*/)
{
    if (wxWindow* main = TheMainWindow())
    {
        main->Enable(true);
        main->Refresh(true);
    }
    Show(false);
}
