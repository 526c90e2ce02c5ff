// SPDX-License-Identifier: GPL-3.0-or-later
// A meal made into a food of the catalogue: its values per 100 g in the finished dish,
// and the refusals of the dish's name and weight.

#include "editor/recipe_food.h"

#include "files/meal_file.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Raw ingredients of a gratin, with the values of their quantity (exact in binary, so
// that the totals are too: 89.5 g of carbohydrate, 17.625 g of protein, 9.75 g of fat
// in 750 g).
FoodTable Gratin()
{
    FoodTable meal;
    meal.Insert(FoodEntry(L"Pommes de terre crues", 78, 9.5f, 0.5f, 500, 2));
    meal.Insert(FoodEntry(L"Lait entier", 11.5f, 8.125f, 9.25f, 250, 1));
    return meal;
}
} // namespace

TEST(RecipeFood, TheDishsWeightGivesItsValuesPer100g)
{
    FoodTable catalogue;
    catalogue.Insert(FoodEntry(L"Pommes de terre crues", 15.6f, 1.9f, 0.1f, 100, 2));
    catalogue.Insert(FoodEntry(L"Fromage de ch\u00E8vre frais, au lait cru", 2.6f, 10.2f, 15.5f, 100, 1));
    EXPECT_EQ(MealWeight(Gratin()), 750.0f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        double weight;
        RecipeRefusal refusal;
        FoodEntry food; // None: the food made
    };
    const Case cases[] = {
        // Carbohydrate 89.5 × 100 / 750, protein 17.625 × 100 / 750, fat 9.75 × 100 / 750.
        {"no cooking: the weight of the ingredients", L"Gratin dauphinois", 750, RecipeRefusal::None,
         FoodEntry(L"Gratin dauphinois", 11.933333f, 2.35f, 1.3f, 100, 2)},
        {"cooked down to 600 g", L"Gratin dauphinois", 600, RecipeRefusal::None,
         FoodEntry(L"Gratin dauphinois", 14.916667f, 2.9375f, 1.625f, 100, 2)},
        {"the name as the editor stores it", L"gratin DAUPHINOIS  ", 600, RecipeRefusal::None,
         FoodEntry(L"Gratin dauphinois", 14.916667f, 2.9375f, 1.625f, 100, 2)},
        // 116.875 g is the nutrients' own weight: the dish is nothing else.
        {"as light as its nutrients", L"Gratin sec", 116.875, RecipeRefusal::None,
         FoodEntry(L"Gratin sec", 76.57754f, 15.080214f, 8.342246f, 100, 2)},
        {"lighter than its nutrients", L"Gratin sec", 116, RecipeRefusal::TooLight, FoodEntry()},
        {"no weight", L"Gratin", 0, RecipeRefusal::BadWeight, FoodEntry()},
        {"a negative weight", L"Gratin", -380, RecipeRefusal::BadWeight, FoodEntry()},
        {"not a number", L"Gratin", nan, RecipeRefusal::BadWeight, FoodEntry()},
        {"an endless weight", L"Gratin", infinity, RecipeRefusal::BadWeight, FoodEntry()},
        {"an empty name", L"   ", 600, RecipeRefusal::Name, FoodEntry()},
        {"a name taken", L"pommes de terre crues", 600, RecipeRefusal::Name, FoodEntry()},
        {"a name the food file stores alike", L"Fromage de ch\u00E8vre frais, en gratin", 600, RecipeRefusal::Name,
         FoodEntry()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecipeFood recipe = MakeRecipeFood(Gratin(), catalogue, c.typed, 2, c.weight);
        EXPECT_EQ(recipe.refusal, c.refusal);
        if (c.refusal != RecipeRefusal::None)
            continue;
        EXPECT_EQ(recipe.food.GetName(), c.food.GetName());
        EXPECT_EQ(recipe.food.GetGroup(), c.food.GetGroup());
        EXPECT_EQ(recipe.food.GetQuantity(), 100.0f);
        EXPECT_FLOAT_EQ(recipe.food.GetCarbohydrate(), c.food.GetCarbohydrate());
        EXPECT_FLOAT_EQ(recipe.food.GetProtein(), c.food.GetProtein());
        EXPECT_FLOAT_EQ(recipe.food.GetFat(), c.food.GetFat());
    }
}

// What each refusal gives the caller to say.
TEST(RecipeFood, RefusalsSayWhatTheCallerNeeds)
{
    FoodTable catalogue;
    catalogue.Insert(FoodEntry(L"Fromage de ch\u00E8vre frais, au lait cru", 2.6f, 10.2f, 15.5f, 100, 1));
    catalogue.Insert(FoodEntry(L"Gratin", 10, 3, 5, 100, 2));

    const RecipeFood light = MakeRecipeFood(Gratin(), catalogue, L"Gratin sec", 2, 100);
    EXPECT_EQ(light.refusal, RecipeRefusal::TooLight);
    EXPECT_EQ(light.lightestWeight, 116.875f);

    const struct
    {
        const wchar_t* typed;
        FoodNameRefusal refusal;
        const wchar_t* other;
    } names[] = {
        {L"", FoodNameRefusal::Empty, L""},
        {L"gratin", FoodNameRefusal::Taken, L""},
        {L"Fromage de ch\u00E8vre frais, cuit", FoodNameRefusal::StoredAlike,
         L"Fromage de ch\u00E8vre frais, au lait cru"},
    };
    for (const auto& n : names)
    {
        SCOPED_TRACE(wxString(n.typed).utf8_string());
        const RecipeFood recipe = MakeRecipeFood(Gratin(), catalogue, n.typed, 2, 600);
        EXPECT_EQ(recipe.refusal, RecipeRefusal::Name);
        EXPECT_EQ(recipe.nameCheck.refusal, n.refusal);
        EXPECT_EQ(recipe.nameCheck.other, wxString(n.other));
    }

    // A meal that lists nothing (a food just chosen holds nothing) makes no food, before
    // the name and the weight are looked at.
    FoodTable chosen;
    chosen.Insert(FoodEntry(L"Pomme", 0, 0, 0, 0, 7));
    for (const FoodTable& meal : {FoodTable(), chosen})
        EXPECT_EQ(MakeRecipeFood(meal, catalogue, L"", 2, 0).refusal, RecipeRefusal::EmptyMeal);
}

// The group the dialog proposes: that of the food the meal holds the most grams of.
TEST(RecipeFood, TheHeaviestFoodProposesTheGroup)
{
    struct Case
    {
        const char* name;
        std::vector<FoodEntry> meal;
        std::int32_t group;
    };
    const Case cases[] = {
        {"an empty meal", {}, 7},
        {"the potatoes outweigh the milk",
         {FoodEntry(L"Lait entier", 11.5f, 8.125f, 9.25f, 250, 1), FoodEntry(L"Pommes de terre", 78, 9.5f, 0.5f, 500, 2)},
         2},
        {"equal weights: the first in the meal's order",
         {FoodEntry(L"Beurre", 0, 0, 80, 100, 3), FoodEntry(L"Sucre", 100, 0, 0, 100, 6)}, 3},
        {"a food just chosen weighs nothing", {FoodEntry(L"Pomme", 0, 0, 0, 0, 4)}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodTable meal;
        for (const FoodEntry& food : c.meal)
            meal.Insert(food);
        EXPECT_EQ(ProposedRecipeGroup(meal), c.group);
    }
}

// What the user reads of each refusal, in French: the editor's words for a name, and
// the weight a dish too light needs at least, rounded up to a weight it may have.
TEST(RecipeFood, RefusalsAreToldInTheUsersWords)
{
    FoodTable catalogue;
    catalogue.Insert(FoodEntry(L"Fromage de ch\u00E8vre frais, au lait cru", 2.6f, 10.2f, 15.5f, 100, 1));
    catalogue.Insert(FoodEntry(L"Gratin", 10, 3, 5, 100, 2));
    struct Case
    {
        const char* name;
        FoodTable meal;
        const wchar_t* typed;
        double weight;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"made", Gratin(), L"Gratin sec", 600, L""},
        {"an empty meal", FoodTable(), L"Gratin sec", 600, L"Le repas ne contient aucun aliment."},
        {"a name taken", Gratin(), L"gratin", 600, L"Impossible! existe d\u00E9j\u00E0!"},
        {"a name stored alike", Gratin(), L"Fromage de ch\u00E8vre frais, cuit", 600,
         L"Impossible! Le fichier d'aliments enregistrerait ce nom comme celui de : "
         L"Fromage de ch\u00E8vre frais, au lait cru"},
        {"no weight", Gratin(), L"Gratin sec", 0,
         L"Le poids du plat doit \u00EAtre un nombre de grammes au-dessus de 0."},
        // The nutrients weigh 116.875 g.
        {"too light", Gratin(), L"Gratin sec", 100,
         L"Un plat si l\u00E9ger contiendrait plus de 100 g de nutriments dans 100 g : "
         L"il doit peser au moins 116.9 g."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeRefusalMessage(MakeRecipeFood(c.meal, catalogue, c.typed, 2, c.weight)),
                  wxString(c.message));
    }
}

// The README's day: the dinner's gratin is the food its recipe makes in the 1,450 g of
// the baked dish, put into the dinner at 250 g as the program composes a meal.
TEST(RecipeFood, TheExampleDinnersGratinIsItsRecipe)
{
    const MealFile recipe = ReadMealFile(wxString::FromUTF8(SAPIDORA_EXAMPLES "/gratin-dauphinois.csv"));
    const MealFile dinner = ReadMealFile(wxString::FromUTF8(SAPIDORA_EXAMPLES "/diner.csv"));
    ASSERT_EQ(recipe.outcome.status, MealFileStatus::Done);
    ASSERT_EQ(dinner.outcome.status, MealFileStatus::Done);
    EXPECT_EQ(MealWeight(recipe.meal), 1820.0f);
    const RecipeFood dish = MakeRecipeFood(recipe.meal, FoodTable(), L"Gratin dauphinois", 2, 1450);
    ASSERT_EQ(dish.refusal, RecipeRefusal::None);
    FoodEntry eaten = dish.food;
    SetQuantity(eaten, 0.0f); // chosen
    SetQuantity(eaten, 250);  // and given its quantity
    const NutrientValues* inDinner = dinner.meal.Find(L"Gratin dauphinois");
    ASSERT_NE(inDinner, nullptr);
    EXPECT_EQ(*inDinner, eaten.GetValues());
}
