// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"

/// The built-in reference balance "Equilibre": group 1, 61.4 / 20.4 / 18.2 g in 100 g.
const FoodEntry& BuiltInBalanceEntry();

/// The entry the triangle diagram marks as the reference balance; default until a
/// food file has been read.
FoodEntry& BalanceReference();

/// Inserts "Equilibre", "glu", "pro" and "lip" into the catalogue (insert semantics):
/// the default catalogue, written whole.
void BuildDefaultCatalogue();

/// Sets the balance reference from the catalogue's food named after the translated
/// "Equilibre", adding the built-in entry under that name when it is missing. Called
/// after every reading of a food file.
void UpdateBalanceReference();

/// The balance food that UpdateBalanceReference added to the catalogue, which the file
/// read did not hold: the program's, not the user's, so it is not written into the
/// user's file. Empty when there is none (the file held it, or the user has made it
/// a food of their own since).
const wxString& BalanceFoodAddedByReading();
/// The user changed or added the food of that name (in the editor): it is theirs, and
/// written like every other.
void TakeAsUsersFood(const wxString& name);
/// Forgets the added balance food: a fresh process has none.
void ForgetAddedBalanceFood();
