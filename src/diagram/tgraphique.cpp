// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/tgraphique.h"

#include "diagram/triangle_geometry.h"
#include "diagram/triangle_legend.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/pen.h>

// Paints the triangle of carbohydrate, protein and fat shares from the shared meal state, read
// afresh at each drawing. DrawDiagram derives the unit and the font from the DC, fills the
// background and passes a TriangleGeometry to DrawContent; DrawPaperDiagram gets there with a
// region and fonts of its own and fills nothing. DrawContent fixes the stacking: grids and labels,
// then markers, then numbers. Text is measured in whatever font the DC holds, so the font has to
// be set before any of it is placed.
wxBEGIN_EVENT_TABLE(Tgraphique, wxWindow)
    EVT_PAINT(Tgraphique::OnPaint)
wxEND_EVENT_TABLE()

Tgraphique::Tgraphique(wxWindow* parent, wxWindowID id, const wxPoint& position,
                       const wxSize& size, const wxString& title)
    : wxWindow(parent, id, position, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    m_printing = false;
    SetToolTip(title);
}

void Tgraphique::OnPaint(wxPaintEvent& /*event*/)
{
    // A paint handler has to create its wxPaintDC even if it drew nothing: on Windows this is what
    // marks the damaged area as painted, and without it the paint events would keep coming.
    wxPaintDC dc(this);
    DrawDiagram(dc, 1.0f);
}

// Static and returned by value, so that DrawMarkerSample can use the same colours without a
// window.
Tgraphique::ColourTable Tgraphique::MakeColourTable()
{
    ColourTable colours;
    colours.shadow = wxColour(128, 128, 128);
    colours.background = wxColour(192, 192, 192);
    colours.mealCentre = wxColour(0, 0, 0);
    colours.mealRing = wxColour(255, 255, 0);
    colours.currentFood = wxColour(0, 255, 0);
    return colours;
}

// Drawing is in logical units while the DC's size is in device pixels, so the user scale has to be
// divided out: 4800 pixels at a scale of 4 give a unit of 20.
float Tgraphique::DiagramUnit(wxDC& dc) const
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    dc.GetUserScale(&scaleX, &scaleY);
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes a DC.
    return ::DiagramUnit(dc.GetSize().GetWidth(), scaleX);
}

void Tgraphique::SetScaledFont(wxDC& dc, float fontFactor) const
{
    // Device pixels go in together with the DC's resolution, so no user scale enters here, unlike
    // in DiagramUnit.
    const wxSize size = dc.GetSize();
    const int points = ScaledFontSize(size.GetWidth(), size.GetHeight(), dc.GetPPI().GetHeight(),
                                      fontFactor);
    dc.SetFont(wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                      false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT));
}

namespace
{
// The DC's extent in its logical units.
wxSize LogicalSize(const wxDC& dc)
{
    // The Rel conversions apply the scale but not the origin, as suits an extent rather than a
    // position.
    const wxSize size = dc.GetSize();
    return wxSize(dc.DeviceToLogicalXRel(size.GetWidth()), dc.DeviceToLogicalYRel(size.GetHeight()));
}
} // namespace

void Tgraphique::DrawBackground(wxDC& dc, const ColourTable& colours) const
{
    if (m_printing)
    {
        // Paper stays white. Filled rather than cleared: a printer's DC clears with
        // an operator PDF lacks, and the whole page would reach it as one picture.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        // DrawRectangle takes logical units: the device size would miss the page's edges under any
        // scale but 1.
        const wxSize size = LogicalSize(dc);
        dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
        return;
    }
    // The screen gets the program's grey.
    dc.SetBackground(wxBrush(colours.background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
}

void Tgraphique::DrawGrid(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels,
                          const wxSize& bounds, const Complex& offset,
                          const wxColour& colour) const
{
    // Three passes of ten lines each. The offset and colour apply to these lines alone: the labels
    // keep their place and the DC's text colour in both the shadow and the white pass.
    for (const TriangleGeometry::GridPass& pass : geometry.GridPasses())
        DrawGridLines(dc, pass.start, pass.across, pass.along, offset, colour);
    DrawLabels(dc, geometry, labels, bounds);
}

void Tgraphique::DrawGridLines(wxDC& dc, const Complex& start, const Complex& across,
                               const Complex& along, const Complex& offset,
                               const wxColour& colour) const
{
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    for (const IntSegment& line : TriangleGeometry::GridLines({start, across, along}, offset))
        dc.DrawLine(line.a.x, line.a.y, line.b.x, line.b.y);
}

void Tgraphique::DrawLabels(wxDC& dc, const TriangleGeometry& geometry, const Labels& labels,
                            const wxSize& bounds) const
{
    // The protein label's extent places all three; each keeps whole inside the
    // bounds (the bottom ones fell below a low window).
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(labels[2], &w, &h);
    const auto positions = geometry.LabelPositions(w, h);
    // labels and positions share one order, carbohydrate, fat, protein; changing it in one place
    // means changing it in DrawContent and LabelPositions too.
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        const wxSize extent = dc.GetTextExtent(labels[i]);
        // The clamp uses this label's own extent, since the three translations differ in width.
        const IntPoint at = KeepInside(positions[i], extent.GetWidth(), extent.GetHeight(),
                                       bounds.GetWidth(), bounds.GetHeight());
        dc.DrawText(labels[i], at.x, at.y);
    }
}

void Tgraphique::DrawFoodMarker(wxDC& dc, MarkerKind kind, const FoodEntry& entry,
                                const TriangleGeometry& geometry,
                                const ColourTable& colours) const
{
    // Carbohydrate and fat are enough to place a point: the protein corner is the origin, so a
    // larger protein share shows as smaller values of the other two. PointAt takes carbohydrate
    // first.
    const double l = FatShare(entry);
    const double g = CarbohydrateShare(entry);
    const IntPoint point = geometry.PointAt(g, l);
    // A food just chosen sits at 0.001 g until it is stepped: not worth a marker.
    if (entry.GetQuantity() > 0.1f)
        DrawMarker(dc, {point.x, point.y, kind}, geometry.MarkerRadius(), colours);
}

void Tgraphique::DrawMarker(wxDC& dc, const Marker& marker, int radius,
                            const ColourTable& colours)
{
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    // A kind without discs gives a count of 0, so the loop draws nothing.
    const MarkerShape shape = TriangleGeometry::MarkerDiscs(marker, radius);
    for (int i = 0; i < shape.count; ++i)
    {
        const MarkerDisc& disc = shape.discs[i];
        // A new MarkerFill needs its own case below: without one the brush would be made from an
        // uninitialised colour.
        wxColour fill;
        switch (disc.fill)
        {
        case MarkerFill::StockRed: fill = *wxRED; break;
        case MarkerFill::StockGreen: fill = *wxGREEN; break;
        case MarkerFill::TableGrey: fill = colours.background; break;
        case MarkerFill::TableYellow: fill = colours.mealRing; break;
        case MarkerFill::TableBlack: fill = colours.mealCentre; break;
        case MarkerFill::TableGreen: fill = colours.currentFood; break;
        }
        dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        dc.DrawEllipse(disc.box.x, disc.box.y, disc.box.width, disc.box.height);
    }
}

// Goes through the same DrawMarker as the diagram, so the legend's samples follow any change of
// shape or colour. No quantity is tested here.
void Tgraphique::DrawMarkerSample(wxDC& dc, MarkerKind kind, int x, int y, int radius)
{
    DrawMarker(dc, {x, y, kind}, radius, MakeColourTable());
}

void Tgraphique::DrawFoodNumbers(wxDC& dc, const TriangleGeometry& geometry,
                                 const wxSize& bounds, const wxFont& numberFont) const
{
    dc.SetFont(numberFont);
    int number = 0;
    // MarkedFoods keeps the meal's order and drops foods of 0.1 g or less, the limit
    // DrawFoodMarker applies. TriangleLegend numbers the same list: with 100 g, 0.001 g and 50 g
    // the third food is number 2 in both. The limits have to change together.
    for (const FoodEntry& food : MarkedFoods(Meal()))
    {
        const wxString text = wxString::Format("%d", ++number);
        const wxSize extent = dc.GetTextExtent(text);
        const IntPoint centre = geometry.PointAt(CarbohydrateShare(food), FatShare(food));
        const IntPoint at = KeepInside(
            TriangleGeometry::NumberPosition(centre, geometry.MarkerRadius(), extent.GetHeight()),
            extent.GetWidth(), extent.GetHeight(), bounds.GetWidth(), bounds.GetHeight());
        dc.DrawText(text, at.x, at.y);
    }
}

void Tgraphique::DrawContent(wxDC& dc, const TriangleGeometry& geometry, const wxSize& bounds,
                             bool paper, const wxFont* numberFont) const
{
    const ColourTable colours = MakeColourTable();
    const wxString protein = T(L"Protides");
    const wxString fat = T(L"Lipides");
    const wxString carbohydrate = T(L"Glucides");
    // DrawLabels counts on this order: it measures entry 2, the protein label, to place all three.
    const Labels labels = {carbohydrate, fat, protein};

    // The shadow one pixel right and below; on screen the white grid goes over it.
    DrawGrid(dc, geometry, labels, bounds, Complex(1.0, 1.0), colours.shadow);
    if (!paper)
        DrawGrid(dc, geometry, labels, bounds, Complex(0.0, 0.0), *wxWHITE);

    const FoodTable& meal = Meal();
    // An empty meal leaves the bare grid and labels, without even the reference marker.
    if (meal.Empty())
        return;

    for (const FoodEntry& entry : meal)
    {
        // DrawFoodMarker applies the stricter limit of 0.1 g, so a food of 0.05 g passes here and
        // still gets no marker.
        if (entry.GetQuantity() > 0.0f)
            DrawFoodMarker(dc, MarkerKind::MealFood, entry, geometry, colours);
    }

    const FoodEntry& atSelection = MealAtSelection();
    const FoodEntry& current = CurrentFood();
    // After "Retire" there is no current food: nothing to draw for it (its empty entry
    // would stand in the protein corner).
    const bool hasCurrent = HasCurrentFood(TheMealComposition());
    if (hasCurrent)
    {
        const IntPoint from =
            geometry.PointAt(CarbohydrateShare(atSelection), FatShare(atSelection));
        const IntPoint to = geometry.PointAt(CarbohydrateShare(current), FatShare(current));
        // Drawn before the four markers below, which therefore cover the line's ends.
        dc.SetPen(wxPen(colours.shadow, 2, wxPENSTYLE_SOLID));
        dc.DrawLine(from.x, from.y, to.x, to.y);
    }

    // The reference last, so that it stays on top.
    DrawFoodMarker(dc, MarkerKind::MealTotal, MealTotal(), geometry, colours);
    if (hasCurrent)
        DrawFoodMarker(dc, MarkerKind::CurrentFood, current, geometry, colours);
    // Not tied to hasCurrent: it shows whenever its quantity passes DrawFoodMarker's limit, and it
    // covers the current food where the two meet.
    DrawFoodMarker(dc, MarkerKind::MealAtSelection, atSelection, geometry, colours);
    DrawFoodMarker(dc, MarkerKind::Reference, BalanceReference(), geometry, colours);

    // Over every marker, so that none hides a number.
    if (numberFont)
        DrawFoodNumbers(dc, geometry, bounds, *numberFont);
}

void Tgraphique::DrawDiagram(wxDC& dc, float fontFactor)
{
    const ColourTable colours = MakeColourTable();
    // The unit follows the DC's width at each drawing, so a resize rescales the whole triangle;
    // this is why the constructor asks for a full repaint on resize.
    const float unit = DiagramUnit(dc);
    SetScaledFont(dc, fontFactor);
    DrawBackground(dc, colours);
    DrawContent(dc, TriangleGeometry(unit), LogicalSize(dc), m_printing, nullptr);
}

void Tgraphique::DrawPaperDiagram(wxDC& dc, const wxSize& region, const wxFont& labelFont,
                                  const wxFont& numberFont)
{
    dc.SetFont(labelFont);
    // Only the width sets the scale: a region 900 wide gives a unit of 15. The height merely
    // bounds the labels and numbers, so the caller has to choose it large enough for the triangle,
    // whose base lies about 45.3 units down.
    const TriangleGeometry geometry(static_cast<float>(region.GetWidth()) / 60.0f);
    DrawContent(dc, geometry, region, true /*paper*/, &numberFont);
}
