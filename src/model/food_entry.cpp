// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_entry.h"

#include <cstring>
#include <ostream>

namespace
{
// Equality by value first, so 0 and -0 count as equal though their bits differ; the byte
// comparison only decides for NaNs, which == calls unequal even to themselves.
bool SameFloat(float a, float b)
{
    if (a == b)
        return true;
    // NaNs from damaged files compare by their bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

bool operator==(const NutrientValues& a, const NutrientValues& b)
{
    // The group and the four numbers must match exactly, with no rounding tolerance.
    return a.group == b.group && SameFloat(a.carbohydrate, b.carbohydrate) &&
           SameFloat(a.protein, b.protein) && SameFloat(a.fat, b.fat) &&
           SameFloat(a.quantity, b.quantity);
}

void PrintTo(const NutrientValues& v, std::ostream* os)
{
    *os << "{group " << v.group << ", carbohydrate " << v.carbohydrate << ", protein "
        << v.protein << ", fat " << v.fat << ", quantity " << v.quantity << "}";
}

// m_values is not listed here, so it takes the defaults NutrientValues gives itself.
FoodEntry::FoodEntry() : m_name(L"Inconnu") {}

FoodEntry::FoodEntry(const wxString& name, const NutrientValues& values)
    : m_name(name), m_values(values)
{
}

// The group is the last parameter but the first member of the braces; swapping two of the floats
// would compile unnoticed.
FoodEntry::FoodEntry(const wxString& name, float carbohydrate, float protein, float fat,
                     float quantity, std::int32_t group)
    : m_name(name), m_values{group, carbohydrate, protein, fat, quantity}
{
}

bool operator==(const FoodEntry& a, const FoodEntry& b)
{
    return a.GetName() == b.GetName() && a.GetValues() == b.GetValues();
}

void PrintTo(const FoodEntry& e, std::ostream* os)
{
    *os << '"' << e.GetName().utf8_string() << "\" ";
    PrintTo(e.GetValues(), os);
}
