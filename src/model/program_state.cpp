// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/program_state.h"

#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"

// Overwrites the process-wide data and settings through the references their accessors return, so
// code holding one sees the reset value. Nothing is saved first: unsaved catalogue changes are
// dropped along with their flag.
void ResetProgramState()
{
    Catalogue().Clear();
    CatalogueHasUnsavedChanges() = false;
    // Assigned in place: the meal keeps its address.
    TheMealComposition().now = MealState();
    TheMealComposition().beforePurge.reset();
    BalanceReference() = FoodEntry();
    ForgetAddedBalanceFood();
    IncrementStep() = 5;
    EnergyUnit() = kUnitKJ;
    PercentageBasis() = kBasisEnergy;
    SetCurrentLanguage(kFrench);
}
