// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/balance.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

// Keeps the reference balance in step with the catalogue. After a reading, UpdateBalanceReference
// takes the values of the catalogue's own balance food or, lacking one, inserts the built-in entry
// and records its name. That record, empty for none, is what BalanceFoodAddedByReading returns,
// until TakeAsUsersFood or ForgetAddedBalanceFood clears it.
const FoodEntry& BuiltInBalanceEntry()
{
    static const FoodEntry entry(L"Equilibre", 61.4f, 20.4f, 18.2f, kCatalogueQuantity, 1);
    return entry;
}

FoodEntry& BalanceReference()
{
    static FoodEntry reference;
    return reference;
}

namespace
{
wxString& AddedBalanceFood()
{
    static wxString name;
    return name;
}
} // namespace

void BuildDefaultCatalogue()
{
    // The default catalogue's "Equilibre" is written with it.
    ForgetAddedBalanceFood();
    FoodTable& catalogue = Catalogue();
    catalogue.Insert(BuiltInBalanceEntry());
    catalogue.Insert(FoodEntry(L"glu", 10.0f, 0.0f, 0.0f, 100.0f, 1));
    catalogue.Insert(FoodEntry(L"pro", 0.0f, 10.0f, 0.0f, 100.0f, 1));
    catalogue.Insert(FoodEntry(L"lip", 0.0f, 0.0f, 10.0f, 100.0f, 1));
}

void UpdateBalanceReference()
{
    FoodEntry& reference = BalanceReference();
    reference = BuiltInBalanceEntry();
    // Must precede the lookup, which goes by the translated name.
    reference.SetName(T(L"Equilibre"));
    FoodTable& catalogue = Catalogue();
    ForgetAddedBalanceFood(); // the catalogue was just read afresh
    if (const NutrientValues* own = catalogue.Find(reference.GetName()))
    {
        // Only the values are taken over; the name is already the one found.
        reference.SetValues(*own);
    }
    else
    {
        catalogue.Insert(reference);
        AddedBalanceFood() = reference.GetName();
    }
}

const wxString& BalanceFoodAddedByReading()
{
    return AddedBalanceFood();
}

void TakeAsUsersFood(const wxString& name)
{
    if (name == AddedBalanceFood())
        ForgetAddedBalanceFood();
}

void ForgetAddedBalanceFood()
{
    AddedBalanceFood().clear();
}
