// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_printout.h"

#include "balance/balance_page_layout.h"

#include <wx/brush.h>
#include <wx/dc.h>

BilanPrintout::BilanPrintout(const wxString& title, const FoodTable& table, std::int32_t group)
    : BasePrintout(title), m_table(table), m_group(group), m_listed(ListedFoods(table, group))
{
}

int BilanPrintout::LinesPerPage()
{
    const wxDC* dc = GetDC();
    if (!dc)
        return BalanceLinesPerPage(10.0, 10.0, 1.0);
    double scaleX = 1.0;
    double scaleY = 1.0;
    dc->GetUserScale(&scaleX, &scaleY);
    return BalanceLinesPerPage(dc->GetSize().GetHeight(), dc->GetCharHeight(), scaleY);
}

int BilanPrintout::CountPages()
{
    return BalancePageCount(m_listed.size(), LinesPerPage());
}

void BilanPrintout::OnPreparePrinting()
{
    SetupPageDC();
    m_pageCount = CountPages();
}

bool BilanPrintout::HasPage(int page)
{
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

    // A white page: the rectangle spans the DC's pixels taken as logical units.
    dc->SetBrush(*wxWHITE_BRUSH);
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    const wxSize size = dc->GetSize();
    dc->DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());

    const int lines = LinesPerPage();
    for (const PrintedCell& cell :
         BalancePageCells(m_listed, m_table, m_group, lines, page, m_pageCount))
        DrawTextAtCell(*dc, cell.text, cell.column, cell.row);
    return true;
}
