// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <cstdint>

class FoodEntry;
class FoodTable;
struct NutrientValues;

/// Group code that stands for every group.
constexpr std::int32_t kAllGroups = 7;

/// True for the foods a balance lists: more than 0.1 g (a food just chosen has
/// less and is left out), of the group, or of any group for kAllGroups.
bool IsListedFood(const NutrientValues& values, std::int32_t group);

/// The listing's first line: the food file's name for the catalogue, the meal's
/// state for the meal.
wxString BalanceHeader(bool showsCatalogue, const wxString& fileName);

/// The listing in the current language: the header, the column names, then one
/// tab-separated line per listed food (names whole).
wxString BalanceListing(const FoodTable& table, std::int32_t group, const wxString& header);

/// The whole balance text: the listing, then the group block.
wxString BalanceText(const FoodTable& table, std::int32_t group, const wxString& header);

/// The group block alone, from its leading empty line on: title, totals after the
/// word for mass, then the percentages and the energy on the line after
/// "Pourcentage de ".
wxString GroupBalanceText(const FoodTable& table, std::int32_t group);

/// The block's title: "Bilan repas pour le groupe <name>" in the current language.
wxString GroupBalanceTitle(std::int32_t group);

/// The totals label under the text: the four totals with two integer digits at least,
/// tab-separated, then " gr".
wxString TotalsLabelText(const FoodEntry& totals);

/// The percentages label: the three shares, tab-separated, then a tab, the energy
/// and its unit.
wxString PercentagesLabelText(const FoodEntry& totals);

/// "Pourcentage de " and the percentage basis, both in the current language.
wxString PercentBasisLabelText();

/// printf-style formatting of one float, quicker than wxString::Format for long
/// listings.
wxString FormatValue(const char* format, float value);
