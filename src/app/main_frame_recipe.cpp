// SPDX-License-Identifier: GPL-3.0-or-later
// "Faire un aliment du repas...": the dialog asks and refuses (editor/recipe_dialog.h);
// the main window adds what it made to the catalogue.
#include "app/main_frame.h"

#include "editor/recipe_dialog.h"
#include "editor/recipe_food.h"
#include "model/food_table.h"

void MainFrame::OnMakeRecipeFood(wxCommandEvent& /*event*/)
{
    if (!MealListsAFood(Meal()))
        return; // the command is off
    RecipeDialog dialog(this, Meal(), Catalogue());
    if (dialog.ShowModal() != wxID_OK)
        return;
    Catalogue().Insert(dialog.Food());
    CatalogueHasUnsavedChanges() = true;
    // The chooser lists it now; the editor, hidden meanwhile, refreshes when shown.
    RefillAfterCatalogueChange();
    Refresh(true);
}
