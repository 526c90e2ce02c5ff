// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

class FoodEntry;
class FoodTable;

/// The printed meal balance: the title line, foods in two columns of character cells
/// under a header row, and the group summary under the last page's foods. Rows 0 to 2
/// and the last seven lines of a page carry no food, so a page of L lines holds
/// L - 10 foods per column.

/// Column offset of the right-hand food column.
constexpr int kBalanceRightColumn = 35;
/// Row of the first food of each column.
constexpr int kBalanceFirstFoodRow = 3;
/// Columns of a food's carbohydrate, protein, fat and quantity (from the food
/// column's offset); the group summary's totals and shares stand under them.
constexpr int kBalanceCarbohydrateColumn = 17;
constexpr int kBalanceProteinColumn = 22;
constexpr int kBalanceFatColumn = 27;
constexpr int kBalanceQuantityColumn = 32;
/// The first column that carries text: columns 0 and 1 stay blank.
constexpr int kBalanceFirstTextColumn = 2;
/// Cells across the printed listing: the right column's quantity, at column 67, gets
/// five cells like every number before it.
constexpr int kBalanceGridColumns = kBalanceRightColumn + 37;

/// Lines per page for a height, the font's character height and the vertical scale
/// the font is drawn at: trunc(height / (charHeight * scaleY + 0.01)) + 1.
int BalanceLinesPerPage(double height, double charHeight, double scaleY);

/// How the listing fits the area of the page it may print in.
struct BalancePageFit
{
    double scale = 1.0; // times the page font's own size, at most 1
    int lines = 1;      // L
};

/// The area is width x height and a cell (the page font's "Q") cellWidth x
/// cellHeight, both at the font's own size. The listing shrinks, never grows, until
/// the columns that carry text (kBalanceFirstTextColumn to kBalanceGridColumns) fit
/// the width; L is then the lines of the area's height at that size:
/// BalanceLinesPerPage(height, cellHeight, scale). An area or a cell without width
/// keeps the font's size.
BalancePageFit FitBalancePage(double width, double height, double cellWidth, double cellHeight);

/// Foods per column: lines - 10, or 0 when the page has no room for a food row.
int BalanceRowsPerColumn(int lines);

/// Pages needed for the listed foods: ceil(listed / (2 * rows per column)), at least
/// 1. A page with no room for foods gives one page with the header and summary only.
int BalancePageCount(std::size_t listed, int lines);

/// Where listed food number index (from 1) is printed.
struct BalanceFoodPlace
{
    int page = 0;
    int columnOffset = 0; // 0 left, kBalanceRightColumn right
    int row = 0;
};
bool operator==(const BalanceFoodPlace& a, const BalanceFoodPlace& b);
void PrintTo(const BalanceFoodPlace& p, std::ostream* os);

/// The place of food index (from 1) with rows per column > 0.
BalanceFoodPlace PlaceBalanceFood(std::size_t index, int lines);

/// One text placed on the page's cell grid.
struct PrintedCell
{
    int column = 0;
    int row = 0;
    wxString text;
};
bool operator==(const PrintedCell& a, const PrintedCell& b);
void PrintTo(const PrintedCell& c, std::ostream* os);

/// Everything page p shows below its title line (row 0, which the printout draws), in
/// drawing order: the header row, the page's foods (names cut to 20 characters), and,
/// when p is the last page (pageCount), the group summary of table for group from one
/// row below the lowest food row of the page (below the header on a page without
/// foods): its title, the word for mass with the totals under the foods' columns, the
/// percentage basis, and the shares under the nutrients' columns with the energy
/// under the quantities. listed holds the listed foods in table order.
std::vector<PrintedCell> BalancePageCells(const std::vector<FoodEntry>& listed,
                                          const FoodTable& table, std::int32_t group,
                                          int lines, int page, int pageCount);

/// The foods of table a balance of group lists, in table order.
std::vector<FoodEntry> ListedFoods(const FoodTable& table, std::int32_t group);
