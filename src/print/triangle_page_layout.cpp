// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/triangle_page_layout.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{
// Whole rows of lineHeight in height, none for a height that is negative, NaN or a
// line without height.
std::size_t RowsIn(double height, double lineHeight)
{
    // The comparisons are negated because NaN fails every ordering test: a plain "height <= 0.0"
    // would let it through to the integer cast.
    if (!(lineHeight > 0.0) || !(height > 0.0))
        return 0;
    // The tiny addition saves a row when rounding leaves the quotient just short: 2.9999999999
    // counts as 3.
    const double rows = std::floor(height / lineHeight + 1e-9);
    // Far more rows than any legend has: keeps a degenerate line from overflowing.
    return static_cast<std::size_t>(std::min(rows, 1.0e6));
}
} // namespace

bool operator==(const TrianglePagePlan& a, const TrianglePagePlan& b)
{
    return a.pages == b.pages && a.firstPageRows == b.firstPageRows &&
           a.rowsPerPage == b.rowsPerPage;
}

void PrintTo(const TrianglePagePlan& plan, std::ostream* os)
{
    *os << "{" << plan.pages << " pages, " << plan.firstPageRows << " rows, then "
        << plan.rowsPerPage << "}";
}

TrianglePagePlan PlanTrianglePages(double pageHeight, double diagramHeight, double lineHeight,
                                   std::size_t rows)
{
    TrianglePagePlan plan;
    const double lines = kTriangleTitleLines + kTriangleLegendExtraLines;
    // With a page of 1000, a diagram of 600 and lines of 20, this leaves 1000 - 600 - 80 = 320, or
    // 16 rows; later pages have 930, or 46 rows.
    plan.firstPageRows =
        RowsIn(pageHeight - diagramHeight - (lines + kTriangleLegendGapLines) * lineHeight,
               lineHeight);
    plan.rowsPerPage = RowsIn(pageHeight - lines * lineHeight, lineHeight);
    if (rows <= plan.firstPageRows)
        return plan;
    if (plan.rowsPerPage == 0)
    {
        // Returning here also keeps the division below from dividing by zero.
        plan.firstPageRows = rows;
        return plan;
    }
    const std::size_t rest = rows - plan.firstPageRows;
    // Rounded up: 63 rows with 16 on the first page leave 47, and (47 + 45) / 46 = 2 more pages, 3
    // in all.
    plan.pages = 1 + static_cast<int>((rest + plan.rowsPerPage - 1) / plan.rowsPerPage);
    return plan;
}

RowRange LegendRowsOnPage(const TrianglePagePlan& plan, int page, std::size_t rows)
{
    RowRange range;
    if (page < 1 || page > plan.pages)
        return range;
    if (page == 1)
    {
        range.end = std::min(rows, plan.firstPageRows);
        return range;
    }
    // In that plan page 3 starts at 16 + 46 = 62 and ends at 63, a single row.
    range.first = std::min(rows, plan.firstPageRows +
                                     plan.rowsPerPage * static_cast<std::size_t>(page - 2));
    range.end = std::min(rows, range.first + plan.rowsPerPage);
    return range;
}
