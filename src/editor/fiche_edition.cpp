#include "editor/fiche_edition.h"

#include "app/main_frame.h"
#include "app/window_helpers.h"
#include "pictures/pictures.h"

#include <wx/icon.h>

wxBEGIN_EVENT_TABLE(FicheEdition, wxFrame)
    EVT_CLOSE(FicheEdition::OnClose)
wxEND_EVENT_TABLE()

FicheEdition::FicheEdition(wxWindow* parent, wxWindowID id, FoodTable& catalogue,
                           const wxString& currentFileName)
    : wxFrame(parent, id, L"Editeur d'aliments", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      m_catalogue(catalogue), m_currentFileName(currentFileName)
{
    SetSmallFont(this);
    SetBackgroundColour(SharedBackgroundColour());
    const wxRect& r = DefaultFrameRect();
    SetSize(r.x, r.y + r.height, r.width, 155, wxSIZE_AUTO);
    SetIcon(wxIcon(pictures::AppIcon()));
}

void FicheEdition::OnClose(wxCloseEvent& /*event*/)
{
    if (MainFrame* main = TheMainFrame())
    {
        main->Enable(true);
        main->Refresh(true);
    }
    Show(false);
}
