// SPDX-License-Identifier: GPL-3.0-or-later
// Meal composition: choosing a food, stepping its quantity, purging and adjusting.
#include "app/main_frame.h"

#include "app/combo_list_mode.h"
#include "balance/bilan_repas.h"
#include "model/adjust.h"
#include "model/composition.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"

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
    m_choose->Enable(!choosing);
    m_modify->Enable(choosing && !Meal().Empty());
    m_foodChooser->Enable(choosing && !m_chooserAwaitsRows);
    MealAtSelection() = MealTotal();
    m_plus->Enable(!choosing);
    m_minus->Enable(!choosing);
    m_stepBox->Enable(!choosing);
}

void MainFrame::OnFoodSelected(wxCommandEvent& /*event*/)
{
    const int selection = m_foodChooser->GetSelection();
    const wxString name =
        selection == wxNOT_FOUND ? wxString() : m_foodChooser->GetString(selection);
    if (const NutrientValues* chosen = Catalogue().Find(name))
    {
        FoodEntry& current = CurrentFood();
        current = FoodEntry(name, *chosen);
        SetQuantity(current, 0.0f);

        FoodTable& meal = Meal();
        if (const NutrientValues* inMeal = meal.Find(name))
        {
            if (inMeal->quantity > 0.0f)
                current = FoodEntry(name, *inMeal);
        }
        else
        {
            meal.Insert(name, NutrientValues());
        }
        SetCompositionMode(false /*modifying*/);
    }
    MealWithoutCurrent() = Difference(MealAtSelection(), CurrentFood());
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
            if (last == catalogue.end())
                return;
            name = last.Name();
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
    if (m_modify->IsEnabled())
        return;
    FoodEntry& current = CurrentFood();
    const float step = static_cast<float>(IncrementStep());
    if (sign == '+')
        SetQuantity(current, current.GetQuantity() + step);
    else
        SetQuantity(current, current.GetQuantity() - step); // floors at 0.001 g
    MealTotal() = Sum(MealWithoutCurrent(), current);
    Meal().AccessOrCreate(current.GetName()) = current.GetValues();
    AskMealBalanceToRefresh();
    relayoutRequested = true;
    Refresh(true);
    Update();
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
}

void MainFrame::OnPurge(wxCommandEvent& /*event*/)
{
    Meal().Clear();
    CurrentFood() = FoodEntry();
    MealAtSelection() = FoodEntry();
    MealTotal() = FoodEntry();
    SetCompositionMode(true /*choosing*/);
    AskMealBalanceToRefresh();
    relayoutRequested = true;
    Refresh(true);
    Update();
}

void MainFrame::OnAdjust(wxCommandEvent& /*event*/)
{
    // A text that is not a number, or a target the meal cannot reach in finite
    // numbers, changes nothing.
    const std::optional<double> target = ParseUserNumber(m_energyField->GetLineText(0));
    if (!target || !AdjustMealToEnergy(*target))
        return;
    AskMealBalanceToRefresh();
    Refresh(true);
}

void MainFrame::OnEnergyTextEnter(wxCommandEvent& event)
{
    OnAdjust(event);
}
