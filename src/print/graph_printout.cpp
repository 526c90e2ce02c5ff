// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/graph_printout.h"

#include "diagram/tgraphique.h"

#include <wx/dc.h>

namespace
{
// Divisors of the diagram's font size, for a preview and for paper.
constexpr float kPreviewFontFactor = 1.7f;
constexpr float kPrintFontFactor = 1.6f;
} // namespace

GraphPrintout::GraphPrintout(const wxString& title, Tgraphique& diagram)
    : BasePrintout(title), m_diagram(diagram)
{
}

bool GraphPrintout::HasPage(int page)
{
    return page == 1;
}

void GraphPrintout::GetPageInfo(int* minPage, int* maxPage, int* /*selPageFrom*/,
                                int* /*selPageTo*/)
{
    *minPage = 1;
    *maxPage = 1;
}

bool GraphPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;

    m_diagram.SetPrinting(true);
    m_diagram.DrawDiagram(*dc, IsPreview() ? kPreviewFontFactor : kPrintFontFactor);
    m_diagram.SetPrinting(false);

    dc->DrawText(wxString::Format("Page %4d", page), 10, 10);
    return true;
}
