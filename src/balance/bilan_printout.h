// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"
#include "print/base_printout.h"

#include <cstdint>
#include <vector>

class FoodTable;

/// The meal balance on paper: the listed foods of one group in two columns of
/// character cells, the group summary under the last page's foods, inside the page
/// set-up's margins.
class BilanPrintout : public BasePrintout
{
public:
    /// table is not owned; the preview is modal, so it stays put while the printout
    /// lives. group: 0 to 6, or 7 for every group. titleLine: the line every page
    /// starts with (PrintTitleLine), beside "Page n / m".
    BilanPrintout(const wxString& title, const FoodTable& table, std::int32_t group,
                  const wxString& titleLine = wxString());

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    /// First page 1, last page the count stored by OnPreparePrinting; the selected
    /// range stays as the framework passed it.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

    /// How a page is laid out, from the page set-up alone (never from the DC, which the
    /// preview lends only while it draws a page and which differs with the zoom): the
    /// first line and the first text column start at the corner of the area inside the
    /// margins, and the grid shrinks until the two columns fit its width.
    struct PageLayout
    {
        double scale = 1.0; // times the page scale of SetupPageDC
        wxPoint origin;     // the grid's corner, logical units at that scale
        wxSize cell;        // a cell, logical units at that scale
        int lines = 1;      // L
    };
    /// The layout OnPreparePrinting settled (one line before it, or without a page).
    const PageLayout& Layout() const { return m_layout; }

    /// Lines per page (1 until OnPreparePrinting found a page).
    int LinesPerPage() const { return m_layout.lines; }
    /// Pages the listed foods need on that layout, computed afresh.
    int CountPages() const;
    int StoredPageCount() const { return m_pageCount; }

private:
    PageLayout MakeLayout() const;

    int m_pageCount = 1;
    const FoodTable& m_table;
    std::int32_t m_group;
    wxString m_titleLine;
    // Read once: every page and the page count look them up.
    std::vector<FoodEntry> m_listed;
    PageLayout m_layout;
};
