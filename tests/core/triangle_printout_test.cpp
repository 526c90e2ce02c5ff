// SPDX-License-Identifier: GPL-3.0-or-later
// What the printed diagram shows beside the diagram (its legend) and how it fills its
// pages, without a printer.
#include "diagram/triangle_legend.h"
#include "print/triangle_page_layout.h"

#include "balance/balance_text.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TriangleLegendTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

LegendRow Row(MarkerKind kind, const wchar_t* number, const wchar_t* name, const wchar_t* quantity,
              const wchar_t* energy, const wchar_t* carbohydrate, const wchar_t* protein,
              const wchar_t* fat)
{
    LegendRow row;
    row.markerKind = kind;
    row.number = number;
    row.name = name;
    row.quantity = quantity;
    row.energy = energy;
    row.shares = {carbohydrate, protein, fat};
    return row;
}
} // namespace

// The foods with a marker of their own, numbered in the meal's order (a food just
// chosen, at 0.001 g, has none); then the meal's totals and the reference.
TEST_F(TriangleLegendTest, NumbersTheMarkedFoodsThenTotalsAndReference)
{
    FoodTable meal;
    meal.Insert(FoodEntry("Pain", 50.0f, 9.0f, 3.0f, 100.0f, 2));
    meal.Insert(FoodEntry("Beurre", 0.1f, 0.14f, 16.4f, 20.0f, 3));
    meal.Insert(FoodEntry("Confiture", 0.0f, 0.0f, 0.0f, 0.001f, 6)); // just chosen
    const FoodEntry total = GroupSum(meal, 7);
    const FoodEntry reference = BuiltInBalanceEntry();

    const std::vector<FoodEntry> marked = MarkedFoods(meal);
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].GetName(), "Beurre");
    EXPECT_EQ(marked[1].GetName(), "Pain");

    // kJ: 16.72 a gram of carbohydrate or protein, 37.62 of fat, + 0.01: Beurre
    // 0.24 x 16.72 + 16.4 x 37.62 = 620.99, Pain 59 x 16.72 + 3 x 37.62 = 1099.35 (a
    // float a hair below: 1099.3), both 1720.3. Shares of energy: Pain 836 / 1099.35.
    const std::vector<LegendRow> expected = {
        Row(MarkerKind::MealFood, L"1", L"Beurre", L"20.0 g", L"621.0 kJ", L"0.3 %", L"0.4 %", L"99.4 %"),
        Row(MarkerKind::MealFood, L"2", L"Pain", L"100.0 g", L"1099.3 kJ", L"76.0 %", L"13.7 %", L"10.3 %"),
        Row(MarkerKind::MealTotal, L"", L"Total du repas", L"120.0 g", L"1720.3 kJ", L"48.7 %", L"8.9 %",
            L"42.4 %"),
    };
    std::vector<LegendRow> legend = TriangleLegend(meal, total, reference);
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(std::vector<LegendRow>(legend.begin(), legend.begin() + 3), expected);
    EXPECT_EQ(legend[3].markerKind, MarkerKind::Reference);
    EXPECT_EQ(legend[3].name, "Equilibre");
    EXPECT_TRUE(legend[3].quantity.empty());
    EXPECT_TRUE(legend[3].energy.empty());
    EXPECT_EQ(legend[3].shares[0],
              FormatValue("%.1f", CarbohydrateShare(reference)) + " %");

    // In the menu's language, the energy in the current unit, the shares on the
    // current basis.
    SetCurrentLanguage(kSpanish);
    EnergyUnit() = kUnitKcal;
    PercentageBasis() = kBasisMass;
    legend = TriangleLegend(meal, total, reference);
    // 0.24 x 4 + 16.4 x 9 + 0.01 = 148.57 kcal; shares of the 16.64 g.
    EXPECT_EQ(legend[0], Row(MarkerKind::MealFood, L"1", L"Beurre", L"20.0 g", L"148.6 kcal", L"0.6 %", L"0.8 %",
                             L"98.5 %"));
    EXPECT_EQ(legend[2].name, "Total de la comida");
    EXPECT_EQ(legend[3].name, "Equilibrio");
    EXPECT_EQ(LegendSharesCaption(), wxString("Porcentaje de masa"));
    EXPECT_EQ(LegendHeader().shares[1], wxString(L"Prote\u00EDnas"));
}

// An empty meal has no marker, hence no legend.
TEST_F(TriangleLegendTest, EmptyMealNoLegend)
{
    EXPECT_TRUE(TriangleLegend(FoodTable(), FoodEntry(), BuiltInBalanceEntry()).empty());
}

// A page of 1000 with lines of 20 and a diagram of 600: the first page takes
// (1000 - 600 - 4 x 20) / 20 = 16 rows, the next ones (1000 - 3.5 x 20) / 20 = 46.
TEST(TrianglePagePlan, LegendRowsOverPages)
{
    struct Case
    {
        const char* name;
        double page, diagram, line;
        std::size_t rows;
        TrianglePagePlan plan;
    };
    const Case cases[] = {
        {"no legend", 1000, 600, 20, 0, {1, 16, 46}},
        {"a full first page", 1000, 600, 20, 16, {1, 16, 46}},
        {"one row more", 1000, 600, 20, 17, {2, 16, 46}},
        {"two pages more", 1000, 600, 20, 16 + 46 + 1, {3, 16, 46}},
        {"no room under the diagram", 1000, 990, 20, 5, {2, 0, 46}},
        // No room for rows anywhere: every row on the one page, never endless pages.
        {"no room at all", 50, 600, 20, 5, {1, 5, 0}},
        {"lines without height", 1000, 600, 0, 5, {1, 5, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanTrianglePages(c.page, c.diagram, c.line, c.rows), c.plan);
    }
}

TEST(TrianglePagePlan, RowsOnEachPage)
{
    const TrianglePagePlan plan{3, 16, 46};
    const std::size_t rows = 16 + 46 + 5;
    struct Case
    {
        int page;
        std::size_t first, end;
    };
    for (const Case& c : {Case{1, 0, 16}, Case{2, 16, 62}, Case{3, 62, 67}, Case{4, 0, 0},
                          Case{0, 0, 0}})
    {
        SCOPED_TRACE(c.page);
        const RowRange range = LegendRowsOnPage(plan, c.page, rows);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.end, c.end);
    }
}
