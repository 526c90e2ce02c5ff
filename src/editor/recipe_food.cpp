// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recipe_food.h"

#include "balance/balance_text.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <cmath>
#include <ostream>

namespace
{
// What the food file's checks allow over 100 g per 100 g: the rounding of a division.
constexpr float kRoundingAllowance = 1.00001f;

bool ListsAFood(const FoodTable& meal)
{
    for (auto it = meal.begin(); it != meal.end(); ++it)
        if (IsListedFood(it.Values(), kAllGroups))
            return true;
    return false;
}

float PerHundredGramsOfDish(float total, double dishWeight)
{
    return static_cast<float>(static_cast<double>(total) * kCatalogueQuantity / dishWeight);
}
} // namespace

void PrintTo(RecipeRefusal refusal, std::ostream* os)
{
    static const char* const names[] = {"None", "EmptyMeal", "Name", "BadWeight", "TooLight"};
    *os << names[static_cast<int>(refusal)];
}

float MealWeight(const FoodTable& meal)
{
    return GroupSum(meal, kAllGroups).GetQuantity();
}

RecipeFood MakeRecipeFood(const FoodTable& meal, const FoodTable& catalogue, const wxString& typedName,
                          std::int32_t group, double dishWeight)
{
    RecipeFood recipe;
    if (!ListsAFood(meal))
    {
        recipe.refusal = RecipeRefusal::EmptyMeal;
        return recipe;
    }
    const wxString name = NormaliseFoodName(typedName);
    recipe.nameCheck = CheckNewFoodName(catalogue, name);
    if (recipe.nameCheck.refusal != FoodNameRefusal::None)
    {
        recipe.refusal = RecipeRefusal::Name;
        return recipe;
    }
    if (!(dishWeight > 0.0) || !std::isfinite(dishWeight))
    {
        recipe.refusal = RecipeRefusal::BadWeight;
        return recipe;
    }
    const FoodEntry totals = GroupSum(meal, kAllGroups);
    const FoodEntry food(name, PerHundredGramsOfDish(totals.GetCarbohydrate(), dishWeight),
                         PerHundredGramsOfDish(totals.GetProtein(), dishWeight),
                         PerHundredGramsOfDish(totals.GetFat(), dishWeight), kCatalogueQuantity, group);
    if (food.GetCarbohydrate() + food.GetProtein() + food.GetFat() > kCatalogueQuantity * kRoundingAllowance)
    {
        recipe.refusal = RecipeRefusal::TooLight;
        recipe.lightestWeight = totals.GetCarbohydrate() + totals.GetProtein() + totals.GetFat();
        return recipe;
    }
    recipe.food = food;
    return recipe;
}
