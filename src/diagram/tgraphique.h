#pragma once

#include <wx/window.h>

class wxDC;
class wxPaintEvent;

/// The triangle diagram of the meal's carbohydrate, protein and fat shares. Draws
/// everything from the shared state at every paint; the same drawing serves paper.
class Tgraphique : public wxWindow
{
public:
    Tgraphique(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               const wxString& title);

    /// Draws the whole diagram on dc; fontFactor is 1 on screen, 1.7 / 1.6 on paper.
    void DrawDiagram(wxDC& dc, float fontFactor);

    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

private:
    void OnPaint(wxPaintEvent& event);

    bool m_printing = false;

    wxDECLARE_EVENT_TABLE();
};
