// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/graph_printout.h"

#include "diagram/tgraphique.h"
#include "diagram/triangle_geometry.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "print/print_title.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The divisor of the corner labels' size: the diagram's own on paper.
constexpr float kPaperFontFactor = 1.6f;
// Lines a little taller than their letters.
constexpr double kLineSpacing = 1.25;
// The diagram's height for its width, enough to choose the labels' size from.
constexpr int kDiagramHeightPerWidth60 = 50;

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

wxFont LabelFont(int points)
{
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                  false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxFont HeaderFont()
{
    wxFont font = GraphPrintout::LegendFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

wxFont CaptionFont()
{
    wxFont font = GraphPrintout::LegendFont();
    font.SetStyle(wxFONTSTYLE_ITALIC);
    return font;
}

int TextWidth(wxDC& dc, const wxString& text)
{
    return text.empty() ? 0 : dc.GetTextExtent(text).GetWidth();
}

// text cut at its end, with an ellipsis, to width at most.
wxString CutToWidth(wxDC& dc, const wxString& text, int width)
{
    if (TextWidth(dc, text) <= width)
        return text;
    const wxString ellipsis = L"\u2026";
    wxString cut = text;
    while (!cut.empty() && TextWidth(dc, cut + ellipsis) > width)
        cut.RemoveLast();
    return cut + ellipsis;
}

// The legend's columns: a marker, the food's number, the name, then the quantity,
// the energy and the three shares, each numeric column right-aligned.
enum Column
{
    kNumber,
    kName,
    kQuantity,
    kEnergy,
    kCarbohydrate,
    kProtein,
    kFat,
    kColumns
};

std::array<wxString, kColumns> Cells(const LegendRow& row)
{
    return {row.number, row.name,      row.quantity, row.energy,
            row.shares[0], row.shares[1], row.shares[2]};
}
} // namespace

GraphPrintout::GraphPrintout(const wxString& title, Tgraphique& diagram,
                             const wxString& titleLine)
    : BasePrintout(title), m_diagram(diagram), m_titleLine(titleLine),
      m_legend(TriangleLegend(Meal(), MealTotal(), BalanceReference()))
{
}

wxFont GraphPrintout::LegendFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                  false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxFont GraphPrintout::NumberFont()
{
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                  false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT);
}

GraphPrintout::PageLayout GraphPrintout::MakeLayout() const
{
    PageLayout layout;
    layout.area = PrintArea();
    if (layout.area.width <= 0.0 || layout.area.height <= 0.0)
        return layout; // no page yet: one page, nothing to place
    const int lineLetters = std::max(ReferenceExtent(TitleFont(), "Qg").GetHeight(),
                                     ReferenceExtent(LegendFont(), "Qg").GetHeight());
    layout.line = static_cast<int>(std::ceil(lineLetters * kLineSpacing));

    const int width = Round(layout.area.width);
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    // The diagram's own rule for its font, on the diagram's place on the page.
    layout.labelPoints = ScaledFontSize(width, width * kDiagramHeightPerWidth60 / 60, ppiScreenY,
                                        kPaperFontFactor);
    const int labelHeight =
        ReferenceExtent(LabelFont(layout.labelPoints), T(L"Protides")).GetHeight();
    const IntRange rows =
        TriangleGeometry(static_cast<float>(width) / 60.0f).VerticalExtent(labelHeight);
    layout.diagramTop = rows.top;
    layout.diagramHeight = rows.bottom - rows.top + 1;
    layout.plan = PlanTrianglePages(layout.area.height, layout.diagramHeight, layout.line,
                                    m_legend.size());
    return layout;
}

void GraphPrintout::OnPreparePrinting()
{
    SetupPageDC();
    m_layout = MakeLayout();
}

bool GraphPrintout::HasPage(int page)
{
    return page >= 1 && page <= m_layout.plan.pages;
}

void GraphPrintout::GetPageInfo(int* minPage, int* maxPage, int* /*selPageFrom*/,
                                int* /*selPageTo*/)
{
    *minPage = 1;
    *maxPage = m_layout.plan.pages;
}

bool GraphPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    SetupPageDC();
    dc->SetLogicalOrigin(0, 0);

    // A white page, filled rather than cleared: a printer's DC clears with an
    // operator PDF lacks, which would make the whole page one picture.
    // A unit beyond each edge, which the scale may round away.
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(*wxWHITE_BRUSH);
    const wxSize size = dc->GetSize();
    dc->DrawRectangle(dc->DeviceToLogicalX(0) - 1, dc->DeviceToLogicalY(0) - 1,
                      dc->DeviceToLogicalXRel(size.GetWidth()) + 2,
                      dc->DeviceToLogicalYRel(size.GetHeight()) + 2);

    const PageLayout& layout = m_layout;
    if (layout.line == 0)
        return true; // the framework told the printout nothing of its page
    const int left = Round(layout.area.x);
    const int width = Round(layout.area.width);
    int top = Round(layout.area.y);
    DrawTitleLine(*dc, m_titleLine, PageCounterText(page, layout.plan.pages), left, top, width);
    top += Round(kTriangleTitleLines * layout.line);

    if (page == 1)
    {
        // The diagram draws from its own (0, 0): moved to its place on the page.
        m_diagram.SetPrinting(true);
        dc->SetLogicalOrigin(-left, -(top - layout.diagramTop));
        m_diagram.DrawPaperDiagram(*dc, wxSize(width, layout.diagramTop + layout.diagramHeight),
                                   LabelFont(layout.labelPoints), NumberFont());
        dc->SetLogicalOrigin(0, 0);
        m_diagram.SetPrinting(false);
        top += layout.diagramHeight + Round(kTriangleLegendGapLines * layout.line);
    }
    DrawLegend(*dc, page, top);
    return true;
}

void GraphPrintout::DrawLegend(wxDC& dc, int page, int top) const
{
    const RowRange range = LegendRowsOnPage(m_layout.plan, page, m_legend.size());
    if (range.first >= range.end)
        return;
    const int line = m_layout.line;
    const int left = Round(m_layout.area.x);
    const int width = Round(m_layout.area.width);

    // Columns as wide as their widest text on any page, so that every page's
    // columns line up alike.
    const LegendRow header = LegendHeader();
    std::array<int, kColumns> widths{};
    dc.SetFont(HeaderFont());
    const auto headerCells = Cells(header);
    for (int c = 0; c < kColumns; ++c)
        widths[c] = TextWidth(dc, headerCells[c]);
    dc.SetFont(LegendFont());
    for (const LegendRow& row : m_legend)
    {
        const auto cells = Cells(row);
        for (int c = 0; c < kColumns; ++c)
            widths[c] = std::max(widths[c], TextWidth(dc, cells[c]));
    }
    const int gap = std::max(4, TextWidth(dc, "   "));
    int total = line + widths[kNumber] + gap / 2;
    for (int c = kName; c < kColumns; ++c)
        total += gap + widths[c];
    // Long names give way, cut, when the columns would leave the page.
    if (total > width)
        widths[kName] = std::max(0, widths[kName] - (total - width));

    std::array<int, kColumns> x{}; // a column's left edge
    x[kNumber] = left + line;
    x[kName] = x[kNumber] + widths[kNumber] + gap / 2;
    for (int c = kQuantity; c < kColumns; ++c)
        x[c] = x[c - 1] + widths[c - 1] + gap;

    auto drawCells = [&](const std::array<wxString, kColumns>& cells, int y) {
        for (int c = 0; c < kColumns; ++c)
        {
            if (cells[c].empty())
                continue;
            if (c == kName)
                dc.DrawText(CutToWidth(dc, cells[c], widths[c]), x[c], y);
            else // numbers, and their words over them, to the right of their columns
                dc.DrawText(cells[c], x[c] + widths[c] - TextWidth(dc, cells[c]), y);
        }
    };

    dc.SetFont(HeaderFont());
    drawCells(headerCells, top);
    int y = top + line;
    dc.SetFont(LegendFont());
    for (std::size_t i = range.first; i < range.end; ++i, y += line)
    {
        const LegendRow& row = m_legend[i];
        // The diagram's marker, small enough for its line (the meal total's ring is
        // twice the radius).
        const int radius = std::max(2, row.markerKind == MarkerKind::MealTotal ? line / 5 : line / 4);
        Tgraphique::DrawMarkerSample(dc, row.markerKind, left + line / 2, y + line / 2, radius);
        drawCells(Cells(row), y);
    }
    if (range.end == m_legend.size())
    {
        // What the shares are of, under their columns.
        dc.SetFont(CaptionFont());
        const wxString caption = LegendSharesCaption();
        const int right = x[kFat] + widths[kFat];
        dc.DrawText(caption, std::max(left, right - TextWidth(dc, caption)), y);
    }
}
