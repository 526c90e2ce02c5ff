// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_table.h"

#include <atomic>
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

std::uint64_t FoodTable::NewStamp()
{
    // Tables are also filled on the reading thread of the start-up.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

FoodTable::FoodTable(const FoodTable& other) : m_map(other.m_map)
{
}

FoodTable::FoodTable(FoodTable&& other) noexcept : m_map(std::move(other.m_map))
{
    other.m_namesStamp = NewStamp();
}

FoodTable& FoodTable::operator=(const FoodTable& other)
{
    m_map = other.m_map;
    m_namesStamp = NewStamp();
    return *this;
}

FoodTable& FoodTable::operator=(FoodTable&& other) noexcept
{
    m_map = std::move(other.m_map);
    m_namesStamp = NewStamp();
    other.m_namesStamp = NewStamp();
    return *this;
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
        m_namesStamp = NewStamp();
        return true;
    }
    if (!m_map.emplace(std::move(name), values).second)
        return false;
    m_namesStamp = NewStamp();
    return true;
}

NutrientValues& FoodTable::AccessOrCreate(const wxString& name)
{
    const auto [entry, added] = m_map.try_emplace(name);
    if (added)
        m_namesStamp = NewStamp();
    return entry->second;
}

std::size_t FoodTable::Erase(const wxString& name)
{
    const std::size_t erased = m_map.erase(name);
    if (erased != 0)
        m_namesStamp = NewStamp();
    return erased;
}

void FoodTable::Clear()
{
    m_map.clear();
    m_namesStamp = NewStamp();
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
