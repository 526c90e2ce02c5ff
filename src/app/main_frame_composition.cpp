// SPDX-License-Identifier: GPL-3.0-or-later
// Meal composition: choosing a food, stepping or typing its quantity, removing it,
// purging and bringing back a purged meal, adjusting. What each does to the meal is
// the core's (model/composition.h); the window shows the mode and moves the keyboard.
#include "app/main_frame.h"

#include "app/food_chooser_rows.h"
#include "balance/bilan_repas.h"
#include "i18n/translation_dictionary.h"
#include "model/adjust.h"
#include "model/composition.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "ui/message_box.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

void MainFrame::AskMealBalanceToRefresh()
{
    if (m_mealBalance && m_mealBalance->IsShown())
        m_mealBalance->refreshRequested = true;
}

void MainFrame::SetCompositionMode(bool choosing)
{
    EnterCompositionMode(TheMealComposition(),
                         choosing ? CompositionMode::Choosing : CompositionMode::Modifying);
    ShowComposition();
}

void MainFrame::ShowComposition()
{
    const MealComposition& composition = TheMealComposition();
    const bool choosing = composition.now.mode == CompositionMode::Choosing;
    const bool hasCurrent = HasCurrentFood(composition);
    m_choose->Enable(!choosing);
    // Only a food that is in the meal can be modified: after "Retire" there is none.
    m_modify->Enable(choosing && hasCurrent);
    m_foodChooser->Enable(choosing && !m_chooserAwaitsRows);
    m_plus->Enable(!choosing);
    m_minus->Enable(!choosing);
    m_stepBox->Enable(!choosing);
    m_quantityField->Enable(!choosing);
    m_remove->Enable(hasCurrent);
    m_restore->Enable(CanUndoPurge(composition));
    m_quantityField->ChangeValue(QuantityText(composition));
}

void MainFrame::OnFoodSelected(wxCommandEvent& /*event*/)
{
    const int selection = m_foodChooser->GetSelection();
    const wxString name =
        selection == wxNOT_FOUND ? wxString() : m_foodChooser->GetString(selection);
    if (!ChooseCurrentFood(TheMealComposition(), Catalogue(), name))
        return;
    ShowComposition();
    // The chooser is disabled now: the keyboard goes where the grams are typed. Not
    // at start-up, where the first food is chosen for the user.
    if (!m_building)
        FocusQuantityField();
}

void MainFrame::FocusQuantityField()
{
    m_quantityField->SetFocus();
    m_quantityField->SelectAll();
}

void MainFrame::FocusChooser()
{
    if (!m_foodChooser->IsEnabled())
        return; // its rows are still to come
    m_foodChooser->SetFocus();
    m_foodChooser->SelectAll();
}

void MainFrame::OnFoodTextEnter(wxCommandEvent& event)
{
    const wxString typed = m_foodChooser->GetValue();
    wxString text = typed;
    text.Trim(true);
    if (text.empty())
        return;
    // A name typed exactly as the catalogue writes it is that food, whatever its
    // capitals; then a name equal to it but for case, accents and punctuation;
    // otherwise the last name that begins with the capitalised text. The chooser lists
    // the catalogue in its order.
    const FoodTable& catalogue = Catalogue();
    wxString name;
    if (catalogue.Contains(typed))
        name = typed;
    else if (catalogue.Contains(text))
        name = text;
    else
    {
        text.MakeCapitalized();
        // A name equal to the text but for capitals, accents and punctuation comes
        // before the names it begins: the one written as capitalised, or the first.
        const std::vector<wxString> equal = CatalogueSearch().NamesEqualTo(text);
        if (!equal.empty())
            name = std::find(equal.begin(), equal.end(), text) != equal.end() ? text : equal.front();
        else
        {
            const auto last = catalogue.LastStartingWith(text);
            if (last != catalogue.end())
                name = last.Name();
            else
            {
                // No name begins with it ("dal" for "Lentil dal", "epin" for the accented
                // "Epinards"): the best of the names the list under the chooser shows, rather
                // than nothing at all.
                const FoodSearchResult found = CatalogueSearch().Find(text, 1);
                if (found.best.empty())
                    return;
                name = found.best.front();
            }
        }
    }
    const int row = FindSortedRow(m_foodChooser, name);
    if (row == wxNOT_FOUND)
        return;
    m_foodChooser->SetSelection(row);
    OnFoodSelected(event);
}

void MainFrame::ChooseMatchingFood(const wxString& name)
{
    // As a choice in the chooser's own list: the row selected, and its event.
    const int row = FindSortedRow(m_foodChooser, name);
    if (row == wxNOT_FOUND)
        return;
    m_foodChooser->SetSelection(row);
    wxCommandEvent event(wxEVT_COMBOBOX, m_foodChooser->GetId());
    event.SetEventObject(m_foodChooser);
    event.SetInt(row);
    event.SetString(name);
    m_foodChooser->HandleWindowEvent(event);
}

void MainFrame::OnStepChoice(wxCommandEvent& /*event*/)
{
    switch (m_stepBox->GetSelection())
    {
    case 1:
        IncrementStep() = 10;
        break;
    case 2:
        IncrementStep() = 50;
        break;
    default:
        IncrementStep() = 5;
        break;
    }
}

void MainFrame::StepQuantity(char sign)
{
    const float step = static_cast<float>(IncrementStep());
    if (!StepCurrentFood(TheMealComposition(), sign == '+' ? step : -step))
        return; // choosing mode
    ShowComposition();
    RepaintAfterMealChange();
}

void MainFrame::RepaintAfterMealChange()
{
    AskMealBalanceToRefresh();
    relayoutRequested = true;
    Refresh(true);
    Update();
}

void MainFrame::OnQuantityTextEnter(wxCommandEvent& /*event*/)
{
    MealComposition& composition = TheMealComposition();
    if (composition.now.mode != CompositionMode::Modifying)
        return;
    // The text the field wrote stands for the quantity as the meal holds it, which
    // it shows rounded: Enter on it keeps the quantity.
    const wxString typed = m_quantityField->GetValue();
    if (typed != QuantityText(composition))
    {
        const std::optional<float> grams = ParseTypedQuantity(typed);
        if (!grams)
        {
            ShowMessage(this, T(L"La quantit\u00E9 doit \u00EAtre un nombre de grammes de 0 "
                                L"\u00E0 10\u00A0000."));
            FocusQuantityField();
            return;
        }
        SetCurrentFoodQuantity(composition, *grams);
    }
    SetCompositionMode(true /*choosing*/);
    RepaintAfterMealChange();
    FocusChooser(); // ready for the next food's name
}

void MainFrame::OnPlus(wxCommandEvent& /*event*/)
{
    StepQuantity('+');
}

void MainFrame::OnMinus(wxCommandEvent& /*event*/)
{
    StepQuantity('-');
}

void MainFrame::OnChoose(wxCommandEvent& /*event*/)
{
    SetCompositionMode(true /*choosing*/);
}

void MainFrame::OnModify(wxCommandEvent& /*event*/)
{
    SetCompositionMode(false /*modifying*/);
    if (m_quantityField->IsEnabled())
        FocusQuantityField();
}

void MainFrame::OnPurge(wxCommandEvent& /*event*/)
{
    if (!PurgeMeal(TheMealComposition()))
        return;
    ShowComposition();
    RepaintAfterMealChange();
}

void MainFrame::OnRestore(wxCommandEvent& /*event*/)
{
    if (!UndoPurge(TheMealComposition()))
        return;
    ShowComposition();
    RepaintAfterMealChange();
}

void MainFrame::OnRemove(wxCommandEvent& /*event*/)
{
    if (!RemoveCurrentFood(TheMealComposition()))
        return;
    ShowComposition();
    RepaintAfterMealChange();
    // The button is disabled now, with no current food left: the keyboard goes where
    // the next food is chosen.
    FocusChooser();
}

void MainFrame::OnAdjust(wxCommandEvent& /*event*/)
{
    // A text that is not a number, or a target the meal cannot reach in finite
    // numbers, changes nothing.
    const std::optional<double> target = ParseUserNumber(m_energyField->GetLineText(0));
    if (!target || !AdjustMealToEnergy(*target))
        return;
    m_quantityField->ChangeValue(QuantityText(TheMealComposition()));
    AskMealBalanceToRefresh();
    Refresh(true);
}

void MainFrame::OnEnergyTextEnter(wxCommandEvent& event)
{
    OnAdjust(event);
}
