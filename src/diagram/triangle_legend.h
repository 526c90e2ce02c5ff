// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/triangle_geometry.h"

#include <wx/string.h>

#include <array>
#include <iosfwd>
#include <vector>

class FoodEntry;
class FoodTable;

/// The foods of the meal the diagram gives a marker of their own (more than 0.1 g),
/// in the meal's name order: on paper, food number i is the i-th of them.
std::vector<FoodEntry> MarkedFoods(const FoodTable& meal);

/// One row of the printed diagram's legend, in the current language.
struct LegendRow
{
    MarkerKind markerKind = MarkerKind::MealFood; // the diagram's marker before the row
    wxString number;                // the food's number beside its marker, or empty
    wxString name;
    wxString quantity;              // "150.0 g", or empty
    wxString energy;                // "627.6 kJ" in the current unit, or empty
    std::array<wxString, 3> shares; // carbohydrate, protein, fat: "43.2 %"
};
bool operator==(const LegendRow& a, const LegendRow& b);
void PrintTo(const LegendRow& row, std::ostream* os);

/// The words over the legend's columns: name, quantity, energy and the three
/// nutrients.
LegendRow LegendHeader();

/// The legend of the meal's diagram: each marked food with its number, name,
/// quantity, energy and shares; then the meal's totals beside its marker (mass,
/// energy, shares) and the reference balance beside its marker (shares only). Empty
/// for an empty meal, whose diagram has no marker.
std::vector<LegendRow> TriangleLegend(const FoodTable& meal, const FoodEntry& mealTotal,
                                      const FoodEntry& reference);

/// What the legend's shares are percentages of: "Pourcentage de énergie" or of mass.
wxString LegendSharesCaption();
