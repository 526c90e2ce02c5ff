// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translation_dictionary.h"
#include "model/food_entry.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// Expected floats below were worked out by hand, one single-precision rounding per
// step, from the stored values 61.4f = 61.400001525878906, 20.4f = 20.399999618530273,
// 18.2f = 18.200000762939453. Decimals that are not round numbers are the exact
// values of the resulting floats.

namespace
{
const wchar_t* const kEnergyBasis = L"\u00E9nergie";

// The unit, the basis and the language are process-wide: every test starts from
// and leaves the start-up values.
class NutrientsTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() { ResetProgramState(); }
};

FoodEntry BalanceFood()
{
    return FoodEntry(L"Equilibre", 61.4f, 20.4f, 18.2f, 100.0f, 1);
}

void ExpectNumbers(const FoodEntry& e, float carbohydrate, float protein, float fat,
                   float quantity)
{
    EXPECT_EQ(e.GetCarbohydrate(), carbohydrate);
    EXPECT_EQ(e.GetProtein(), protein);
    EXPECT_EQ(e.GetFat(), fat);
    EXPECT_EQ(e.GetQuantity(), quantity);
}
} // namespace

TEST_F(NutrientsTest, DefaultEntryHasOnlyTheHundredthAndNoShares)
{
    const FoodEntry e;
    EXPECT_EQ(e.GetName(), wxString(L"Inconnu"));
    EXPECT_EQ(e.GetGroup(), 7);
    ExpectNumbers(e, 0.0f, 0.0f, 0.0f, 0.0f);

    struct Case
    {
        const char* name;
        const wchar_t* unit;
        const wchar_t* basis;
    };
    const Case cases[] = {
        {"kJ, energy", L"kJ", kEnergyBasis},
        {"kcal, energy", L"kcal", kEnergyBasis},
        {"kJ, mass", L"kJ", L"masse"},
        {"kcal, mass", L"kcal", L"masse"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnergyUnit() = c.unit;
        PercentageBasis() = c.basis;
        // 0 + 0.01 in double, rounded to single.
        EXPECT_EQ(TotalMass(e), 0.01f);
        EXPECT_EQ(Energy(e), 0.01f);
        EXPECT_EQ(CarbohydrateShare(e), 0.0f);
        EXPECT_EQ(ProteinShare(e), 0.0f);
        EXPECT_EQ(FatShare(e), 0.0f);
    }
}

// Energy: 4 * 61.4f = 245.60000610351562 and 4 * 20.4f = 81.59999847412109 are exact;
// their sum rounds to 327.20001220703125; 9 * 18.2f rounds to 163.8000030517578; the
// total rounds to exactly 491. kcal: 491 + 0.01 -> 491.010009765625 (= 491.01f).
// kJ: 491 * 4.18 = 2052.38 -> 2052.3798828125, + 0.01 -> 2052.389892578125
// (= 2052.39f; keeping double until the end would give 2052.39013671875 instead).
// Shares by energy: amount * 100 gives 6140, 2040 and 1820.0001220703125; times the
// factor (4, 4, 9 in kcal; 16.719999313354492, 16.719999313354492, 37.619998931884766
// in kJ), divided by the energy. Shares by mass: amount * 100 / 100.01000213623047.
TEST_F(NutrientsTest, BalanceFoodInBothUnitsAndBothBases)
{
    struct Case
    {
        const char* name;
        const wchar_t* unit;
        const wchar_t* basis;
        float energy;
        float carbohydrate;
        float protein;
        float fat;
    };
    const Case cases[] = {
        {"kcal, energy", L"kcal", kEnergyBasis, 491.01f, 50.01934814453125f,
         16.618804931640625f, 33.35980987548828f},
        {"kJ, energy", L"kJ", kEnergyBasis, 2052.39f, 50.02012252807617f,
         16.619062423706055f, 33.36033248901367f},
        {"kcal, mass", L"kcal", L"masse", 491.01f, 61.39385986328125f,
         20.397960662841797f, 18.19818115234375f},
        {"kJ, mass", L"kJ", L"masse", 2052.39f, 61.39385986328125f, 20.397960662841797f,
         18.19818115234375f},
        // Only the exact texts "kJ" and "masse" switch the arithmetic.
        {"unit kj in small letters counts as kcal", L"kj", kEnergyBasis, 491.01f,
         50.01934814453125f, 16.618804931640625f, 33.35980987548828f},
        {"basis Masse with a capital counts as energy", L"kcal", L"Masse", 491.01f,
         50.01934814453125f, 16.618804931640625f, 33.35980987548828f},
    };
    const FoodEntry e = BalanceFood();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnergyUnit() = c.unit;
        PercentageBasis() = c.basis;
        // 61.4f + 20.4f = 81.80000305175781, + 18.2f = 100 exactly, + 0.01.
        EXPECT_EQ(TotalMass(e), 100.01f);
        EXPECT_EQ(Energy(e), c.energy);
        EXPECT_EQ(CarbohydrateShare(e), c.carbohydrate);
        EXPECT_EQ(ProteinShare(e), c.protein);
        EXPECT_EQ(FatShare(e), c.fat);
    }
}

// The 0.01 added to the energy is in the current unit, so it weighs 4.18 times less
// in kJ; for a food the size of the balance entry the shares hardly move.
TEST_F(NutrientsTest, SwitchingTheUnitBarelyMovesEnergyShares)
{
    const FoodEntry e = BalanceFood();
    using Share = float (*)(const FoodEntry&);
    const Share shares[] = {&CarbohydrateShare, &ProteinShare, &FatShare};
    for (Share share : shares)
    {
        EnergyUnit() = L"kcal";
        const float kcal = share(e);
        EnergyUnit() = L"kJ";
        const float kj = share(e);
        EXPECT_LT(std::fabs(kj - kcal), 0.001f);
    }
}

// Energy: 4 * 10 = 40, + 0.01 -> 40.0099983215332 (= 40.01f); kJ: 40 * 4.18 rounds to
// 167.1999969482422, + 0.01 -> 167.20999145507812 (not 167.21f = 167.2100067138672).
// Shares: 1000 * 4 / 40.01f; 1000 * 16.719999313354492 rounds to 16720, / 167.209991;
// by mass 1000 / 10.010000228881836.
TEST_F(NutrientsTest, CarbohydrateOnly)
{
    struct Case
    {
        const char* name;
        const wchar_t* unit;
        const wchar_t* basis;
        float energy;
        float carbohydrate;
    };
    const Case cases[] = {
        {"kcal, energy", L"kcal", kEnergyBasis, 40.0099983215332f, 99.97501373291016f},
        {"kJ, energy", L"kJ", kEnergyBasis, 167.20999145507812f, 99.99402618408203f},
        {"kcal, mass", L"kcal", L"masse", 40.0099983215332f, 99.90010070800781f},
    };
    const FoodEntry e(L"glu", 10.0f, 0.0f, 0.0f, 100.0f, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnergyUnit() = c.unit;
        PercentageBasis() = c.basis;
        EXPECT_EQ(Energy(e), c.energy);
        EXPECT_EQ(CarbohydrateShare(e), c.carbohydrate);
        EXPECT_EQ(ProteinShare(e), 0.0f);
        EXPECT_EQ(FatShare(e), 0.0f);
    }
}

// From 100 g: a new quantity at or under 0.001 (NaN included) becomes 0.001f; the
// ratio 0.001f / 100 is 1.0000000656873453e-05 and the nutrients are multiplied by it.
TEST_F(NutrientsTest, SetQuantityRescalesAndFloorsAtOneMilligram)
{
    struct Case
    {
        const char* name;
        float q;
        float carbohydrate;
        float protein;
        float fat;
        float quantity;
    };
    const float floorCarbohydrate = 0.000614000076893717f;
    const float floorProtein = 0.00020400001085363328f;
    const float floorFat = 0.00018200001795776188f;
    const Case cases[] = {
        {"half", 50.0f, 30.700000762939453f, 10.199999809265137f, 9.100000381469727f,
         50.0f},
        {"zero", 0.0f, floorCarbohydrate, floorProtein, floorFat, 0.001f},
        {"half a milligram", 0.0005f, floorCarbohydrate, floorProtein, floorFat, 0.001f},
        {"negative", -3.0f, floorCarbohydrate, floorProtein, floorFat, 0.001f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), floorCarbohydrate, floorProtein,
         floorFat, 0.001f},
        // 0.001f is 0.0010000000474974513, above 0.001 in double: kept as it is.
        {"exactly 0.001f", 0.001f, floorCarbohydrate, floorProtein, floorFat, 0.001f},
        // 0.0011f / 100 rounds to 1.1000000085914508e-05; each nutrient times that.
        {"just above the floor", 0.0011f, 0.0006754000205546618f,
         0.0002243999915663153f, 0.00020020001102238894f, 0.0011f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodEntry e = BalanceFood();
        SetQuantity(e, c.q);
        ExpectNumbers(e, c.carbohydrate, c.protein, c.fat, c.quantity);
        EXPECT_EQ(e.GetName(), wxString(L"Equilibre"));
        EXPECT_EQ(e.GetGroup(), 1);
    }
}

// A quantity of 0 or less (or NaN) is replaced by 0.001 as divisor: 5 / 0.001f is
// exactly 5000.
TEST_F(NutrientsTest, SetQuantityFromNoQuantityDividesByOneMilligram)
{
    struct Case
    {
        const char* name;
        float carbohydrate;
        float quantity;
        float scaledCarbohydrate;
    };
    const Case cases[] = {
        {"zero nutrients stay zero", 0.0f, 0.0f, 0.0f},
        // 0.002f = 0.0020000000949949026; times 5000 rounds to 10.
        {"quantity 0", 0.002f, 0.0f, 10.0f},
        {"negative quantity", 0.002f, -2.0f, 10.0f},
        {"NaN quantity", 0.002f, std::numeric_limits<float>::quiet_NaN(), 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodEntry e(L"pain", c.carbohydrate, 0.0f, 0.0f, c.quantity, 2);
        SetQuantity(e, 5.0f);
        ExpectNumbers(e, c.scaledCarbohydrate, 0.0f, 0.0f, 5.0f);
    }
}

// Stepped down to nothing and back up: 5.001f / 0.001f = 5000.99951171875, applied
// to the nutrients left at 0.001 g.
TEST_F(NutrientsTest, SetQuantityScalesBackUpFromTheFloor)
{
    FoodEntry e = BalanceFood();
    SetQuantity(e, 0.0f);
    SetQuantity(e, 5.001f);
    ExpectNumbers(e, 3.0706140995025635f, 1.020203948020935f, 0.910181999206543f, 5.001f);
}

TEST_F(NutrientsTest, SumAndDifferenceKeepNameAndGroupOfTheSecond)
{
    const FoodEntry total(L"Total", 10.0f, 20.0f, 30.0f, 40.0f, 3);
    const FoodEntry food(L"Pomme", 1.0f, 2.0f, 3.0f, 4.0f, 5);

    const FoodEntry sum = Sum(total, food);
    EXPECT_EQ(sum.GetName(), wxString(L"Pomme"));
    EXPECT_EQ(sum.GetGroup(), 5);
    ExpectNumbers(sum, 11.0f, 22.0f, 33.0f, 44.0f);

    // The meal without the current food is named after the current food.
    const FoodEntry difference = Difference(total, food);
    EXPECT_EQ(difference.GetName(), wxString(L"Pomme"));
    EXPECT_EQ(difference.GetGroup(), 5);
    ExpectNumbers(difference, 9.0f, 18.0f, 27.0f, 36.0f);
}

TEST_F(NutrientsTest, GroupSumFiltersByGroupAndAddsInNameOrder)
{
    FoodTable table;
    table.Insert(FoodEntry(L"riz", 1.0f, 2.0f, 3.0f, 100.0f, 2));
    table.Insert(FoodEntry(L"pain", 10.0f, 20.0f, 30.0f, 100.0f, 2));
    table.Insert(FoodEntry(L"beurre", 0.0f, 1.0f, 80.0f, 100.0f, 3));
    table.Insert(FoodEntry(L"divers", 5.0f, 5.0f, 5.0f, 50.0f, 7));

    // 2^24 + 1 rounds back to 2^24 in single precision: added after "a1" and "a2"
    // the two ones survive, added first they would be lost.
    FoodTable ordered;
    ordered.Insert(FoodEntry(L"b", 16777216.0f, 0.0f, 0.0f, 0.0f, 1));
    ordered.Insert(FoodEntry(L"a1", 1.0f, 0.0f, 0.0f, 0.0f, 1));
    ordered.Insert(FoodEntry(L"a2", 1.0f, 0.0f, 0.0f, 0.0f, 1));

    const FoodTable empty;

    struct Case
    {
        const char* name;
        const FoodTable* table;
        int code;
        float carbohydrate;
        float protein;
        float fat;
        float quantity;
    };
    const Case cases[] = {
        {"7 adds every entry", &table, 7, 16.0f, 28.0f, 118.0f, 350.0f},
        {"2 adds only group 2", &table, 2, 11.0f, 22.0f, 33.0f, 200.0f},
        {"3 adds only group 3", &table, 3, 0.0f, 1.0f,
         80.0f, 100.0f},
        {"a group nobody has", &table, 5, 0.0f, 0.0f, 0.0f, 0.0f},
        {"empty table", &empty, 7, 0.0f, 0.0f, 0.0f, 0.0f},
        {"name order fixes the rounding", &ordered, 7, 16777218.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FoodEntry sum = GroupSum(*c.table, c.code);
        EXPECT_EQ(sum.GetName(), wxString(L"Inconnu"));
        EXPECT_EQ(sum.GetGroup(), 7);
        ExpectNumbers(sum, c.carbohydrate, c.protein, c.fat, c.quantity);
    }
}

TEST_F(NutrientsTest, GroupNamesFollowTheLanguageOfEachCall)
{
    struct Case
    {
        const char* name;
        Language language;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {"French",
         kFrench,
         {L"aliments protidiques", L"laitages", L"f\u00E9culents", L"corps gras",
          L"crudit\u00E9s", L"cuidit\u00E9s", L"sucres", L"Tous les groupes"}},
        {"English",
         kEnglish,
         {L"Meat & Meat alternative", L"Milk & milk products", L"Grain, bread & cereals",
          L"fat", L"fruits", L"vegetables", L"sugar", L"All groups"}},
        {"Spanish",
         kSpanish,
         {L"Alimentos proteicos", L"l\u00E1cteo", L"Cereales", L"Aceites y grasas",
          L"Fruta", L"Hortalizas y verduras", L"az\u00FAcar", L"Todos grupos"}},
        // Back to French: nothing is cached from the calls before.
        {"French again",
         kFrench,
         {L"aliments protidiques", L"laitages", L"f\u00E9culents", L"corps gras",
          L"crudit\u00E9s", L"cuidit\u00E9s", L"sucres", L"Tous les groupes"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(c.language);
        GroupNameMap names = GroupNames();
        ASSERT_EQ(names.size(), 8u);
        for (int code = 0; code < 8; ++code)
        {
            SCOPED_TRACE(code);
            EXPECT_EQ(GroupName(names, code), c.names[code]);
        }
    }
}

TEST_F(NutrientsTest, GroupNameOfAnUnknownCodeIsEmptyAndJoinsTheMap)
{
    GroupNameMap names = GroupNames();
    EXPECT_EQ(GroupName(names, 9), wxString());
    EXPECT_EQ(names.size(), 9u);
    ASSERT_EQ(names.count(9), 1u);
    EXPECT_EQ(names[9], wxString());
    EXPECT_EQ(GroupName(names, -1), wxString());
    EXPECT_EQ(names.size(), 10u);
}
