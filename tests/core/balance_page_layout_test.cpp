// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_page_layout.h"

#include "balance/balance_text.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
class BalancePageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

// A page of 14 lines: 4 foods per column, 8 per page.
constexpr int kLines = 14;

// The summary's cells: its title, the word for mass and four totals, the basis, three
// shares and the energy.
constexpr std::ptrdiff_t kSummaryCells = 11;

// Foods "Aliment 01".. in name order, group 2, i g of carbohydrate each.
FoodTable NumberedFoods(int count)
{
    FoodTable table;
    for (int i = 1; i <= count; ++i)
        table.Insert(wxString::Format("Aliment %02d", i),
                     NutrientValues{2, static_cast<float>(i), 2.0f, 0.5f, 100.0f});
    return table;
}

std::vector<PrintedCell> CellsInRow(const std::vector<PrintedCell>& cells, int row)
{
    std::vector<PrintedCell> inRow;
    for (const PrintedCell& c : cells)
    {
        if (c.row == row)
            inRow.push_back(c);
    }
    return inRow;
}

int LowestRow(const std::vector<PrintedCell>& cells)
{
    int lowest = -1;
    for (const PrintedCell& c : cells)
        lowest = std::max(lowest, c.row);
    return lowest;
}
} // namespace

// L = trunc(H / (c * sy + 0.01)) + 1; without a DC the printout uses 10, 10, 1.
TEST(BalanceLinesPerPage, FromHeightCharHeightAndScale)
{
    struct Case
    {
        const char* name;
        double height, charHeight, scaleY;
        int lines;
    };
    const Case cases[] = {
        {"no DC", 10, 10, 1, 1},
        {"just under ten lines", 100, 10, 1, 10},
        {"twenty lines", 200, 10, 1, 20},
        // The A4 preview: a 784-pixel-high bitmap, 13-pixel font scaled by 0.69955.
        {"A4 preview", 784, 13, 0.69955, 87},
        {"empty DC", 0, 13, 1, 1},
        {"zero font", 100, 0, 1, 10001},
        {"absurd height", 1e12, 13, 1, 1000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BalanceLinesPerPage(c.height, c.charHeight, c.scaleY), c.lines);
    }
}

// The listing shrinks until its 70 text columns fit the width, never grows, and the
// height then holds trunc(H / (c * scale + 0.01)) + 1 lines.
TEST(FitBalancePage, ShrinksToTheWidthThenCountsTheLines)
{
    struct Case
    {
        const char* name;
        double width, height, cellWidth, cellHeight;
        BalancePageFit fit;
    };
    const Case cases[] = {
        // Wide enough: the font keeps its size; 340 / 17.01 = 19.99.
        {"roomy", 800, 340, 10, 17, {1.0, 20}},
        {"just wide enough", 700, 340, 10, 17, {1.0, 20}},
        // A4 inside 15 mm margins at 96 pixels an inch: 180 x 267 mm, 11 x 17 cells:
        // 680.3 / 770 = 0.8835; 1009.1 / (17 * 0.8835 + 0.01) = 67.1.
        {"A4 in the usual margins", 680.31496, 1009.13386, 11, 17, {680.31496 / 770, 68}},
        {"half as wide", 350, 340, 10, 17, {0.5, 40}},
        {"no width", 0, 340, 10, 17, {1.0, 20}},
        {"no cell", 700, 340, 0, 17, {1.0, 20}},
        {"no height", 700, 0, 10, 17, {1.0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BalancePageFit fit = FitBalancePage(c.width, c.height, c.cellWidth, c.cellHeight);
        EXPECT_NEAR(fit.scale, c.fit.scale, 1e-12);
        EXPECT_EQ(fit.lines, c.fit.lines);
    }
}

// ceil(n / (2 (L - 10))), at least 1; pages of 10 lines or fewer give one page.
TEST(BalancePageCount, TwoColumnsOfLMinusTenRows)
{
    struct Case
    {
        std::size_t listed;
        int lines;
        int pages;
    };
    const Case cases[] = {
        {0, kLines, 1},  {1, kLines, 1},  {8, kLines, 1}, {9, kLines, 2},
        {16, kLines, 2}, {17, kLines, 3}, {0, 11, 1},     {2, 11, 1},
        {3, 11, 2},      {5, 10, 1},      {5, 1, 1},      {1000, 0, 1},
        {10000, 87, 65}, // 154 foods a page
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.listed << " foods, " << c.lines << " lines");
        EXPECT_EQ(BalancePageCount(c.listed, c.lines), c.pages);
    }
    EXPECT_EQ(BalanceRowsPerColumn(10), 0);
    EXPECT_EQ(BalanceRowsPerColumn(11), 1);
}

// The left column fills first, from row 3; each page holds 2 (L - 10) foods.
TEST(PlaceBalanceFood, LeftColumnFirstThenRightThenNextPage)
{
    struct Case
    {
        std::size_t index;
        BalanceFoodPlace place;
    };
    const Case cases[] = {
        {1, {1, 0, 3}},  {4, {1, 0, 6}},  {5, {1, 35, 3}}, {8, {1, 35, 6}},
        {9, {2, 0, 3}},  {12, {2, 0, 6}}, {13, {2, 35, 3}}, {17, {3, 0, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(PlaceBalanceFood(c.index, kLines), c.place);
    }
    // No room for rows: nowhere.
    EXPECT_EQ(PlaceBalanceFood(1, 10), BalanceFoodPlace());
}

TEST_F(BalancePageLayoutTest, HeaderRowAndFoodCells)
{
    FoodTable table;
    table.Insert(L"Pain complet au levain naturel", NutrientValues{2, 45.25f, 8.5f, 1.0f, 120.0f});
    const std::vector<FoodEntry> listed = ListedFoods(table, 7);
    const std::vector<PrintedCell> cells = BalancePageCells(listed, table, 7, kLines, 1, 1);

    // Row 0 is the title line's, which the printout draws.
    const std::vector<PrintedCell> expected = {
        {2, 2, "nom"},
        {17, 2, "Glu"},
        {22, 2, "Pro"},
        {27, 2, "Lip"},
        {32, 2, L"Qt\u00E9"},
        // Cut to 20 characters on paper.
        {2, 3, "Pain complet au leva"},
        {17, 3, "45.2"},
        {22, 3, " 8.5"},
        {27, 3, " 1.0"},
        {32, 3, "120.0"},
    };
    ASSERT_GE(cells.size(), expected.size());
    EXPECT_EQ(std::vector<PrintedCell>(cells.begin(), cells.begin() + expected.size()), expected);

    SetCurrentLanguage(kSpanish);
    const std::vector<PrintedCell> header =
        CellsInRow(BalancePageCells(listed, table, 7, kLines, 1, 1), 2);
    const std::vector<PrintedCell> spanish = {
        {2, 2, "nombre"},        {17, 2, L"Gl\u00FA"}, {22, 2, "Pro"},
        {27, 2, L"L\u00EDp"},    {32, 2, "Qtd"},
    };
    EXPECT_EQ(header, spanish);
}

// Which food lands where, over pages, and where the summary goes.
TEST_F(BalancePageLayoutTest, FoodsAndSummaryOverPages)
{
    struct Case
    {
        const char* name;
        int foods;
        int page;
        std::vector<int> leftIndices;  // foods (from 1) in the left column, from row 3
        std::vector<int> rightIndices; // the same for the right column
        int summaryRow;                // first summary row; 0 for none
    };
    const Case cases[] = {
        {"no food", 0, 1, {}, {}, 3},
        {"three foods", 3, 1, {1, 2, 3}, {}, 6},
        // The right column is shorter: the summary goes below the left one.
        {"six foods", 6, 1, {1, 2, 3, 4}, {5, 6}, 7},
        // 2 (L - 10) foods: both columns to row L - 8, summary at L - 7 to L - 4.
        {"one full page", 8, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, 7},
        {"one more, page 1", 9, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, 0},
        {"one more, page 2", 9, 2, {9}, {}, 4},
        {"three pages, page 2", 20, 2, {9, 10, 11, 12}, {13, 14, 15, 16}, 0},
        {"three pages, page 3", 20, 3, {17, 18, 19, 20}, {}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FoodTable table = NumberedFoods(c.foods);
        const std::vector<FoodEntry> listed = ListedFoods(table, 7);
        const int pages = BalancePageCount(listed.size(), kLines);
        const std::vector<PrintedCell> cells =
            BalancePageCells(listed, table, 7, kLines, c.page, pages);

        EXPECT_EQ(cells.front(), (PrintedCell{2, 2, "nom"}));
        for (int offset : {0, kBalanceRightColumn})
        {
            const std::vector<int>& indices = offset == 0 ? c.leftIndices : c.rightIndices;
            for (std::size_t k = 0; k < indices.size(); ++k)
            {
                const std::vector<PrintedCell> row = CellsInRow(cells, 3 + static_cast<int>(k));
                const wxString name = wxString::Format("Aliment %02d", indices[k]);
                EXPECT_NE(std::find(row.begin(), row.end(), PrintedCell{offset + 2, 3 + int(k), name}),
                          row.end())
                    << name;
            }
        }
        // Five cells a food, five for the header, eleven for a summary.
        const std::size_t foods = c.leftIndices.size() + c.rightIndices.size();
        EXPECT_EQ(cells.size(), 5 + 5 * foods + (c.summaryRow ? std::size_t{kSummaryCells} : 0));
        if (c.summaryRow)
        {
            EXPECT_EQ(cells[cells.size() - kSummaryCells].row, c.summaryRow);
            EXPECT_EQ(LowestRow(cells), c.summaryRow + 3);
            EXPECT_LE(LowestRow(cells), kLines - 4);
        }
    }
}

// The summary: its title, the word for mass with the totals under the foods' columns
// (17, 22, 27, 32), the percentage basis, and the shares under the nutrients with the
// energy under the quantities.
TEST_F(BalancePageLayoutTest, SummaryRows)
{
    FoodTable table;
    table.Insert("Pain", NutrientValues{2, 10.0f, 5.0f, 0.0f, 100.0f});
    table.Insert("Beurre", NutrientValues{3, 0.0f, 0.0f, 0.0f, 0.05f}); // not listed
    const std::vector<FoodEntry> listed = ListedFoods(table, 7);
    ASSERT_EQ(listed.size(), 1u);

    std::vector<PrintedCell> cells = BalancePageCells(listed, table, 7, kLines, 1, 1);
    const std::vector<PrintedCell> french = {
        {2, 4, "Bilan repas pour le groupe Tous les groupes"},
        {2, 5, "masse"},
        {17, 5, "10.0"},
        {22, 5, " 5.0"},
        {27, 5, " 0.0"},
        {32, 5, "100.1 gr"},
        {2, 6, L"Pourcentage de \u00E9nergie"},
        {17, 7, "66.7"},
        {22, 7, "33.3"},
        {27, 7, "0.0"},
        // kJ: 10 g x 16.72 + 5 g x 16.72 + 0.01 = 250.81 kJ.
        {32, 7, "250.8 kJ"},
    };
    EXPECT_EQ(std::vector<PrintedCell>(cells.end() - kSummaryCells, cells.end()), french);

    SetCurrentLanguage(kEnglish);
    EnergyUnit() = kUnitKcal;
    PercentageBasis() = kBasisMass;
    cells = BalancePageCells(ListedFoods(table, 2), table, 2, kLines, 1, 1);
    const std::vector<PrintedCell> english = {
        {2, 4, "Meal balance for the group Grain, bread & cereals"},
        {2, 5, "weight"},
        {17, 5, "10.0"},
        {22, 5, " 5.0"},
        {27, 5, " 0.0"},
        {32, 5, "100.0 gr"},
        {2, 6, "Percent of weight"},
        {17, 7, "66.6"},
        {22, 7, "33.3"},
        {27, 7, "0.0"},
        {32, 7, "60.0 kcal"},
    };
    EXPECT_EQ(std::vector<PrintedCell>(cells.end() - kSummaryCells, cells.end()), english);
}

// A page too small for a food row: one page, header and summary only, under the
// header.
TEST_F(BalancePageLayoutTest, NoRoomForFoods)
{
    const FoodTable table = NumberedFoods(5);
    const std::vector<FoodEntry> listed = ListedFoods(table, 7);
    for (int lines : {-3, 0, 1, 10})
    {
        SCOPED_TRACE(lines);
        ASSERT_EQ(BalancePageCount(listed.size(), lines), 1);
        const std::vector<PrintedCell> cells = BalancePageCells(listed, table, 7, lines, 1, 1);
        ASSERT_EQ(cells.size(), std::size_t{5 + kSummaryCells});
        EXPECT_EQ(cells[5].row, 3);
        EXPECT_EQ(cells.back().row, 6);
    }
}

TEST(IsListedFood, MoreThanATenthOfAGramOfTheGroup)
{
    struct Case
    {
        NutrientValues values;
        std::int32_t group;
        bool listed;
    };
    const Case cases[] = {
        {{2, 1, 1, 1, 100.0f}, 7, true},  {{2, 1, 1, 1, 100.0f}, 2, true},
        {{2, 1, 1, 1, 100.0f}, 3, false}, {{7, 1, 1, 1, 100.0f}, 7, true},
        {{2, 1, 1, 1, 0.1f}, 7, false},   {{2, 1, 1, 1, 0.0f}, 7, false},
        {{2, 1, 1, 1, 0.11f}, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.values.quantity << " g, group " << c.group);
        EXPECT_EQ(IsListedFood(c.values, c.group), c.listed);
    }
}
