// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"

/// The working entries of meal composition, process-wide, each starting as the
/// default entry.
FoodEntry& CurrentFood();
FoodEntry& MealAtSelection();
FoodEntry& MealWithoutCurrent();
FoodEntry& MealTotal();
/// Grams that "+" and "-" add or remove; 5 at start.
int& IncrementStep();
