// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Meals as wholes: one added to another (a day made of its meals), and a meal set
// against a catalogue. A meal is a FoodTable whose foods hold the values of their
// quantity in the meal; it needs no catalogue to be what it is.

#include "model/food_entry.h"

#include <wx/string.h>

#include <vector>

class FoodTable;

/// Adds the foods of added to meal, as a meal file is added to the meal being
/// composed: a food already in meal gets the quantity, carbohydrate, protein and fat
/// of added's on top of its own (its group stays), any other food enters with its
/// values, and so does a food of meal without a quantity above 0 (just chosen).
void AddMeal(FoodTable& meal, const FoodTable& added);

/// Whether two meals list the same foods with the same values, bit for bit, as their
/// meal files would hold them: only the foods above 0.1 g count (a food chosen but not
/// given a quantity is in neither file).
bool SameListedFoods(const FoodTable& a, const FoodTable& b);
/// Whether the meal lists any food (above 0.1 g): a meal that lists none has nothing
/// to lose.
bool ListsAnyFood(const FoodTable& meal);

/// A food of a meal at 100 g: its values per 100 g, rescaled as SetQuantity rescales
/// (a food of no quantity is taken as 0.001 g).
FoodEntry PerHundredGrams(const FoodEntry& food);

/// How a meal's foods stand against a catalogue, each list in the meal's order.
struct MealAgainstCatalogue
{
    std::vector<wxString> missing;   ///< foods of the meal the catalogue lacks
    std::vector<wxString> different; ///< foods it holds in another group or with other
                                     ///< values per 100 g
};

/// Compares every food of meal with the catalogue's food of the same name. Values per
/// 100 g differ when they do by more than the rescaling of a quantity can account for
/// (a ten-thousandth of the value, or of a gram for values below 1 g); a food of the
/// meal without a quantity above 0 is only looked for.
MealAgainstCatalogue CompareMealWithCatalogue(const FoodTable& meal, const FoodTable& catalogue);
