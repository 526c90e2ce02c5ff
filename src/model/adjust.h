// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <optional>

/// A number typed by the user: a decimal point or a decimal comma, blanks around it
/// allowed, whatever the locale; nothing for a text that is not a finite number.
std::optional<double> ParseUserNumber(const wxString& text);

struct MealComposition;

/// Scales every food of the meal and the four working entries of composition by
/// target / the meal's energy, so that the meal reaches the target energy. Returns
/// false and changes nothing when the meal is empty, when the target is not above 0, or
/// when a scaled quantity, nutrient or energy would not be a finite single-precision
/// number (an absurd target).
bool AdjustMealToEnergy(MealComposition& composition, double target);
/// The same on the process-wide composition.
bool AdjustMealToEnergy(double target);
