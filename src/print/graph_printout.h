// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/base_printout.h"

class Tgraphique;

/// The triangle diagram on one page, drawn by the diagram window's own routine on the
/// printer's or the preview's DC.
class GraphPrintout : public BasePrintout
{
public:
    /// diagram is not owned; the main window's diagram outlives every printout.
    GraphPrintout(const wxString& title, Tgraphique& diagram);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    /// One page; the selected range stays as the framework passed it.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    Tgraphique& m_diagram;
};
