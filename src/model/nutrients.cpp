// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/nutrients.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

// Computes the mass, energy and nutrient shares of foods, rescales and adds them up, and names
// their groups. The unit and the percentage basis are two process-wide texts read afresh on every
// calculation, so a change to either shows in the next result. The three share functions hand
// their factor to NutrientShare, which divides by Energy or TotalMass.
const wchar_t* const kUnitKJ = L"kJ";
const wchar_t* const kUnitKcal = L"kcal";
const wchar_t* const kBasisEnergy = L"\u00E9nergie";
const wchar_t* const kBasisMass = L"masse";

namespace
{
// kcal per gram, and the kJ per kcal the program has always used.
constexpr float kCarbohydrateFactor = 4.0f;
constexpr float kProteinFactor = 4.0f;
constexpr float kFatFactor = 9.0f;
constexpr double kKilojoulesPerKcal = 4.18;
constexpr float kMinimumQuantity = 0.001f;
// Added to every total mass and energy, so that the shares of a food without
// nutrients (a glass of water) divide by it rather than by zero and come to 0 %;
// the totals shown keep it, as they always have.
constexpr double kShareDivisorFloor = 0.01;

bool UnitIsKJ()
{
    return EnergyUnit() == kUnitKJ;
}

// Indexed by group code, so the order matters: the last entry, 7, is kAllGroups. The loop and the
// bounds check below run up to kAllGroups and rely on the table having an entry for each code.
const wchar_t* const kFrenchGroupNames[] = {
    L"aliments protidiques", L"laitages", L"f\u00E9culents", L"corps gras",
    L"crudit\u00E9s",        L"cuidit\u00E9s", L"sucres",     L"Tous les groupes",
};
} // namespace

wxString& EnergyUnit()
{
    static wxString unit = kUnitKJ;
    return unit;
}

wxString& PercentageBasis()
{
    static wxString basis = kBasisEnergy;
    return basis;
}

float TotalMass(const FoodEntry& e)
{
    const float s = e.GetCarbohydrate() + e.GetProtein() + e.GetFat();
    return static_cast<float>(static_cast<double>(s) + kShareDivisorFloor);
}

float Energy(const FoodEntry& e)
{
    // 10 g of carbohydrate, 5 g of protein and 2 g of fat give 40 + 20 + 18 = 78 kcal, or 326.04
    // kJ, before the floor is added.
    float energy = kCarbohydrateFactor * e.GetCarbohydrate() +
                   kProteinFactor * e.GetProtein() + kFatFactor * e.GetFat();
    if (UnitIsKJ())
        energy = static_cast<float>(static_cast<double>(energy) * kKilojoulesPerKcal);
    return static_cast<float>(static_cast<double>(energy) + kShareDivisorFloor);
}

float NutrientShare(const FoodEntry& e, float factor, float amount)
{
    float f = factor;
    // The factor has to be in the unit Energy answers in, or energy shares would be off by 4.18
    // times. For 10, 5 and 2 g, carbohydrate comes to about 51.3 % by energy and 58.8 % by mass,
    // where the factor plays no part.
    if (UnitIsKJ())
        f = static_cast<float>(static_cast<double>(factor) * kKilojoulesPerKcal);
    if (PercentageBasis() == kBasisMass)
        return (amount * 100.0f) / TotalMass(e);
    return ((amount * 100.0f) * f) / Energy(e);
}

float CarbohydrateShare(const FoodEntry& e)
{
    return NutrientShare(e, kCarbohydrateFactor, e.GetCarbohydrate());
}

float ProteinShare(const FoodEntry& e)
{
    return NutrientShare(e, kProteinFactor, e.GetProtein());
}

float FatShare(const FoodEntry& e)
{
    return NutrientShare(e, kFatFactor, e.GetFat());
}

void SetQuantity(FoodEntry& e, float q)
{
    // Compared in double against 0.001; the comparison is false for NaN too, which
    // therefore also becomes the floor.
    if (!(static_cast<double>(q) > 0.001))
        q = kMinimumQuantity;
    // A food without a quantity is scaled as if it were 0.001 g, which avoids a division by zero.
    // From 50 g to 100 g the ratio is 2, so 10 g of protein become 20 g.
    const float divisor = e.GetQuantity() > 0.0f ? e.GetQuantity() : kMinimumQuantity;
    const float ratio = q / divisor;
    e.SetCarbohydrate(e.GetCarbohydrate() * ratio);
    e.SetProtein(e.GetProtein() * ratio);
    e.SetFat(e.GetFat() * ratio);
    e.SetQuantityField(q);
}

FoodEntry Sum(const FoodEntry& a, const FoodEntry& b)
{
    FoodEntry result = b;
    result.SetCarbohydrate(result.GetCarbohydrate() + a.GetCarbohydrate());
    result.SetProtein(result.GetProtein() + a.GetProtein());
    result.SetFat(result.GetFat() + a.GetFat());
    result.SetQuantityField(result.GetQuantity() + a.GetQuantity());
    return result;
}

FoodEntry Difference(const FoodEntry& a, const FoodEntry& b)
{
    FoodEntry result = b;
    // Nothing is clamped: 2 g minus 5 g gives -3 g.
    result.SetCarbohydrate(a.GetCarbohydrate() - result.GetCarbohydrate());
    result.SetProtein(a.GetProtein() - result.GetProtein());
    result.SetFat(a.GetFat() - result.GetFat());
    result.SetQuantityField(a.GetQuantity() - result.GetQuantity());
    return result;
}

FoodEntry GroupSum(const FoodTable& table, std::int32_t code)
{
    FoodEntry result;
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        // A food whose own group is kAllGroups counts only in the total of all groups.
        if (code != v.group && code != kAllGroups)
            continue;
        result.SetCarbohydrate(result.GetCarbohydrate() + v.carbohydrate);
        result.SetProtein(result.GetProtein() + v.protein);
        result.SetFat(result.GetFat() + v.fat);
        result.SetQuantityField(result.GetQuantity() + v.quantity);
    }
    return result;
}

wxString FrenchGroupName(std::int32_t code)
{
    if (code < 0 || code > kAllGroups)
        return wxString();
    return kFrenchGroupNames[code];
}

GroupNameMap GroupNames()
{
    const TranslationDictionary& dict = SharedDictionary();
    GroupNameMap names;
    for (std::int32_t code = 0; code <= kAllGroups; ++code)
        names[code] = Translate(dict, kFrenchGroupNames[code]);
    return names;
}

wxString GroupName(GroupNameMap& names, std::int32_t code)
{
    // The lookup inserts a missing code, which is why the map cannot be const.
    return names[code];
}
