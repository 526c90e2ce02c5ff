// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A meal made into a food of the catalogue: a dish whose values per 100 g are those of
// the meal's foods together, in the weight the finished dish has (cooking changes it).

#include "editor/editor_rules.h"
#include "model/food_entry.h"

#include <wx/string.h>

#include <cstdint>
#include <iosfwd>

class FoodTable;

/// Why a meal cannot become that food.
enum class RecipeRefusal
{
    None,
    EmptyMeal,   ///< the meal lists no food (nothing above 0.1 g)
    Name,        ///< the editor refuses the name (nameCheck says why)
    BadWeight,   ///< the dish's weight is not a number of grams above 0
    TooLight,    ///< the dish would hold more than 100 g of nutrients per 100 g
};

struct RecipeFood
{
    RecipeRefusal refusal = RecipeRefusal::None;
    FoodNameCheck nameCheck; ///< Name: the editor's refusal
    /// TooLight: the lightest the dish can be, its carbohydrate, protein and fat alone.
    float lightestWeight = 0.0f;
    /// None: the new food, named as the editor stores the typed name, in its group,
    /// with its values per 100 g, at 100 g.
    FoodEntry food;
};

void PrintTo(RecipeRefusal refusal, std::ostream* os);

/// The meal lists a food (one above 0.1 g, as the meal balance lists them): it can
/// become a dish.
bool MealListsAFood(const FoodTable& meal);

/// The group a dish is proposed in: that of the food the meal holds the most grams of
/// (the first in the meal's order among equals); "Tous les groupes" for an empty meal.
std::int32_t ProposedRecipeGroup(const FoodTable& meal);

/// The dish's weight before cooking: the meal's quantities added up, as the meal
/// balance adds them.
float MealWeight(const FoodTable& meal);

/// The food that meal makes as a dish of dishWeight grams, named typedName
/// (normalised as the editor normalises names) in group: carbohydrate, protein and fat
/// per 100 g are the meal's totals (as the balance adds them) × 100 / dishWeight,
/// computed in double precision. Refused, in this order, for a meal that lists no
/// food, a name the editor refuses in catalogue, a weight that is not above 0, and a
/// weight that leaves more than 100 g of nutrients in 100 g of the dish.
RecipeFood MakeRecipeFood(const FoodTable& meal, const FoodTable& catalogue, const wxString& typedName,
                          std::int32_t group, double dishWeight);

/// What the user is told of a refusal, in the current language: the editor's words for a
/// name (FoodNameRefusalMessage), and for a dish too light the weight it needs at least.
/// Empty for a food that was made.
wxString RecipeRefusalMessage(const RecipeFood& recipe);
