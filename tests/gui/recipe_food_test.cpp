// SPDX-License-Identifier: GPL-3.0-or-later
// A meal made into a food of the catalogue through "Faire un aliment du repas...", and
// the foods of a meal that the catalogue lacks: listed, counted, never the current food.
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "editor/recipe_dialog.h"
#include "expect_message.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Values per 100 g exact in binary at the meal's quantities: 500 g of potatoes hold
// 80 / 10 / 0, 250 g of milk 12 / 8 / 4; the meal 92 / 18 / 4 in 750 g.
FoodTable Ingredients()
{
    FoodTable foods;
    foods.Insert(FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100, 1));
    foods.Insert(FoodEntry("Pommes de terre", 16, 2, 0, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0, 0, 100, 4));
    return foods;
}

/// Answers the recipe dialog as a user fills it: checks what it proposes, types the
/// name (and the weight, when given) and presses "OK"; returns what "OK" gave.
class FillRecipe : public wxExpectModalBase<RecipeDialog, FillRecipe>
{
public:
    FillRecipe(const wxString& name, const wxString& weight, bool made)
        : m_name(name), m_weight(weight), m_made(made)
    {
    }

protected:
    int OnInvoked(RecipeDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), T("Faire un aliment du repas"));
        // Proposed: the meal's weight, and the group of the food it holds most of.
        EXPECT_EQ(dialog->WeightField()->GetValue(), "750");
        EXPECT_TRUE(dialog->WeightNote()->GetLabel().Contains("750 g"));
        EXPECT_EQ(dialog->GroupList()->GetSelection(), 2);
        EXPECT_EQ(dialog->GroupList()->GetString(2), T(L"f\u00E9culents"));
        EXPECT_FALSE(dialog->OkButton()->IsEnabled()); // no name yet
        dialog->NameField()->SetValue(m_name);         // as typed: the text event
        EXPECT_TRUE(dialog->OkButton()->IsEnabled());
        if (!m_weight.empty())
            dialog->WeightField()->SetValue(m_weight);
        const bool made = dialog->Accept();
        EXPECT_EQ(made, m_made);
        return made ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_name;
    wxString m_weight;
    bool m_made;
};
} // namespace

class RecipeFoodTest : public MainFrameTest
{
protected:
    void StartWithIngredients(const char* lang = "fr_FR.UTF-8")
    {
        ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), Ingredients()));
        Start(lang);
    }

    /// Gives a food its quantity as a user does: chosen, grams typed, Enter.
    void Compose(const wxString& name, const wxString& grams)
    {
        ChooseFood(name);
        Inside(m_frame).QuantityField()->ChangeValue(grams);
        Command(MainIds().quantityField, wxEVT_TEXT_ENTER);
    }

    bool RecipeCommandEnabled()
    {
        Paint();
        return m_frame->GetMenuBar()->IsEnabled(MainIds().recipeFood);
    }

    bool ChooserLists(const wxString& name)
    {
        const std::vector<wxString> items = ChooserItems(Inside(m_frame).FoodChooser());
        return std::find(items.begin(), items.end(), name) != items.end();
    }

    FicheEdition* OpenEditor()
    {
        FicheEdition* editor = m_frame->FoodEditor();
        Command(MainIds().foodEditor);
        EXPECT_TRUE(WaitFor("the editor to finish its work", [editor] {
            return !editor->refreshRequested && !editor->resetRequested;
        }));
        return editor;
    }

    /// Types a name into the editor's name field and presses Enter.
    void CallUp(FicheEdition* editor, const wxString& name)
    {
        wxTextCtrl* field = Inside(editor).NameField();
        field->ChangeValue(name);
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
        EXPECT_TRUE(
            WaitFor("the editor to refresh", [editor] { return !editor->refreshRequested; }));
    }

    void Click(wxButton* button)
    {
        ASSERT_TRUE(WaitFor("the button to be enabled", [button] { return button->IsEnabled(); }))
            << button->GetLabel().utf8_string();
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
};

// 500 g of potatoes and 250 g of milk baked down to 600 g: 92 × 100 / 600 = 15.33 g of
// carbohydrate, 3 g of protein, 0.67 g of fat in 100 g of the dish.
TEST_F(RecipeFoodTest, AMealBecomesAFoodInItsCookedWeight)
{
    StartWithIngredients();
    EXPECT_FALSE(RecipeCommandEnabled()); // the meal lists nothing yet
    Compose("Pommes de terre", "500");
    Compose("Lait", "250");
    EXPECT_TRUE(RecipeCommandEnabled());
    ASSERT_FALSE(CatalogueHasUnsavedChanges());

    wxTEST_DIALOG(Command(MainIds().recipeFood), FillRecipe("gratin", "600", true /*made*/));

    const NutrientValues* made = Catalogue().Find("Gratin"); // named as the editor names
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->carbohydrate, 15.3333f, 1e-4f);
    EXPECT_NEAR(made->protein, 3.0f, 1e-5f);
    EXPECT_NEAR(made->fat, 0.6667f, 1e-4f);
    EXPECT_EQ(made->quantity, 100.0f);
    EXPECT_EQ(made->group, 2);
    EXPECT_TRUE(CatalogueHasUnsavedChanges());
    EXPECT_TRUE(ChooserLists("Gratin")); // at once, before any paint
    // The meal stays as it was.
    EXPECT_EQ(Meal().Find("Pommes de terre")->quantity, 500.0f);
    EXPECT_EQ(Meal().Find("Lait")->quantity, 250.0f);

    // The editor shows it as any food, and deletes it as any food.
    FicheEdition* editor = OpenEditor();
    CallUp(editor, "Gratin");
    EXPECT_EQ(Inside(editor).NameField()->GetValue(), "Gratin");
    EXPECT_EQ(Inside(editor).CarbohydrateField()->GetValue(), "15.3");
    EXPECT_EQ(Inside(editor).ProteinField()->GetValue(), " 3.0");
    EXPECT_EQ(Inside(editor).FatField()->GetValue(), " 0.7");
    EXPECT_EQ(Inside(editor).GroupList()->GetSelection(), 2);
    Click(Inside(editor).DeleteButton());
    EXPECT_FALSE(Catalogue().Contains("Gratin"));
}

// A refused name or weight is told in the dialog, which stays open to mend it; a dialog
// given up adds nothing.
TEST_F(RecipeFoodTest, RefusalsAreToldAndAddNothing)
{
    StartWithIngredients();
    Compose("Pommes de terre", "500");
    Compose("Lait", "250");
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* weight;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"a name taken", L"lait", L"600", L"Impossible! existe d\u00E9j\u00E0!"},
        // The editor would call up "Lait" for it rather than add a food.
        {"a name equal to one taken but for accents", L"L\u00C0IT", L"600",
         L"Impossible! existe d\u00E9j\u00E0!"},
        // 92 + 18 + 4 g of nutrients cannot be in a dish of 100 g.
        {"a weight too small", L"Gratin", L"100",
         L"Un plat si l\u00E9ger contiendrait plus de 100 g de nutriments dans 100 g : "
         L"il doit peser au moins 114.0 g."},
        {"a weight that is no number", L"Gratin", L"six cents",
         L"Le poids du plat doit \u00EAtre un nombre de grammes au-dessus de 0."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxTEST_DIALOG(Command(MainIds().recipeFood), FillRecipe(c.typed, c.weight, false /*made*/),
                      ExpectMessage(c.message));
        EXPECT_EQ(Catalogue().Size(), Ingredients().Size() + 1); // and the balance food
        EXPECT_FALSE(Catalogue().Contains("Gratin"));
        EXPECT_FALSE(CatalogueHasUnsavedChanges());
    }
    // A purged meal lists nothing to make a dish of.
    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_FALSE(RecipeCommandEnabled());
}

// The current food deleted in the editor stays in the meal with its values: the meal
// balance lists it, the energy counts it, but it is the current food no more, so
// "Modifie" and "Retire" are off; "Purge" clears it and "Rétablit" brings it back.
TEST_F(RecipeFoodTest, AMealFoodTheCatalogueLacksIsListedButNeverCurrent)
{
    StartWithIngredients();
    Compose("Pommes de terre", "500");
    Compose("Pomme", "100");
    EXPECT_TRUE(Inside(m_frame).ModifyButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).RemoveButton()->IsEnabled());

    FicheEdition* editor = OpenEditor();
    CallUp(editor, "Pomme");
    Click(Inside(editor).DeleteButton());
    editor->Close();
    Paint();
    ASSERT_FALSE(Catalogue().Contains("Pomme"));
    EXPECT_FALSE(ChooserLists("Pomme"));
    EXPECT_TRUE(WaitFor("Modifie to be disabled",
                        [this] { return !Inside(m_frame).ModifyButton()->IsEnabled(); }));
    EXPECT_FALSE(Inside(m_frame).RemoveButton()->IsEnabled());
    EXPECT_FALSE(HasCurrentFood(TheMealComposition()));
    EXPECT_EQ(Meal().Find("Pomme")->quantity, 100.0f);
    EXPECT_EQ(Meal().Find("Pomme")->carbohydrate, 12.0f);
    const wxString energy = wxString::Format("%4.0f", static_cast<double>(Energy(GroupSum(Meal(), 7))));
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), energy);

    Command(MainIds().mealBalance);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    Paint();
    EXPECT_TRUE(WaitFor("the balance to list Pomme", [balance] {
        return balance->TextArea()->GetValue().Contains("\nPomme\t12.0\t");
    }))
        << balance->TextArea()->GetValue();

    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_TRUE(Meal().Empty());
    Command(MainIds().restore, wxEVT_BUTTON);
    EXPECT_EQ(Meal().Find("Pomme")->quantity, 100.0f);
    Paint();
    EXPECT_FALSE(Inside(m_frame).ModifyButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).RemoveButton()->IsEnabled());
}
