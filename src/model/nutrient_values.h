// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>

/// The group code that stands for every group: a balance of kAllGroups sums every
/// food, and a food of that group belongs to no group of its own.
constexpr std::int32_t kAllGroups = 7;

/// The quantity every food of a catalogue is given for and kept at: 100 g.
constexpr float kCatalogueQuantity = 100.0f;

/// The five numbers of a food: its group and the grams of carbohydrate, protein
/// and fat contained in `quantity` grams of it. Stored byte for byte in food files.
struct NutrientValues
{
    std::int32_t group = kAllGroups;
    float carbohydrate = 0.0f;
    float protein = 0.0f;
    float fat = 0.0f;
    float quantity = 0.0f;
};

// Food files hold exactly these 20 bytes per record.
static_assert(sizeof(NutrientValues) == 20, "NutrientValues must stay five 4-byte fields");

/// Field-by-field equality; NaN fields compare by bit pattern so damaged records
/// can still be compared in tests.
bool operator==(const NutrientValues& a, const NutrientValues& b);
inline bool operator!=(const NutrientValues& a, const NutrientValues& b) { return !(a == b); }

/// True for the foods a balance lists: more than 0.1 g (a food just chosen has
/// less and is left out), of the group, or of any group for kAllGroups.
inline bool IsListedFood(const NutrientValues& values, std::int32_t group)
{
    return values.quantity > 0.1f && (group == kAllGroups || values.group == group);
}
void PrintTo(const NutrientValues& v, std::ostream* os);
