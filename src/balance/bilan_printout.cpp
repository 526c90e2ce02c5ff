// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_printout.h"

#include "balance/balance_page_layout.h"
#include "print/print_title.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <cmath>

BilanPrintout::BilanPrintout(const wxString& title, const FoodTable& table, std::int32_t group,
                             const wxString& titleLine)
    : BasePrintout(title), m_table(table), m_group(group), m_titleLine(titleLine),
      m_listed(ListedFoods(table, group))
{
}

BilanPrintout::PageLayout BilanPrintout::MakeLayout() const
{
    PageLayout layout;
    layout.cell = PageFontCell();
    const PageRect area = PrintArea();
    if (area.width <= 0.0 || area.height <= 0.0)
        return layout; // no page yet: a single line, as without a DC
    const BalancePageFit fit = FitBalancePage(area.width, area.height, layout.cell.x,
                                              layout.cell.y);
    layout.scale = fit.scale;
    layout.lines = fit.lines;
    // The text, from column 2, starts at the left margin; the blank columns before it
    // lie in the margin.
    layout.origin = wxPoint(
        static_cast<int>(std::lround(area.x / fit.scale)) - kBalanceFirstTextColumn * layout.cell.x,
        static_cast<int>(std::lround(area.y / fit.scale)));
    return layout;
}

int BilanPrintout::CountPages() const
{
    return BalancePageCount(m_listed.size(), m_layout.lines);
}

void BilanPrintout::OnPreparePrinting()
{
    SetupPageDC();
    m_layout = MakeLayout();
    m_pageCount = CountPages();
}

bool BilanPrintout::HasPage(int page)
{
    // The preview asks while it holds no DC (to enable its buttons, to go to a typed
    // page): the answer comes from the layout, which needs none.
    return page >= 1 && page <= CountPages();
}

void BilanPrintout::GetPageInfo(int* minPage, int* maxPage, int* /*selPageFrom*/,
                                int* /*selPageTo*/)
{
    *minPage = 1;
    *maxPage = m_pageCount;
}

bool BilanPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    SetupPageDC();
    double scaleX = 1.0;
    double scaleY = 1.0;
    dc->GetUserScale(&scaleX, &scaleY);
    dc->SetUserScale(scaleX * m_layout.scale, scaleY * m_layout.scale);
    dc->SetLogicalOrigin(-m_layout.origin.x, -m_layout.origin.y);

    // A white page framed at its edges: the DC's whole extent, in logical units. The
    // rectangle whitens the page itself: a printer DC's background is painted with a
    // compositing operator that PDF lacks, and the page would come out as one image.
    dc->SetBrush(*wxWHITE_BRUSH);
    const wxSize size = dc->GetSize();
    dc->DrawRectangle(dc->DeviceToLogicalX(0), dc->DeviceToLogicalY(0),
                      dc->DeviceToLogicalXRel(size.GetWidth()),
                      dc->DeviceToLogicalYRel(size.GetHeight()));

    // Row 0, from the first column of text to the listing's right edge.
    const wxSize& cell = m_layout.cell;
    DrawTitleLine(*dc, m_titleLine, PageCounterText(page, m_pageCount),
                  kBalanceFirstTextColumn * cell.x, 0,
                  (kBalanceGridColumns - kBalanceFirstTextColumn) * cell.x);
    dc->SetFont(PageFont());
    for (const PrintedCell& c :
         BalancePageCells(m_listed, m_table, m_group, m_layout.lines, page, m_pageCount))
        DrawTextAtCell(*dc, c.text, c.column, c.row, cell);
    return true;
}
