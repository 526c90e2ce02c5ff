// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/adjust.h"

#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <cmath>
#include <vector>

namespace
{
bool Finite(const FoodEntry& e)
{
    return std::isfinite(e.GetCarbohydrate()) && std::isfinite(e.GetProtein()) &&
           std::isfinite(e.GetFat()) && std::isfinite(e.GetQuantity()) &&
           std::isfinite(Energy(e));
}
} // namespace

std::optional<double> ParseUserNumber(const wxString& text)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    // People typing in French write a decimal comma; one comma and no point is read
    // as a decimal separator, anything else stays as typed and must parse as is.
    if (number.Freq(',') == 1 && number.Find('.') == wxNOT_FOUND)
        number.Replace(",", ".");
    double value = 0.0;
    if (!number.ToCDouble(&value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool AdjustMealToEnergy(double target)
{
    return AdjustMealToEnergy(TheMealComposition(), target);
}

bool AdjustMealToEnergy(MealComposition& composition, double target)
{
    MealState& state = composition.now;
    FoodTable& meal = state.meal;
    // A target of 0 or below would bring every quantity to its floor, from where no
    // later "Ajuste" could bring the meal back.
    if (meal.Empty() || !(target > 0.0))
        return false;
    const float energy = Energy(GroupSum(meal, kAllGroups));
    const double ratio = target / static_cast<double>(energy);
    if (!std::isfinite(ratio))
        return false;

    auto rescale = [ratio](FoodEntry& e) {
        SetQuantity(e, static_cast<float>(static_cast<double>(e.GetQuantity()) * ratio));
    };

    // Everything is scaled on copies first, so that an absurd target leaves the meal
    // as it was instead of half-scaled or full of infinities.
    std::vector<FoodEntry> foods;
    foods.reserve(meal.Size());
    for (const FoodEntry& food : meal)
    {
        FoodEntry scaled = food;
        rescale(scaled);
        if (!Finite(scaled))
            return false;
        foods.push_back(scaled);
    }
    FoodEntry* working[] = {&state.atSelection, &state.withoutCurrent, &state.total,
                            &state.current};
    FoodEntry scaledWorking[4];
    for (int i = 0; i < 4; ++i)
    {
        scaledWorking[i] = *working[i];
        rescale(scaledWorking[i]);
        if (!Finite(scaledWorking[i]))
            return false;
    }
    FoodEntry scaledTotal;
    for (const FoodEntry& food : foods)
        scaledTotal = Sum(scaledTotal, food);
    if (!std::isfinite(Energy(scaledTotal)))
        return false;

    for (const FoodEntry& food : foods)
        *meal.Find(food.GetName()) = food.GetValues();
    for (int i = 0; i < 4; ++i)
        *working[i] = scaledWorking[i];
    composition.beforePurge.reset();
    return true;
}
