// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"
#include "model/food_table.h"

#include <wx/string.h>

#include <optional>

/// Choosing: a food is picked from the catalogue. Modifying: the current food's
/// quantity is being set.
enum class CompositionMode
{
    Choosing,
    Modifying,
};

/// The meal being composed with the working entries that follow it.
struct MealState
{
    FoodTable meal;
    /// The food chosen last, with the quantity being set; its values belong to its
    /// quantity.
    FoodEntry current;
    /// A copy of the meal total, taken at every change of mode.
    FoodEntry atSelection;
    /// The meal at selection minus the current food, taken when a food is chosen.
    FoodEntry withoutCurrent;
    /// The meal without the current food plus the current food.
    FoodEntry total;
    CompositionMode mode = CompositionMode::Choosing;
};

/// What composing a meal works on: the meal as it is, and what the last purge took
/// away, for as long as it can be brought back (until the meal next changes).
struct MealComposition
{
    MealState now;
    std::optional<MealState> beforePurge;
};

/// The process-wide composition. Meal() (food_table.h) and the four accessors below
/// reach into it.
MealComposition& TheMealComposition();
FoodEntry& CurrentFood();
FoodEntry& MealAtSelection();
FoodEntry& MealWithoutCurrent();
FoodEntry& MealTotal();
/// Grams that "+" and "-" add or remove; 5 at start.
int& IncrementStep();

// Operations of meal composition. Each returns false, and changes nothing, when it
// does not apply; every change of the meal ends the chance to undo a purge.

/// There is a current food: the food chosen last is in the meal (not after a purge,
/// nor after it was removed).
bool HasCurrentFood(const MealComposition& c);

/// Switches the mode; the meal at selection becomes the meal total. Modifying needs
/// a current food.
bool EnterCompositionMode(MealComposition& c, CompositionMode mode);

/// Makes the food of that name the current food; then modifying mode. A food the meal
/// holds with a quantity keeps the values it has there (a meal read from a file holds
/// its own, whatever the catalogue says of the same name): its steps and typed
/// quantities scale them. Any other food comes at 0.001 g with the catalogue's values
/// per 100 g, and enters the meal (with zero values) when it is not there yet. Only a
/// food of the catalogue can be chosen: a name the catalogue lacks, even one of the
/// meal, changes nothing but the meal without the current food, recomputed in either
/// case.
bool ChooseCurrentFood(MealComposition& c, const FoodTable& catalogue, const wxString& name);

/// After the catalogue changed (a food deleted or renamed, another file read): a
/// current food the catalogue lacks is the current food no more, and the mode is
/// choosing. The meal keeps it, with its values, until it is removed with the rest
/// ("Purge"). True when it was dropped.
bool DropCurrentFoodLackedBy(MealComposition& c, const FoodTable& catalogue);

/// Adds grams (negative: removes them) to the current food's quantity, never below
/// 0.001 g, and writes it into the meal. Only in modifying mode.
bool StepCurrentFood(MealComposition& c, float grams);

/// Makes the current food's quantity exactly grams (0 gives the 0.001 g floor), its
/// values in proportion, and writes it into the meal. Only in modifying mode, and
/// only for a finite quantity of 0 or more.
bool SetCurrentFoodQuantity(MealComposition& c, float grams);

/// Takes the current food out of the meal; the meal total becomes the sum of what
/// remains, there is no current food any more, and the mode is choosing.
bool RemoveCurrentFood(MealComposition& c);

/// Empties the meal and resets the current food, the meal at selection and the meal
/// total, into choosing mode, keeping what was there for UndoPurge. An empty meal
/// has nothing to purge (and a purge that could be undone stays so).
bool PurgeMeal(MealComposition& c);
/// The last purge can be undone: the meal has not changed since.
bool CanUndoPurge(const MealComposition& c);
/// Brings back the meal, the working entries and the mode as they were before the
/// last purge.
bool UndoPurge(MealComposition& c);

/// Makes meal the meal being composed, as opening a meal file does: no current food,
/// choosing mode, the meal total (and the meal at selection and without the current
/// food) the sum of the meal; a purge can no longer be undone.
void ReplaceMeal(MealComposition& c, FoodTable meal);
/// Adds the foods of added to the meal being composed (AddMeal: the same food twice
/// adds its quantities), as adding a meal file does; then as ReplaceMeal.
void AddToMeal(MealComposition& c, const FoodTable& added);

/// The largest quantity a user may type, in grams.
constexpr float kLargestTypedQuantity = 10000.0f;
/// A quantity typed by the user: grams from 0 to kLargestTypedQuantity, with a
/// decimal point or comma; nothing for any other text.
std::optional<float> ParseTypedQuantity(const wxString& text);
/// The current food's quantity as the quantity field shows it, to one decimal
/// ("137.3"); empty when there is no current food.
wxString QuantityText(const MealComposition& c);
