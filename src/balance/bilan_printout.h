// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"
#include "print/base_printout.h"

#include <cstdint>
#include <vector>

class FoodTable;

/// The meal balance on paper: the listed foods of one group in two columns of
/// character cells, the group summary under the last page's foods.
class BilanPrintout : public BasePrintout
{
public:
    /// table is not owned; the preview is modal, so it stays put while the printout
    /// lives. group: 0 to 6, or 7 for every group.
    BilanPrintout(const wxString& title, const FoodTable& table, std::int32_t group);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    /// First page 1, last page the count stored by OnPreparePrinting; the selected
    /// range stays as the framework passed it.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

    /// Lines per page on the current DC (1 without a DC).
    int LinesPerPage();
    /// Pages the current DC needs, computed afresh.
    int CountPages();
    int StoredPageCount() const { return m_pageCount; }

private:
    int m_pageCount = 1;
    const FoodTable& m_table;
    std::int32_t m_group;
    // Read once: every page and the page count look them up.
    std::vector<FoodEntry> m_listed;
};
