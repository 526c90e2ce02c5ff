// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/nutrient_values.h"

#include <wx/string.h>

#include <cstdint>
#include <iosfwd>

/// A food name with its values. The default entry is "Inconnu", group 7, all zero.
class FoodEntry
{
public:
    FoodEntry();
    // Takes the values as they are, quantity included, with no scaling.
    FoodEntry(const wxString& name, const NutrientValues& values);
    FoodEntry(const wxString& name, float carbohydrate, float protein, float fat,
              float quantity, std::int32_t group);

    // A reference into the entry: it lasts no longer than the entry, and SetName changes what it
    // shows.
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

    const NutrientValues& GetValues() const { return m_values; }
    // Replaces the whole set, group and quantity included.
    void SetValues(const NutrientValues& values) { m_values = values; }

    std::int32_t GetGroup() const { return m_values.group; }
    void SetGroup(std::int32_t group) { m_values.group = group; }
    float GetCarbohydrate() const { return m_values.carbohydrate; }
    // Like the other single setters, this changes one number and leaves the quantity and the other
    // nutrients alone, so keeping them in proportion falls to the caller.
    void SetCarbohydrate(float v) { m_values.carbohydrate = v; }
    float GetProtein() const { return m_values.protein; }
    void SetProtein(float v) { m_values.protein = v; }
    float GetFat() const { return m_values.fat; }
    void SetFat(float v) { m_values.fat = v; }
    float GetQuantity() const { return m_values.quantity; }
    // Raw setter; rescaling to a new quantity is SetQuantity() in nutrients.h.
    void SetQuantityField(float v) { m_values.quantity = v; }

private:
    wxString m_name;
    NutrientValues m_values;
};

// Name and values must both match: two entries of one food with different quantities are unequal.
bool operator==(const FoodEntry& a, const FoodEntry& b);
inline bool operator!=(const FoodEntry& a, const FoodEntry& b) { return !(a == b); }
void PrintTo(const FoodEntry& e, std::ostream* os);
