// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recipe_food.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <cmath>
#include <ostream>

namespace
{
// What the food file's checks allow over 100 g per 100 g: the rounding of a division.
constexpr float kRoundingAllowance = 1.00001f;

// Scales a meal total to 100 g of the finished dish: 60 g in a dish of 750 g gives 60 × 100 / 750
// = 8. It divides without a check, so the weight must already be known to be above 0.
float PerHundredGramsOfDish(float total, double dishWeight)
{
    return static_cast<float>(static_cast<double>(total) * kCatalogueQuantity / dishWeight);
}
} // namespace

void PrintTo(RecipeRefusal refusal, std::ostream* os)
{
    // Indexed by the enumerator's value: the names must stay in the order of RecipeRefusal, and a
    // new refusal needs its name at the same place.
    static const char* const names[] = {"None", "EmptyMeal", "Name", "BadWeight", "TooLight"};
    *os << names[static_cast<int>(refusal)];
}

bool MealListsAFood(const FoodTable& meal)
{
    for (auto it = meal.begin(); it != meal.end(); ++it)
        if (IsListedFood(it.Values(), kAllGroups))
            return true;
    return false;
}

std::int32_t ProposedRecipeGroup(const FoodTable& meal)
{
    std::int32_t group = kAllGroups;
    // Starting from 0 with a strict comparison, a food of 0 g never sets the group, and of 150,
    // 200 and 200 g the second food decides.
    float most = 0.0f;
    for (auto it = meal.begin(); it != meal.end(); ++it)
        if (it.Values().quantity > most)
        {
            most = it.Values().quantity;
            group = it.Values().group;
        }
    return group;
}

float MealWeight(const FoodTable& meal)
{
    return GroupSum(meal, kAllGroups).GetQuantity();
}

RecipeFood MakeRecipeFood(const FoodTable& meal, const FoodTable& catalogue, const wxString& typedName,
                          std::int32_t group, double dishWeight)
{
    RecipeFood recipe;
    if (!MealListsAFood(meal))
    {
        recipe.refusal = RecipeRefusal::EmptyMeal;
        return recipe;
    }
    // The name is checked in the same normalised form that the food is then given.
    const wxString name = NormaliseFoodName(typedName);
    recipe.nameCheck = CheckNewFoodName(catalogue, name);
    if (recipe.nameCheck.refusal != FoodNameRefusal::None)
    {
        recipe.refusal = RecipeRefusal::Name;
        return recipe;
    }
    // The negated comparison also catches NaN, which RecipeDialog passes for text that is no
    // number. An infinite weight would pass it and bring every value down to 0.
    if (!(dishWeight > 0.0) || !std::isfinite(dishWeight))
    {
        recipe.refusal = RecipeRefusal::BadWeight;
        return recipe;
    }
    const FoodEntry totals = GroupSum(meal, kAllGroups);
    const FoodEntry food(name, PerHundredGramsOfDish(totals.GetCarbohydrate(), dishWeight),
                         PerHundredGramsOfDish(totals.GetProtein(), dishWeight),
                         PerHundredGramsOfDish(totals.GetFat(), dishWeight), kCatalogueQuantity, group);
    // Totals of 90, 20 and 10 g in a dish of 100 g make 120 g per 100 g, which is refused; at 120
    // g they make 100, and the allowance keeps float rounding from refusing that.
    if (food.GetCarbohydrate() + food.GetProtein() + food.GetFat() > kCatalogueQuantity * kRoundingAllowance)
    {
        recipe.refusal = RecipeRefusal::TooLight;
        recipe.lightestWeight = totals.GetCarbohydrate() + totals.GetProtein() + totals.GetFat();
        return recipe;
    }
    // Set only here, so a refused recipe keeps a default food.
    recipe.food = food;
    return recipe;
}

wxString RecipeRefusalMessage(const RecipeFood& recipe)
{
    switch (recipe.refusal)
    {
    case RecipeRefusal::EmptyMeal:
        return T(L"Le repas ne contient aucun aliment.");
    case RecipeRefusal::Name:
        return FoodNameRefusalMessage(recipe.nameCheck);
    case RecipeRefusal::BadWeight:
        return T(L"Le poids du plat doit \u00EAtre un nombre de grammes au-dessus de 0.");
    case RecipeRefusal::TooLight:
    {
        // Rounded up, so that the weight told is one the dish may have.
        const double lightest = std::ceil(static_cast<double>(recipe.lightestWeight) * 10.0) / 10.0;
        // A lightest weight of 120.04 g is told as 120.1; 120.0 would be refused again, at about
        // 100.03 g per 100 g.
        return wxString::Format(T(L"Un plat si l\u00E9ger contiendrait plus de 100 g de nutriments "
                                  L"dans 100 g : il doit peser au moins %s g."),
                                wxString::FromCDouble(lightest, 1));
    }
    case RecipeRefusal::None:
        break;
    }
    return wxString();
}
