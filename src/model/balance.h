// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"

/// The built-in reference balance "Equilibre": group 1, 61.4 / 20.4 / 18.2 g in 100 g.
const FoodEntry& BuiltInBalanceEntry();

/// The entry the triangle diagram marks as the reference balance; default until a
/// food file has been read.
FoodEntry& BalanceReference();

/// Inserts "Equilibre", "glu", "pro" and "lip" into the catalogue (insert semantics).
void BuildDefaultCatalogue();

/// Sets the balance reference from the catalogue's food named after the translated
/// "Equilibre", adding the built-in entry under that name when it is missing.
void UpdateBalanceReference();
