// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/food_entry.h"
#include "model/food_table.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The catalogue, the meal, the balance reference and the language are process-wide:
// every test starts from and leaves them as at process start.
class BalanceTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() { ResetProgramState(); }
};

std::vector<FoodEntry> Entries(const FoodTable& table)
{
    std::vector<FoodEntry> entries;
    for (const FoodEntry& e : table)
        entries.push_back(e);
    return entries;
}

FoodEntry BuiltIn(const wxString& name)
{
    return FoodEntry(name, 61.4f, 20.4f, 18.2f, 100.0f, 1);
}
} // namespace

TEST_F(BalanceTest, BuiltInEntry)
{
    EXPECT_EQ(BuiltInBalanceEntry(), BuiltIn(L"Equilibre"));
    EXPECT_EQ(BalanceReference(), FoodEntry());
}

TEST_F(BalanceTest, DefaultCatalogueHasTheBalanceAndThePureFoods)
{
    BuildDefaultCatalogue();
    const std::vector<FoodEntry> expected = {
        BuiltIn(L"Equilibre"),
        FoodEntry(L"glu", 10.0f, 0.0f, 0.0f, 100.0f, 1),
        FoodEntry(L"lip", 0.0f, 0.0f, 10.0f, 100.0f, 1),
        FoodEntry(L"pro", 0.0f, 10.0f, 0.0f, 100.0f, 1),
    };
    EXPECT_EQ(Entries(Catalogue()), expected);
}

TEST_F(BalanceTest, DefaultCatalogueKeepsFoodsAlreadyPresent)
{
    const FoodEntry glu(L"glu", 70.0f, 8.0f, 1.0f, 100.0f, 2);
    const FoodEntry zeste(L"Zeste", 16.0f, 1.5f, 0.3f, 100.0f, 4);
    Catalogue().Insert(glu);
    Catalogue().Insert(zeste);
    BuildDefaultCatalogue();
    const std::vector<FoodEntry> expected = {
        BuiltIn(L"Equilibre"),
        zeste,
        glu,
        FoodEntry(L"lip", 0.0f, 0.0f, 10.0f, 100.0f, 1),
        FoodEntry(L"pro", 0.0f, 10.0f, 0.0f, 100.0f, 1),
    };
    EXPECT_EQ(Entries(Catalogue()), expected);
}

// The reference is looked up under the translated "Equilibre" and added with the
// built-in values when the catalogue has no food of that name.
TEST_F(BalanceTest, UpdateBalanceReferenceUsesTheTranslatedName)
{
    const FoodEntry ownFrench(L"Equilibre", 55.0f, 15.0f, 30.0f, 100.0f, 3);
    const FoodEntry ownSpanish(L"Equilibrio", 50.0f, 20.0f, 30.0f, 100.0f, 6);
    const FoodEntry pain(L"pain", 50.0f, 8.0f, 1.0f, 100.0f, 2);
    struct Case
    {
        const char* name;
        Language language;
        std::vector<FoodEntry> catalogue;
        FoodEntry reference;
        std::vector<FoodEntry> after;
        const wchar_t* added; // the balance food the file did not hold
    };
    const Case cases[] = {
        {"French, empty catalogue", kFrench, {}, BuiltIn(L"Equilibre"),
         {BuiltIn(L"Equilibre")}, L"Equilibre"},
        {"French, the file's own Equilibre wins", kFrench, {ownFrench, pain}, ownFrench,
         {ownFrench, pain}, L""},
        {"English, Equilibre present but no Balance", kEnglish, {ownFrench},
         BuiltIn(L"Balance"), {BuiltIn(L"Balance"), ownFrench}, L"Balance"},
        {"Spanish, no Equilibrio", kSpanish, {pain}, BuiltIn(L"Equilibrio"),
         {BuiltIn(L"Equilibrio"), pain}, L"Equilibrio"},
        {"Spanish, the file's own Equilibrio wins", kSpanish, {ownSpanish}, ownSpanish,
         {ownSpanish}, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        SetCurrentLanguage(c.language);
        for (const FoodEntry& e : c.catalogue)
            Catalogue().Insert(e);
        const FoodEntry meal(L"Pomme", 12.0f, 0.3f, 0.2f, 150.0f, 4);
        Meal().Insert(meal);

        UpdateBalanceReference();
        EXPECT_EQ(BalanceReference(), c.reference);
        EXPECT_EQ(Entries(Catalogue()), c.after);
        EXPECT_EQ(Entries(Meal()), std::vector<FoodEntry>{meal});
        EXPECT_EQ(BalanceFoodAddedByReading(), c.added);
    }
}

// The balance food a reading added stays the program's until the user changes it, and
// the next reading starts afresh.
TEST_F(BalanceTest, TheAddedBalanceFoodBecomesTheUsersOnceChanged)
{
    Catalogue().Insert(FoodEntry(L"pain", 50.0f, 8.0f, 1.0f, 100.0f, 2));
    UpdateBalanceReference();
    TakeAsUsersFood(L"pain");
    EXPECT_EQ(BalanceFoodAddedByReading(), L"Equilibre");
    TakeAsUsersFood(L"Equilibre");
    EXPECT_EQ(BalanceFoodAddedByReading(), L"");

    Catalogue().Erase(L"Equilibre");
    UpdateBalanceReference();
    EXPECT_EQ(BalanceFoodAddedByReading(), L"Equilibre");
    UpdateBalanceReference(); // a file that holds it
    EXPECT_EQ(BalanceFoodAddedByReading(), L"");

    // The default catalogue, written when there is nothing to save, is written whole.
    Catalogue().Clear();
    UpdateBalanceReference();
    Catalogue().Clear();
    BuildDefaultCatalogue();
    EXPECT_EQ(BalanceFoodAddedByReading(), L"");
}

// The name is fixed when the file is read: a later change of language does not
// rename the reference, and the next read adds the balance under the new name.
TEST_F(BalanceTest, LaterLanguageChangeAddsASecondBalanceFood)
{
    UpdateBalanceReference();
    SetCurrentLanguage(kEnglish);
    EXPECT_EQ(BalanceReference().GetName(), wxString(L"Equilibre"));
    UpdateBalanceReference();
    EXPECT_EQ(BalanceReference(), BuiltIn(L"Balance"));
    const std::vector<FoodEntry> expected = {BuiltIn(L"Balance"), BuiltIn(L"Equilibre")};
    EXPECT_EQ(Entries(Catalogue()), expected);
}
