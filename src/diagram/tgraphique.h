// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include <array>
#include <complex>

class FoodEntry;
class TriangleGeometry;
class wxDC;
class wxPaintEvent;
struct Marker;

/// The triangle diagram of the meal's carbohydrate, protein and fat shares. Draws
/// everything from the shared state at every paint; the same drawing serves paper.
class Tgraphique : public wxWindow
{
public:
    Tgraphique(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               const wxString& title);

    /// Draws the whole diagram on dc; fontFactor is 1 on screen, 1.7 / 1.6 on paper.
    void DrawDiagram(wxDC& dc, float fontFactor);

    /// Set by the printout around one printed or previewed drawing: white background,
    /// grey grid only.
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

private:
    using ColourTable = std::array<wxColour, 8>;
    /// The carbohydrate, fat and protein labels, translated.
    using Labels = std::array<wxString, 3>;
    using Complex = std::complex<double>;

    void OnPaint(wxPaintEvent& event);

    static ColourTable MakeColourTable();
    float DiagramUnit(wxDC& dc) const;
    void SetScaledFont(wxDC& dc, float fontFactor) const;
    void DrawBackground(wxDC& dc, const ColourTable& colours) const;
    void DrawGrid(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels,
                  const Complex& offset, const wxColour& colour) const;
    void DrawGridLines(wxDC& dc, const Complex& start, const Complex& across,
                       const Complex& along, const Complex& offset, const wxColour& colour) const;
    void DrawLabels(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels) const;
    void DrawFoodMarker(wxDC& dc, int kind, const FoodEntry& entry,
                        const TriangleGeometry& geometry, const ColourTable& colours) const;
    void DrawMarker(wxDC& dc, const Marker& marker, int radius,
                    const ColourTable& colours) const;

    bool m_printing = false;

    wxDECLARE_EVENT_TABLE();
};
