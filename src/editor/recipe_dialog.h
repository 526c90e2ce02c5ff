// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/recipe_food.h"

#include <wx/dialog.h>
#include <wx/string.h>

class FoodTable;
class wxButton;
class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

/// "Faire un aliment du repas...": asks, in the current language, the name, the group
/// and the finished weight of the dish the meal makes, and keeps the dialog open on a
/// refusal, which it tells. The caller adds Food() to the catalogue after wxID_OK.
class RecipeDialog : public wxDialog
{
public:
    /// meal and catalogue must outlive the dialog; it only reads them. catalogue is the
    /// program's (Catalogue()), which the catalogue's search follows.
    RecipeDialog(wxWindow* parent, const FoodTable& meal, const FoodTable& catalogue);

    /// What "OK" does: makes the food from the fields (MakeRecipeFood), or tells why not
    /// and puts the keyboard in the field to mend. True when the food was made.
    bool Accept();
    /// The food made by the last Accept() that succeeded.
    const FoodEntry& Food() const { return m_recipe.food; }

    // Read and filled by the tests.
    wxTextCtrl* NameField() const { return m_nameField; }
    wxChoice* GroupList() const { return m_groupList; }
    wxTextCtrl* WeightField() const { return m_weightField; }
    wxStaticText* WeightNote() const { return m_weightNote; }
    wxButton* OkButton() const { return m_okButton; }

private:
    void CreateControls();
    void OnNameTyped(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    const FoodTable& m_meal;
    const FoodTable& m_catalogue;
    /// The weight field as it was filled: the meal's weight, rounded to show.
    wxString m_mealWeightText;
    RecipeFood m_recipe;

    wxTextCtrl* m_nameField = nullptr;
    wxChoice* m_groupList = nullptr;
    wxTextCtrl* m_weightField = nullptr;
    wxStaticText* m_weightNote = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_CLASS(RecipeDialog);
};
