// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"
#include "model/nutrient_values.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>

/// The names that begin with text, as one key of an ordered search: in the order
/// below they lie together, after every name whose beginning sorts before text.
struct NamePrefix
{
    const wxString& text;
};

/// Orders names character by character by character code, case-sensitively:
/// no locale collation, so "Pomme" < "pomme" and "zeste" < "épinards".
struct CharacterCodeLess
{
    using is_transparent = void; // also compares names with a NamePrefix
    bool operator()(const wxString& a, const wxString& b) const;
    bool operator()(const NamePrefix& prefix, const wxString& name) const;
    bool operator()(const wxString& name, const NamePrefix& prefix) const;
};

/// Ordered map from a food name to its values; iteration yields FoodEntry values
/// in ascending key order.
class FoodTable
{
    using Map = std::map<wxString, NutrientValues, CharacterCodeLess>;

public:
    class const_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = FoodEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = FoodEntry;

        const_iterator() = default;
        explicit const_iterator(Map::const_iterator it) : m_it(it) {}
        FoodEntry operator*() const { return FoodEntry(m_it->first, m_it->second); }
        const wxString& Name() const { return m_it->first; }
        const NutrientValues& Values() const { return m_it->second; }
        const_iterator& operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { auto old = *this; ++m_it; return old; }
        const_iterator& operator--() { --m_it; return *this; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        Map::const_iterator m_it;
    };

    FoodTable() = default;
    FoodTable(const FoodTable& other);
    FoodTable(FoodTable&& other) noexcept;
    FoodTable& operator=(const FoodTable& other);
    FoodTable& operator=(FoodTable&& other) noexcept;

    const_iterator begin() const { return const_iterator(m_map.begin()); }
    const_iterator end() const { return const_iterator(m_map.end()); }

    /// The values stored under exactly this name, or nullptr.
    const NutrientValues* Find(const wxString& name) const;
    NutrientValues* Find(const wxString& name);
    bool Contains(const wxString& name) const { return Find(name) != nullptr; }

    /// Adds the entry if the name is absent; an existing entry keeps its values.
    /// Returns true when the entry was added.
    bool Insert(const wxString& name, const NutrientValues& values);
    bool Insert(wxString&& name, const NutrientValues& values);
    bool Insert(const FoodEntry& entry) { return Insert(entry.GetName(), entry.GetValues()); }

    /// The values under name, inserting default values (group 7, zeros) first if absent.
    NutrientValues& AccessOrCreate(const wxString& name);

    /// Removes the entry if present; returns how many entries were removed (0 or 1).
    std::size_t Erase(const wxString& name);
    void Clear();

    std::size_t Size() const { return m_map.size(); }
    bool Empty() const { return m_map.empty(); }

    /// The entry with the smallest name; the default entry when the table is empty.
    FoodEntry First() const;

    /// The last name, in key order, that begins with prefix (compared character
    /// for character, case-sensitively), found with one ordered search; end() when
    /// no name does.
    const_iterator LastStartingWith(const wxString& prefix) const;

    /// Changes whenever a name is added or removed, or the table is replaced; no two
    /// tables ever have the same. What was worked out from the names of a table (and
    /// the iterators kept) still holds while its stamp is the same.
    std::uint64_t NamesStamp() const { return m_namesStamp; }

private:
    static std::uint64_t NewStamp();

    Map m_map;
    std::uint64_t m_namesStamp = NewStamp();
};

/// The process-wide catalogue of available foods and the meal being composed.
FoodTable& Catalogue();
/// Whether the catalogue holds changes its food file does not: set by every change the
/// food editor makes and by the conversion of an older-layout file, cleared when the
/// catalogue is read from or written to a food file. The balance food a reading adds is
/// no change of the user's.
bool& CatalogueHasUnsavedChanges();
/// The meal being composed (defined with the rest of composition, composition.h).
FoodTable& Meal();
