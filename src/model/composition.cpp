// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/composition.h"

#include "model/adjust.h"
#include "model/meals.h"
#include "model/nutrients.h"

#include <cmath>
#include <utility>

MealComposition& TheMealComposition()
{
    static MealComposition composition;
    return composition;
}

FoodTable& Meal()
{
    return TheMealComposition().now.meal;
}

FoodEntry& CurrentFood()
{
    return TheMealComposition().now.current;
}

FoodEntry& MealAtSelection()
{
    return TheMealComposition().now.atSelection;
}

FoodEntry& MealWithoutCurrent()
{
    return TheMealComposition().now.withoutCurrent;
}

FoodEntry& MealTotal()
{
    return TheMealComposition().now.total;
}

int& IncrementStep()
{
    static int step = 5;
    return step;
}

namespace
{
// The current food's quantity changed: the meal total and the meal follow it.
void WriteCurrentIntoMeal(MealState& s)
{
    s.total = Sum(s.withoutCurrent, s.current);
    s.meal.AccessOrCreate(s.current.GetName()) = s.current.GetValues();
}

bool CanSetQuantity(const MealComposition& c)
{
    return c.now.mode == CompositionMode::Modifying && HasCurrentFood(c);
}
} // namespace

bool HasCurrentFood(const MealComposition& c)
{
    return c.now.meal.Contains(c.now.current.GetName());
}

bool EnterCompositionMode(MealComposition& c, CompositionMode mode)
{
    if (mode == CompositionMode::Modifying && !HasCurrentFood(c))
        return false;
    c.now.mode = mode;
    c.now.atSelection = c.now.total;
    return true;
}

bool ChooseCurrentFood(MealComposition& c, const FoodTable& catalogue, const wxString& name)
{
    MealState& s = c.now;
    const NutrientValues* chosen = catalogue.Find(name);
    if (chosen)
    {
        s.current = FoodEntry(name, *chosen);
        SetQuantity(s.current, 0.0f);
        if (const NutrientValues* inMeal = s.meal.Find(name))
        {
            // Stepping resumes from the quantity the meal already holds.
            if (inMeal->quantity > 0.0f)
                s.current = FoodEntry(name, *inMeal);
        }
        else
        {
            // The catalogue's values are not copied: the meal holds the food at 0 g
            // until its quantity is set.
            s.meal.Insert(name, NutrientValues());
        }
        c.beforePurge.reset();
        EnterCompositionMode(c, CompositionMode::Modifying);
    }
    s.withoutCurrent = Difference(s.atSelection, s.current);
    return chosen != nullptr;
}

bool DropCurrentFoodLackedBy(MealComposition& c, const FoodTable& catalogue)
{
    MealState& s = c.now;
    if (s.current.GetName() == FoodEntry().GetName() || catalogue.Contains(s.current.GetName()))
        return false; // none chosen, or still in the catalogue
    s.current = FoodEntry();
    EnterCompositionMode(c, CompositionMode::Choosing);
    return true;
}

bool StepCurrentFood(MealComposition& c, float grams)
{
    if (!CanSetQuantity(c))
        return false;
    MealState& s = c.now;
    SetQuantity(s.current, s.current.GetQuantity() + grams); // floors at 0.001 g
    WriteCurrentIntoMeal(s);
    c.beforePurge.reset();
    return true;
}

bool SetCurrentFoodQuantity(MealComposition& c, float grams)
{
    if (!CanSetQuantity(c) || !std::isfinite(grams) || grams < 0.0f)
        return false;
    MealState& s = c.now;
    SetQuantity(s.current, grams);
    WriteCurrentIntoMeal(s);
    c.beforePurge.reset();
    return true;
}

bool RemoveCurrentFood(MealComposition& c)
{
    if (!HasCurrentFood(c))
        return false;
    MealState& s = c.now;
    s.meal.Erase(s.current.GetName());
    s.current = FoodEntry();
    // Summed from what remains rather than subtracted: after "Ajuste" the working
    // entries were each scaled on their own, and a difference would leave crumbs of
    // the food removed (or of the 0.001 g floors) in the total.
    s.total = GroupSum(s.meal, kAllGroups);
    s.withoutCurrent = s.total;
    c.beforePurge.reset();
    EnterCompositionMode(c, CompositionMode::Choosing);
    return true;
}

bool PurgeMeal(MealComposition& c)
{
    MealState& s = c.now;
    if (s.meal.Empty())
        return false;
    c.beforePurge = s;
    s.meal.Clear();
    s.current = FoodEntry();
    s.atSelection = FoodEntry();
    s.total = FoodEntry();
    // The meal without the current food stays: the next choice recomputes it.
    EnterCompositionMode(c, CompositionMode::Choosing);
    return true;
}

bool CanUndoPurge(const MealComposition& c)
{
    return c.beforePurge.has_value();
}

bool UndoPurge(MealComposition& c)
{
    if (!c.beforePurge)
        return false;
    // Assigned, not replaced: windows keep the address of the meal.
    c.now = std::move(*c.beforePurge);
    c.beforePurge.reset();
    return true;
}

void ReplaceMeal(MealComposition& c, FoodTable meal)
{
    MealState& s = c.now;
    s.meal = std::move(meal); // assigned: windows keep the address of the meal
    s.current = FoodEntry();
    // Summed from the meal itself, as RemoveCurrentFood does: nothing of the meal that
    // was there stays in the totals.
    s.total = GroupSum(s.meal, 7);
    s.withoutCurrent = s.total;
    s.atSelection = s.total;
    s.mode = CompositionMode::Choosing;
    c.beforePurge.reset();
}

void AddToMeal(MealComposition& c, const FoodTable& added)
{
    FoodTable meal = c.now.meal;
    AddMeal(meal, added);
    ReplaceMeal(c, std::move(meal));
}

std::optional<float> ParseTypedQuantity(const wxString& text)
{
    const std::optional<double> grams = ParseUserNumber(text);
    if (!grams || !(*grams >= 0.0) || *grams > static_cast<double>(kLargestTypedQuantity))
        return std::nullopt;
    return static_cast<float>(*grams);
}

wxString QuantityText(const MealComposition& c)
{
    if (!HasCurrentFood(c))
        return wxString();
    return wxString::FromCDouble(static_cast<double>(c.now.current.GetQuantity()), 1);
}
