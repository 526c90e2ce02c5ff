#include "balance/bilan_repas.h"

#include "app/window_helpers.h"
#include "model/food_table.h"
#include "pictures/pictures.h"

#include <wx/icon.h>

wxBEGIN_EVENT_TABLE(BilanRepas, wxFrame)
    EVT_CLOSE(BilanRepas::OnClose)
wxEND_EVENT_TABLE()

BilanRepas::BilanRepas(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, L"Bilan repas", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      table(&Meal())
{
    SetSmallFont(this);
    SetBackgroundColour(SharedBackgroundColour());
    const wxRect& r = DefaultFrameRect();
    SetSize(r.x + r.width, r.y, 300, 350, wxSIZE_AUTO);
    SetIcon(wxIcon(pictures::AppIcon()));
}

void BilanRepas::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
