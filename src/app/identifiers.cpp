// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/identifiers.h"

#include <wx/utils.h>

// Members are initialised in declaration order, which is the order of allocation.
MainIdentifiers::MainIdentifiers()
    : quit(wxNewId()), print(wxNewId()), mealBalance(wxNewId()), availableFoods(wxNewId()),
      foodEditor(wxNewId()), unit(wxNewId()), percentageBasis(wxNewId()),
      disclaimer(wxNewId()), about(wxNewId()), help(wxNewId()), french(wxNewId()),
      english(wxNewId()), spanish(wxNewId()), toolBar(wxNewId()), open(wxNewId()),
      save(wxNewId()), saveAs(wxNewId()), aboutWindow(wxNewId()),
      mealBalanceWindow(wxNewId()), foodEditorWindow(wxNewId()), stepPanel(wxNewId()),
      stepBox(wxNewId()), plus(wxNewId()), minus(wxNewId()), choose(wxNewId()),
      modify(wxNewId()), purge(wxNewId()), adjust(wxNewId()), foodChooser(wxNewId()),
      energyField(wxNewId()), energyGauge(wxNewId()), unitLabel(wxNewId()),
      trianglePanel(wxNewId()), quantityField(wxNewId()), gramLabel(wxNewId()),
      remove(wxNewId()), restore(wxNewId()), recipeFood(wxNewId()), openMeal(wxNewId()),
      addMeal(wxNewId()), saveMeal(wxNewId()), saveMealAs(wxNewId())
{
}

const MainIdentifiers& MainIds()
{
    static const MainIdentifiers ids;
    return ids;
}

// Allocate them during static initialisation even if no event table asked first.
static const MainIdentifiers& s_allocateAtStart = MainIds();
