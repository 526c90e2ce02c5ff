// SPDX-License-Identifier: GPL-3.0-or-later
// The paint of the main window carries out what the handlers asked for: relabel,
// place the controls, bring enabled states, gauge and chooser up to date.
#include "app/command_table.h"
#include "app/identifiers.h"
#include "app/main_frame.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "editor/recipe_food.h"
#include "files/window_title.h"
#include "i18n/relabel_ui.h"
#include "i18n/translation_dictionary.h"
#include "layout/per_mille.h"
#include "model/composition.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "ui/accessible_name.h"
#include "ui/whole_text.h"
#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <climits>

namespace
{
// The widest text the energy field is meant to show whole: five digits, every energy
// up to the gauge's range in kJ, or a target for "Ajuste" typed with a decimal such
// as 612,5. Wider, the field would run into the triangle at the default size.
const wchar_t* const kWidestEnergyText = L"88888";
// The widest quantity a user types: 10,000 g, shown as the field writes it.
const wchar_t* const kWidestQuantityText = L"10000.0";

// A label beside a field: placed by the thousandths, or just after the field where the
// field was widened past them; one line high, level with the field's text.
void PlaceAfter(const wxWindow* field, const wxPoint& position, const wxSize& size,
                wxStaticText* label)
{
    const wxPoint p = PerMillePoint(position, label->GetParent());
    const wxSize s = PerMilleSize(size, label->GetParent());
    const wxRect f = field->GetRect();
    const int height = label->GetTextExtent(label->GetLabel()).y;
    label->SetSize(std::max(p.x, f.GetRight() + 3), f.y + (f.height - height) / 2,
                   std::max(s.x, WidthForOwnTexts(label)), height, wxSIZE_AUTO);
}
} // namespace

void MainFrame::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this); // tells the toolkit the area is painted; nothing is drawn
    if (relabelRequested)
        RelabelPass();
    // After the relabelling, which maps the title like every other text.
    ShowTitle();
    if (relayoutRequested)
        LayoutPass();
    else
        StatePass();
    if (m_mealBalance && m_mealBalance->IsShown())
    {
        m_mealBalance->Refresh(true);
        m_mealBalance->Update();
    }
    relayoutRequested = false;
    // The window shows first; what it does not need to show comes just after.
    if (!m_startUpFinishing)
    {
        m_startUpFinishing = true;
        CallAfter(&MainFrame::FinishStartUp);
    }
}

void MainFrame::OnSize(wxSizeEvent& /*event*/)
{
    relayoutRequested = true;
}

void MainFrame::ShowTitle()
{
    const wxString title = MainWindowTitle(m_currentFileName, CatalogueHasUnsavedChanges(), m_mealFileName,
                                           MealDiffersFromFile());
    if (GetTitle() != title)
        SetTitle(title);
}

void MainFrame::RelabelPass()
{
    const MainIdentifiers& ids = MainIds();
    const TranslationDictionary& dict = SharedDictionary();
    auto tr = [&dict](const wxString& french) { return Translate(dict, french); };

    RelabelWindowTree(this);

    wxMenuBar* bar = GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        bar->SetMenuLabel(i, TranslateShown(dict, bar->GetMenuLabel(i)));

    for (const MenuText& menu : MenuTable())
        for (const MenuItemText& item : menu.items)
            if (item.id && item.relabel == MenuRelabel::FromFrench)
                bar->SetLabel(ids.*item.id, MenuItemLabel(item, tr(item.french)));
    bar->SetLabel(ids.unit, tr(L"\u00E9nergie en ") + EnergyUnit());
    bar->SetLabel(ids.percentageBasis, tr("Pourcentage de ") + tr(PercentageBasis()));

    const Language language = CurrentLanguage();
    bar->Check(ids.french, language == kFrench);
    bar->Check(ids.english, language == kEnglish);
    bar->Check(ids.spanish, language == kSpanish);

    wxToolBar* tools = GetToolBar();
    tools->ToggleTool(ids.french, language == kFrench);
    tools->ToggleTool(ids.english, language == kEnglish);
    tools->ToggleTool(ids.spanish, language == kSpanish);

    for (const ToolText& tool : ToolTable())
        if (tool.id && tool.relabelHelp)
            tools->SetToolShortHelp(ids.*tool.id, tr(tool.relabelHelp));

    bar->Refresh();
    tools->Refresh(true);

    m_unitLabel->SetLabel(EnergyUnit());
    SetAccessibleName(m_quantityField, tr(L"Quantit\u00E9 en grammes"));
    if (m_mealBalance)
        m_mealBalance->relabelRequested = true;
    relabelRequested = false;
}

void MainFrame::LayoutPass()
{
    // Controls with texts are widened where the thousandths are too narrow for them
    // in the current font; the food chooser keeps its width, whatever the names.
    PlacePerMille(wxPoint(360, 50), wxSize(630, 850), this, m_triangle);
    PlacePerMilleWhole(wxPoint(295, 430), wxSize(55, 50), this, m_unitLabel);
    PlacePerMille(wxPoint(270, 490), wxSize(75, 490), this, m_energyGauge);
    PlacePerMille(wxPoint(10, 10), wxSize(250, 70), this, m_foodChooser);
    const wxString energy = wxString::Format("%4.0f", static_cast<double>(Energy(MealTotal())));
    PlacePerMilleAtLeast(wxPoint(270, 345), wxSize(75, 60), this, m_energyField,
                         std::max(WidthForText(m_energyField, energy),
                                  WidthForText(m_energyField, kWidestEnergyText)));
    m_energyField->Clear();
    m_energyField->WriteText(energy);
    // "-", the current food's quantity in grams, "+": one row.
    PlacePerMilleWhole(wxPoint(10, 115), wxSize(60, 70), this, m_minus);
    PlacePerMilleAtLeast(wxPoint(75, 115), wxSize(105, 70), this, m_quantityField,
                         WidthForText(m_quantityField, kWidestQuantityText));
    PlaceAfter(m_quantityField, wxPoint(185, 115), wxSize(15, 70), m_gramLabel);
    PlacePerMilleWhole(wxPoint(205, 115), wxSize(60, 70), this, m_plus);
    PlacePerMilleWhole(wxPoint(270, 40), wxSize(75, 70), this, m_choose);
    PlacePerMilleWhole(wxPoint(270, 115), wxSize(75, 70), this, m_modify);
    // "Retire" and "Rétablit" in the row of "Purge", which they complete.
    PlacePerMilleWhole(wxPoint(10, 190), wxSize(125, 70), this, m_remove);
    PlacePerMilleWhole(wxPoint(140, 190), wxSize(125, 70), this, m_restore);
    PlacePerMilleWhole(wxPoint(270, 190), wxSize(75, 70), this, m_purge);
    PlacePerMilleWhole(wxPoint(270, 265), wxSize(75, 70), this, m_adjust);
    PlacePerMille(wxPoint(10, 265), wxSize(260, 150), this, m_stepPanel);
    PlacePerMilleWhole(wxPoint(10, 10), wxSize(900, 900), m_stepPanel, m_stepBox);
}

void MainFrame::StatePass()
{
    const FoodTable& meal = Meal();
    // Each setter below makes the toolkit paint again even when nothing changes, so
    // a value is set only when it differs: an idle window then stays idle.
    const bool canAdjust = GaugeValue(Energy(GroupSum(meal, kAllGroups)), INT_MAX) > 0;
    if (m_adjust->IsThisEnabled() != canAdjust)
        m_adjust->Enable(canAdjust);
    if (m_purge->IsThisEnabled() == meal.Empty())
        m_purge->Enable(!meal.Empty());
    // A dish is made of what the meal lists.
    const bool canMakeRecipe = MealListsAFood(meal);
    wxMenuBar* bar = GetMenuBar();
    if (bar->IsEnabled(MainIds().recipeFood) != canMakeRecipe)
        bar->Enable(MainIds().recipeFood, canMakeRecipe);
    // The gauge shows full above its range.
    const int value = GaugeValue(Energy(MealTotal()), m_energyGauge->GetRange());
    if (m_energyGauge->GetValue() != value)
        m_energyGauge->SetValue(value);
    if (ChooserRefillDue())
        RefillAfterCatalogueChange();
}

bool MainFrame::ChooserRefillDue() const
{
    // While the editor is shown the main window is disabled: refill once it closes
    // rather than after each of its changes.
    return (m_chooserRefillRequested || (m_editor && m_editor->catalogueChanged)) &&
           !(m_editor && m_editor->IsShown());
}

void MainFrame::RefillAfterCatalogueChange()
{
    RefillFoodChooser();
    // The search follows the catalogue now, once for the change, not at the next key.
    CatalogueSearch();
    if (m_mealBalance)
        m_mealBalance->refreshRequested = true;
    m_chooserRefillRequested = false;
    if (m_editor)
        m_editor->catalogueChanged = false;
}
