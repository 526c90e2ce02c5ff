#include "balance/bilan_repas.h"

#include "app/window_helpers.h"
#include "model/food_table.h"

wxBEGIN_EVENT_TABLE(BilanRepas, wxFrame)
    EVT_CLOSE(BilanRepas::OnClose)
wxEND_EVENT_TABLE()

BilanRepas::BilanRepas(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, L"Bilan repas", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      table(&Meal())
{
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x + r.width, r.y, 300, 350);
}

void BilanRepas::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
