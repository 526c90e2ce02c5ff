// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"

#include <wx/string.h>

#include <cstdint>
#include <map>

class FoodTable;

/// Process-wide settings read by the arithmetic: "kJ" or "kcal", and "énergie" or
/// "masse". Only the exact texts "kJ" and "masse" switch the arithmetic.
wxString& EnergyUnit();
wxString& PercentageBasis();

/// The French settings texts, kept here so that every user of them spells them alike.
extern const wchar_t* const kUnitKJ;          // "kJ"
extern const wchar_t* const kUnitKcal;        // "kcal"
extern const wchar_t* const kBasisEnergy;     // "énergie"
extern const wchar_t* const kBasisMass;       // "masse"

/// carbohydrate + protein + fat, plus 0.01 (so that shares never divide by zero).
float TotalMass(const FoodEntry& e);
/// Energy in the current EnergyUnit, plus 0.01 (so that shares never divide by zero).
float Energy(const FoodEntry& e);
/// Percent of one nutrient by energy or by mass, following the percentage basis.
float NutrientShare(const FoodEntry& e, float factor, float amount);
float CarbohydrateShare(const FoodEntry& e);
float ProteinShare(const FoodEntry& e);
float FatShare(const FoodEntry& e);

/// Sets the quantity (never below 0.001 g, NaN included) and rescales the nutrients.
void SetQuantity(FoodEntry& e, float q);

/// Name and group of b; the four numbers a + b.
FoodEntry Sum(const FoodEntry& a, const FoodEntry& b);
/// Name and group of b; the four numbers a - b.
FoodEntry Difference(const FoodEntry& a, const FoodEntry& b);
/// Totals of a table for one group code, or for every entry when code is kAllGroups.
FoodEntry GroupSum(const FoodTable& table, std::int32_t code);

using GroupNameMap = std::map<std::int32_t, wxString>;
/// Codes 0 to kAllGroups mapped to their names in the current language (not cached).
GroupNameMap GroupNames();
/// The name of one code; an unknown code is added with an empty name.
wxString GroupName(GroupNameMap& names, std::int32_t code);

/// The French name of a group code 0 to kAllGroups, or an empty text.
wxString FrenchGroupName(std::int32_t code);
