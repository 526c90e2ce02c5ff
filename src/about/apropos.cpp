#include "about/apropos.h"

#include "app/window_helpers.h"
#include "pictures/pictures.h"

#include <wx/icon.h>

wxBEGIN_EVENT_TABLE(APropos, wxFrame)
    EVT_CLOSE(APropos::OnClose)
wxEND_EVENT_TABLE()

APropos::APropos(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, L"A propos", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE)
{
    SetSmallFont(this);
    SetBackgroundColour(SharedBackgroundColour());
    const wxRect& r = DefaultFrameRect();
    SetSize(r.x + r.width / 2, r.y + r.height / 2, 300, 100, wxSIZE_AUTO);
    SetIcon(wxIcon(pictures::AppIcon()));
}

void APropos::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
