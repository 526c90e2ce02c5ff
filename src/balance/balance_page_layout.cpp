// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_page_layout.h"

#include "balance/balance_text.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{
// Far more lines than any page holds; keeps a degenerate scale from overflowing.
constexpr double kMaxLines = 1.0e6;
} // namespace

bool operator==(const BalanceFoodPlace& a, const BalanceFoodPlace& b)
{
    return a.page == b.page && a.columnOffset == b.columnOffset && a.row == b.row;
}

// GoogleTest looks up a function of this name and signature through the argument's namespace to
// show a value in a failure message.
void PrintTo(const BalanceFoodPlace& p, std::ostream* os)
{
    *os << "{page " << p.page << ", column " << p.columnOffset << ", row " << p.row << "}";
}

bool operator==(const PrintedCell& a, const PrintedCell& b)
{
    return a.column == b.column && a.row == b.row && a.text == b.text;
}

// utf8_string() gives the same bytes in any locale, so accented headings and food names print
// alike everywhere.
void PrintTo(const PrintedCell& c, std::ostream* os)
{
    *os << "{" << c.column << ", " << c.row << ", \"" << c.text.utf8_string() << "\"}";
}

// Shrinks the grid only when it is wider than the page, and never enlarges it: a grid of 800 on a
// width of 600 gives a scale of 0.75. A zero or negative width leaves the scale at its default.
BalancePageFit FitBalancePage(double width, double height, double cellWidth, double cellHeight)
{
    BalancePageFit fit;
    const double gridWidth = (kBalanceGridColumns - kBalanceFirstTextColumn) * cellWidth;
    if (width > 0.0 && gridWidth > 0.0 && gridWidth > width)
        fit.scale = width / gridWidth;
    // Needs the final scale, since smaller text fits more lines: with a height of 800 and cells of
    // 20, a scale of 1 gives 40 lines and 0.75 gives 54.
    fit.lines = BalanceLinesPerPage(height, cellHeight, fit.scale);
    return fit;
}

int BalanceLinesPerPage(double height, double charHeight, double scaleY)
{
    // The 0.01 keeps the divisor above zero for a zero character height. It also brings an exact
    // fit just under the whole number, so that the +1 below does not count one line too many: 800
    // / 20.01 is 39.98, hence 40 lines.
    const double lines = height / (charHeight * scaleY + 0.01);
    if (!(lines < kMaxLines)) // also NaN
        return static_cast<int>(kMaxLines);
    // Tested before truncating, because -0.5 would truncate to 0 and then count as one line.
    if (lines < 0.0)
        return 0;
    return static_cast<int>(std::trunc(lines)) + 1;
}

// Ten lines of each page are kept from the foods, so 40 lines leave 30 rows. With ten lines or
// fewer the result is 0, which callers must test before dividing by it.
int BalanceRowsPerColumn(int lines)
{
    return lines > 10 ? lines - 10 : 0;
}

// Never less than one page, so that an empty list, or a page too short for any food, still gets
// its headings and summary.
int BalancePageCount(std::size_t listed, int lines)
{
    const std::size_t perPage = 2 * static_cast<std::size_t>(BalanceRowsPerColumn(lines));
    if (perPage == 0 || listed == 0)
        return 1;
    // Rounds up: at 60 foods a page, 60 foods take one page and 61 take two.
    return static_cast<int>((listed + perPage - 1) / perPage);
}

// The index counts from 1 across all pages, filling the left column, then the right, then the next
// page. With 30 rows a column, food 31 heads the right column of page 1 and food 61 the left
// column of page 2. Index 0, or a page without food rows, returns the default place.
BalanceFoodPlace PlaceBalanceFood(std::size_t index, int lines)
{
    const std::size_t rows = static_cast<std::size_t>(BalanceRowsPerColumn(lines));
    BalanceFoodPlace place;
    if (rows == 0 || index == 0)
        return place;
    const std::size_t column = (index - 1) / rows; // counted over all pages
    place.page = static_cast<int>(column / 2 + 1);
    place.columnOffset = column % 2 == 1 ? kBalanceRightColumn : 0;
    place.row = kBalanceFirstFoodRow + static_cast<int>((index - 1) % rows);
    return place;
}

// Keeps the table's own order, on which the places on the pages depend. The entries are held by
// value in the returned vector.
std::vector<FoodEntry> ListedFoods(const FoodTable& table, std::int32_t group)
{
    std::vector<FoodEntry> listed;
    // Growing the vector would copy every entry again: the names have no noexcept move.
    listed.reserve(table.Size());
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        if (IsListedFood(it.Values(), group))
            listed.push_back(*it);
    }
    return listed;
}

// Pages count from 1. The lines and pageCount must agree with each other, as BalancePageCount
// gives them: too small a pageCount would put the summary before the last foods, too large a one
// would leave it off the pages that hold foods.
std::vector<PrintedCell> BalancePageCells(const std::vector<FoodEntry>& listed,
                                          const FoodTable& table, std::int32_t group,
                                          int lines, int page, int pageCount)
{
    std::vector<PrintedCell> cells;
    // Row 0 is the title line's, which the printout draws itself.
    cells.push_back({2, 2, T("nom").Left(10)});
    cells.push_back({kBalanceCarbohydrateColumn, 2, T("Glucides").Left(3)});
    cells.push_back({kBalanceProteinColumn, 2, T("Protides").Left(3)});
    cells.push_back({kBalanceFatColumn, 2, T("Lipides").Left(3)});
    cells.push_back({kBalanceQuantityColumn, 2, T(L"Qt\u00E9").Left(10)});

    // The heading row: on a page without foods the summary starts right below it, at row 3.
    int lastRow = 2;
    const std::size_t perPage = 2 * static_cast<std::size_t>(BalanceRowsPerColumn(lines));
    if (perPage > 0 && page > 0)
    {
        const std::size_t first = perPage * static_cast<std::size_t>(page - 1) + 1;
        // Inclusive, like first. On a page past the end of the list, last is below first and the
        // loop does not run.
        const std::size_t last = std::min(listed.size(), perPage * static_cast<std::size_t>(page));
        for (std::size_t i = first; i <= last; ++i)
        {
            const FoodEntry& food = listed[i - 1];
            const BalanceFoodPlace place = PlaceBalanceFood(i, lines);
            const int c = place.columnOffset;
            const int r = place.row;
            cells.push_back({c + 2, r, food.GetName().Left(20)});
            cells.push_back(
                {c + kBalanceCarbohydrateColumn, r, FormatValue("%4.1f", food.GetCarbohydrate())});
            cells.push_back({c + kBalanceProteinColumn, r, FormatValue("%4.1f", food.GetProtein())});
            cells.push_back({c + kBalanceFatColumn, r, FormatValue("%4.1f", food.GetFat())});
            cells.push_back({c + kBalanceQuantityColumn, r, FormatValue("%4.1f", food.GetQuantity())});
            // The lowest row in either column, so that the summary never overlaps
            // a full left column when the right one is shorter.
            lastRow = std::max(lastRow, r);
        }
    }

    if (page == pageCount)
    {
        // The totals and the shares under the columns they belong to.
        const FoodEntry t = GroupSum(table, group);
        cells.push_back({kBalanceFirstTextColumn, lastRow + 1, GroupBalanceTitle(group)});
        cells.push_back({kBalanceFirstTextColumn, lastRow + 2, T("masse")});
        cells.push_back({kBalanceCarbohydrateColumn, lastRow + 2,
                         FormatValue("%4.1f", t.GetCarbohydrate())});
        cells.push_back({kBalanceProteinColumn, lastRow + 2, FormatValue("%4.1f", t.GetProtein())});
        cells.push_back({kBalanceFatColumn, lastRow + 2, FormatValue("%4.1f", t.GetFat())});
        cells.push_back({kBalanceQuantityColumn, lastRow + 2,
                         FormatValue("%4.1f", t.GetQuantity()) + " gr"});
        cells.push_back({kBalanceFirstTextColumn, lastRow + 3,
                         T("Pourcentage de ") + T(PercentageBasis())});
        cells.push_back({kBalanceCarbohydrateColumn, lastRow + 4,
                         FormatValue("%3.1f", CarbohydrateShare(t))});
        cells.push_back({kBalanceProteinColumn, lastRow + 4, FormatValue("%3.1f", ProteinShare(t))});
        cells.push_back({kBalanceFatColumn, lastRow + 4, FormatValue("%3.1f", FatShare(t))});
        cells.push_back({kBalanceQuantityColumn, lastRow + 4,
                         FormatValue("%3.1f", Energy(t)) + " " + EnergyUnit()});
    }
    return cells;
}
