// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/meals.h"

#include "model/food_table.h"
#include "model/nutrients.h"

#include <algorithm>
#include <cmath>

namespace
{

// Equal but for the rounding that rescaling a food to a quantity and back leaves
// (a few units in the last place of each step).
bool SameValue(float a, float b)
{
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-4f * scale;
}
} // namespace

void AddMeal(FoodTable& meal, const FoodTable& added)
{
    for (auto it = added.begin(); it != added.end(); ++it)
    {
        const NutrientValues& more = it.Values();
        NutrientValues* own = meal.Find(it.Name());
        if (!own)
        {
            meal.Insert(it.Name(), more);
            continue;
        }
        // A food just chosen holds nothing yet, not even its group.
        if (!(own->quantity > 0))
        {
            *own = more;
            continue;
        }
        own->carbohydrate += more.carbohydrate;
        own->protein += more.protein;
        own->fat += more.fat;
        own->quantity += more.quantity;
    }
}

namespace
{
// The next food a meal file would hold, from it on.
FoodTable::const_iterator NextListed(FoodTable::const_iterator it, FoodTable::const_iterator end)
{
    while (it != end && !IsListedFood(it.Values(), kAllGroups))
        ++it;
    return it;
}
} // namespace

bool SameListedFoods(const FoodTable& a, const FoodTable& b)
{
    auto i = NextListed(a.begin(), a.end());
    auto j = NextListed(b.begin(), b.end());
    for (; i != a.end() && j != b.end(); i = NextListed(++i, a.end()), j = NextListed(++j, b.end()))
    {
        if (i.Name() != j.Name() || i.Values() != j.Values())
            return false;
    }
    return i == a.end() && j == b.end();
}

bool ListsAnyFood(const FoodTable& meal)
{
    return NextListed(meal.begin(), meal.end()) != meal.end();
}

FoodEntry PerHundredGrams(const FoodEntry& food)
{
    FoodEntry scaled = food;
    SetQuantity(scaled, kCatalogueQuantity);
    return scaled;
}

MealAgainstCatalogue CompareMealWithCatalogue(const FoodTable& meal, const FoodTable& catalogue)
{
    MealAgainstCatalogue result;
    for (auto it = meal.begin(); it != meal.end(); ++it)
    {
        const NutrientValues* own = catalogue.Find(it.Name());
        if (!own)
        {
            result.missing.push_back(it.Name());
            continue;
        }
        if (!(it.Values().quantity > 0))
            continue;
        // The catalogue's food as it stands, at the 100 g it is kept at.
        FoodEntry stored(it.Name(), *own);
        if (stored.GetQuantity() != kCatalogueQuantity)
            SetQuantity(stored, kCatalogueQuantity);
        const FoodEntry mine = PerHundredGrams(*it);
        if (mine.GetGroup() != stored.GetGroup() || !SameValue(mine.GetCarbohydrate(), stored.GetCarbohydrate()) ||
            !SameValue(mine.GetProtein(), stored.GetProtein()) || !SameValue(mine.GetFat(), stored.GetFat()))
            result.different.push_back(it.Name());
    }
    return result;
}
