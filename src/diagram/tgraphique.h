// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include <array>
#include <complex>
#include <cstdint>

class FoodEntry;
class TriangleGeometry;
class wxDC;
class wxFont;
class wxPaintEvent;
struct Marker;
enum class MarkerKind : std::int32_t;

/// The triangle diagram of the meal's carbohydrate, protein and fat shares. Draws
/// everything from the shared state at every paint; the same drawing serves paper.
class Tgraphique : public wxWindow
{
public:
    Tgraphique(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               const wxString& title);

    /// Draws the whole diagram on dc; fontFactor is 1 on screen, 1.7 / 1.6 on paper.
    /// The labels keep inside the DC, however narrow or low it is.
    void DrawDiagram(wxDC& dc, float fontFactor);

    /// The diagram on paper, in a region of region.x by region.y logical units from
    /// the DC's logical origin: the unit is a sixtieth of its width, the labels are in
    /// labelFont and keep inside the region, and each food of the meal has its
    /// number (its row of the legend) beside its marker, in numberFont. Nothing is
    /// cleared and only the grey grid is drawn: paper stays white, and the page
    /// keeps its text and lines instead of becoming one picture.
    void DrawPaperDiagram(wxDC& dc, const wxSize& region, const wxFont& labelFont,
                          const wxFont& numberFont);

    /// A marker of the diagram about (x, y) with the given radius: the legend's samples.
    static void DrawMarkerSample(wxDC& dc, MarkerKind kind, int x, int y, int radius);

    /// Set by the printout around one printed or previewed drawing: white background,
    /// grey grid only.
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

private:
    /// The diagram's own colours (white and red are the toolkit's).
    struct ColourTable
    {
        wxColour shadow;      // shadow grid, connecting line
        wxColour background;  // screen background, meal at selection
        wxColour mealCentre;  // centre of the meal total
        wxColour mealRing;    // ring of the meal total
        wxColour currentFood; // current food
    };
    /// The carbohydrate, fat and protein labels, translated.
    using Labels = std::array<wxString, 3>;
    using Complex = std::complex<double>;

    void OnPaint(wxPaintEvent& event);

    static ColourTable MakeColourTable();
    float DiagramUnit(wxDC& dc) const;
    void SetScaledFont(wxDC& dc, float fontFactor) const;
    void DrawBackground(wxDC& dc, const ColourTable& colours) const;
    /// Everything over the background: the grids, the labels inside bounds and the
    /// markers; the foods' numbers too when numberFont is given.
    void DrawContent(wxDC& dc, const TriangleGeometry& geometry, const wxSize& bounds,
                     bool paper, const wxFont* numberFont) const;
    void DrawGrid(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels,
                  const wxSize& bounds, const Complex& offset, const wxColour& colour) const;
    void DrawGridLines(wxDC& dc, const Complex& start, const Complex& across,
                       const Complex& along, const Complex& offset, const wxColour& colour) const;
    void DrawLabels(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels,
                    const wxSize& bounds) const;
    void DrawFoodMarker(wxDC& dc, MarkerKind kind, const FoodEntry& entry,
                        const TriangleGeometry& geometry, const ColourTable& colours) const;
    static void DrawMarker(wxDC& dc, const Marker& marker, int radius,
                           const ColourTable& colours);
    void DrawFoodNumbers(wxDC& dc, const TriangleGeometry& geometry, const wxSize& bounds,
                         const wxFont& numberFont) const;

    bool m_printing = false;

    wxDECLARE_EVENT_TABLE();
};
