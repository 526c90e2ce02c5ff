// SPDX-License-Identifier: GPL-3.0-or-later
// Meals as wholes: a day added up from its meals, and a meal set against a catalogue.

#include "model/meals.h"

#include "model/food_table.h"
#include "model/nutrients.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
FoodTable TableOf(const std::vector<FoodEntry>& foods)
{
    FoodTable table;
    for (const FoodEntry& food : foods)
        table.Insert(food);
    return table;
}

std::vector<FoodEntry> Entries(const FoodTable& table)
{
    return std::vector<FoodEntry>(table.begin(), table.end());
}

// A catalogue food (values per 100 g) put into a meal as the program does it: chosen
// (0.001 g), then given each quantity in turn.
FoodEntry Composed(const FoodEntry& catalogueFood, std::initializer_list<float> quantities)
{
    FoodEntry food = catalogueFood;
    SetQuantity(food, 0.0f);
    for (const float quantity : quantities)
        SetQuantity(food, quantity);
    return food;
}

std::vector<std::string> Utf8(const std::vector<wxString>& names)
{
    std::vector<std::string> texts;
    for (const wxString& name : names)
        texts.push_back(name.utf8_string());
    return texts;
}
} // namespace

// "Ajouter un repas...": the same food twice adds the quantities, and its values with
// them; the sums are those of single precision, in the order the meals are added.
TEST(Meals, AddingMealsAddsTheSameFoodsQuantitiesAndValues)
{
    const FoodEntry breakfastBread(L"Baguette", 34.2f, 5.34f, 0.78f, 60, 2);
    const FoodEntry lunchBread(L"Baguette", 22.8f, 3.56f, 0.52f, 40, 2);
    const FoodEntry milk(L"Lait demi-\u00E9cr\u00E9m\u00E9", 9.4f, 6.6f, 3.1f, 200, 1);
    const FoodEntry apple(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4);
    struct Case
    {
        const char* name;
        std::vector<FoodEntry> meal;
        std::vector<std::vector<FoodEntry>> added;
        std::vector<FoodEntry> expected;
    };
    const Case cases[] = {
        {"foods of each meal side by side", {breakfastBread, milk}, {{apple}}, {breakfastBread, milk, apple}},
        {"the same food twice", {breakfastBread, milk}, {{lunchBread, apple}},
         {FoodEntry(L"Baguette", 34.2f + 22.8f, 5.34f + 3.56f, 0.78f + 0.52f, 100, 2), milk, apple}},
        {"a day of three meals", {breakfastBread, milk}, {{lunchBread, apple}, {lunchBread}},
         {FoodEntry(L"Baguette", 34.2f + 22.8f + 22.8f, 5.34f + 3.56f + 3.56f, 0.78f + 0.52f + 0.52f, 140, 2), milk,
          apple}},
        // Another table's apple: the meal holds the mixture of both, in the group it had.
        {"the same name with other values", {apple}, {{FoodEntry(L"Pomme", 14, 0.4f, 0.3f, 100, 6)}},
         {FoodEntry(L"Pomme", 17.4f + 14, 0.45f + 0.4f, 0.3f + 0.3f, 250, 4)}},
        {"a food just chosen takes what comes", {FoodEntry(L"Pomme", 0, 0, 0, 0, 7)}, {{apple}}, {apple}},
        {"into an empty meal", {}, {{apple, milk}}, {milk, apple}},
        {"an empty meal added", {apple}, {{}}, {apple}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodTable meal = TableOf(c.meal);
        for (const std::vector<FoodEntry>& added : c.added)
            AddMeal(meal, TableOf(added));
        EXPECT_EQ(Entries(meal), Entries(TableOf(c.expected)));
    }
}

// Opening a meal tells which of its foods the catalogue lacks and which it holds with
// other values; the rounding of a food composed in the program is no difference.
TEST(Meals, AMealIsComparedWithTheCatalogue)
{
    const FoodEntry apple(L"Pomme", 11.6f, 0.3f, 0.2f, 100, 4);
    const FoodEntry milk(L"Lait demi-\u00E9cr\u00E9m\u00E9", 4.7f, 3.3f, 1.55f, 100, 1);
    const FoodEntry rice(L"Riz cuit", 28, 2.7f, 0.3f, 100, 2);
    const FoodEntry bread(L"Baguette", 57, 8.9f, 1.3f, 100, 2);
    FoodTable catalogue = TableOf({apple, milk, rice, bread});
    // A food kept at 50 g, as an older file may hold it: compared per 100 g all the same.
    catalogue.Insert(FoodEntry(L"Beurre", 0.25f, 0.35f, 41, 50, 3));
    struct Case
    {
        const char* name;
        FoodEntry food;
        bool missing;
        bool different;
    };
    const Case cases[] = {
        {"chosen and typed", Composed(apple, {137}), false, false},
        {"stepped many times", Composed(milk, {5, 10, 15, 20, 25, 20, 15, 250, 255.5f}), false, false},
        {"stepped to the floor and back", Composed(bread, {5, 0.001f, 60}), false, false},
        {"kept at 50 g in the catalogue", FoodEntry(L"Beurre", 0.05f, 0.07f, 8.2f, 10, 3), false, false},
        {"other values", Composed(FoodEntry(L"Riz cuit", 28.5f, 2.7f, 0.3f, 100, 2), {180}), false, true},
        {"another group", Composed(FoodEntry(L"Riz cuit", 28, 2.7f, 0.3f, 100, 3), {180}), false, true},
        {"a thousandth apart", Composed(FoodEntry(L"Pomme", 11.6f, 0.301f, 0.2f, 100, 4), {137}), false, true},
        {"not in the catalogue", FoodEntry(L"Gratin dauphinois", 30, 9, 21, 250, 2), true, false},
        {"just chosen", FoodEntry(L"Pomme", 0, 0, 0, 0, 7), false, false},
        {"just chosen, not in the catalogue", FoodEntry(L"Inconnu", 0, 0, 0, 0, 7), true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MealAgainstCatalogue found = CompareMealWithCatalogue(TableOf({c.food}), catalogue);
        const std::vector<std::string> name = {c.food.GetName().utf8_string()};
        EXPECT_EQ(Utf8(found.missing), c.missing ? name : std::vector<std::string>());
        EXPECT_EQ(Utf8(found.different), c.different ? name : std::vector<std::string>());
    }
    // A whole meal: each list in the meal's order.
    const MealAgainstCatalogue found = CompareMealWithCatalogue(
        TableOf({Composed(apple, {150}), FoodEntry(L"Z\u00E9phyr", 1, 1, 1, 10, 6), FoodEntry(L"Riz cuit", 60, 5, 1, 200, 2),
                 FoodEntry(L"Cake", 50, 6, 20, 100, 6), FoodEntry(L"Baguette", 40, 6, 1, 60, 2)}),
        catalogue);
    EXPECT_EQ(Utf8(found.missing), (std::vector<std::string>{"Cake", "Z\xC3\xA9phyr"}));
    EXPECT_EQ(Utf8(found.different), (std::vector<std::string>{"Baguette", "Riz cuit"}));
}
