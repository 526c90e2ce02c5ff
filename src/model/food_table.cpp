// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_table.h"

#include <iterator>
#include <utility>

bool CharacterCodeLess::operator()(const wxString& a, const wxString& b) const
{
    // wxString compares its wide characters by value: code point order, no collation.
    return a.compare(b) < 0;
}

// A name is compared with a prefix by its first characters, as many as the prefix
// has (fewer when the name is shorter, which then sorts first if it is a prefix of
// the prefix): the names that begin with the prefix compare equal to it.
bool CharacterCodeLess::operator()(const NamePrefix& prefix, const wxString& name) const
{
    return name.compare(0, prefix.text.length(), prefix.text) > 0;
}

bool CharacterCodeLess::operator()(const wxString& name, const NamePrefix& prefix) const
{
    return name.compare(0, prefix.text.length(), prefix.text) < 0;
}

const NutrientValues* FoodTable::Find(const wxString& name) const
{
    const auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : &it->second;
}

NutrientValues* FoodTable::Find(const wxString& name)
{
    const auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : &it->second;
}

bool FoodTable::Insert(const wxString& name, const NutrientValues& values)
{
    return Insert(wxString(name), values);
}

bool FoodTable::Insert(wxString&& name, const NutrientValues& values)
{
    // Food files and tables come in name order: a name after the last one is then
    // added with one comparison instead of a search.
    if (m_map.empty() || CharacterCodeLess()(m_map.rbegin()->first, name))
    {
        m_map.emplace_hint(m_map.end(), std::move(name), values);
        return true;
    }
    return m_map.emplace(std::move(name), values).second;
}

NutrientValues& FoodTable::AccessOrCreate(const wxString& name)
{
    return m_map[name];
}

std::size_t FoodTable::Erase(const wxString& name)
{
    return m_map.erase(name);
}

FoodEntry FoodTable::First() const
{
    if (m_map.empty())
        return FoodEntry();
    return FoodEntry(m_map.begin()->first, m_map.begin()->second);
}

FoodTable::const_iterator FoodTable::LastStartingWith(const wxString& prefix) const
{
    const auto after = m_map.upper_bound(NamePrefix{prefix});
    if (after == m_map.begin())
        return end();
    const auto last = std::prev(after);
    if (last->first.compare(0, prefix.length(), prefix) != 0)
        return end();
    return const_iterator(last);
}

FoodTable& Catalogue()
{
    static FoodTable table; // created on first use, released at exit
    return table;
}

bool& CatalogueHasUnsavedChanges()
{
    static bool changed = false;
    return changed;
}
