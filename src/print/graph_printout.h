// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/triangle_legend.h"
#include "print/base_printout.h"
#include "print/triangle_page_layout.h"

#include <vector>

class Tgraphique;
class wxFont;

/// The triangle diagram on paper, inside the page set-up's margins: the title line,
/// the diagram as wide as the page (drawn by the diagram window's own routine, with
/// each food's number beside its marker), and its legend (the numbered foods, the
/// meal's totals, the reference balance). A legend too long for the first page goes
/// on to the next ones.
class GraphPrintout : public BasePrintout
{
public:
    /// diagram is not owned; the main window's diagram outlives every printout. The
    /// legend is read from the meal now: the preview is modal, so it stays put.
    /// titleLine: the line every page starts with (PrintTitleLine).
    GraphPrintout(const wxString& title, Tgraphique& diagram,
                  const wxString& titleLine = wxString());

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    /// First page 1, last page the count OnPreparePrinting settled; the selected range
    /// stays as the framework passed it.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    /// How the pages are laid out, in logical units of SetupPageDC's scale (a pixel
    /// of the screen), from the page set-up alone: the same in a preview at any zoom
    /// and on paper.
    struct PageLayout
    {
        PageRect area;           // inside the margins
        int line = 0;            // height of a title or legend line
        int diagramTop = 0;      // the diagram's first row, in its own coordinates
        int diagramHeight = 0;   // rows it takes on the page
        int labelPoints = 0;     // point size of its corner labels
        TrianglePagePlan plan;   // pages and legend rows
    };
    const PageLayout& Layout() const { return m_layout; }
    const std::vector<LegendRow>& Legend() const { return m_legend; }
    const wxString& TitleLine() const { return m_titleLine; }

    /// The legend's font and the font of the foods' numbers on the diagram.
    static wxFont LegendFont();
    static wxFont NumberFont();

private:
    PageLayout MakeLayout() const;
    void DrawLegend(wxDC& dc, int page, int top) const;

    Tgraphique& m_diagram;
    wxString m_titleLine;
    std::vector<LegendRow> m_legend;
    PageLayout m_layout;
};
