#include "diagram/tgraphique.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(Tgraphique, wxWindow)
    EVT_PAINT(Tgraphique::OnPaint)
wxEND_EVENT_TABLE()

Tgraphique::Tgraphique(wxWindow* parent, wxWindowID id, const wxPoint& position,
                       const wxSize& size, const wxString& title)
    : wxWindow(parent, id, position, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    SetToolTip(title);
}

void Tgraphique::DrawDiagram(wxDC& dc, float /*fontFactor*/)
{
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
}

void Tgraphique::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    DrawDiagram(dc, 1.0f);
}
