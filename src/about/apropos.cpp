#include "about/apropos.h"

#include "app/window_helpers.h"

wxBEGIN_EVENT_TABLE(APropos, wxFrame)
    EVT_CLOSE(APropos::OnClose)
wxEND_EVENT_TABLE()

APropos::APropos(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, L"A propos", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE)
{
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x + r.width / 2, r.y + r.height / 2, 300, 100);
}

void APropos::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
