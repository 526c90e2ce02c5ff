// The paint of the main window carries out what the handlers asked for: relabel,
// place the controls, bring enabled states, gauge and chooser up to date.
#include "app/identifiers.h"
#include "app/main_frame.h"
#include "app/window_helpers.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "i18n/relabel_ui.h"
#include "i18n/translation_dictionary.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"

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

void MainFrame::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this); // tells the toolkit the area is painted; nothing is drawn
    if (relabelRequested)
        RelabelPass();
    if (relayoutRequested)
        LayoutPass();
    else
        StatePass();
    if (m_mealBalance->IsShown())
    {
        m_mealBalance->Refresh(true);
        m_mealBalance->Update();
    }
    relayoutRequested = false;
}

void MainFrame::OnSize(wxSizeEvent& /*event*/)
{
    relayoutRequested = true;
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

    bar->SetLabel(ids.saveAs, tr("Enregistrer sous..."));
    bar->SetLabel(ids.open, tr("Ouvrir"));
    bar->SetLabel(ids.save, tr("Enregistrer"));
    bar->SetLabel(ids.quit, tr("Quitter"));
    bar->SetLabel(ids.print, tr("Impression"));
    bar->SetLabel(ids.mealBalance, tr("Bilan repas"));
    bar->SetLabel(ids.availableFoods, tr("Aliments disponibles"));
    bar->SetLabel(ids.foodEditor, tr("Editeur d'aliments"));
    bar->SetLabel(ids.unit, tr(L"\u00E9nergie en ") + EnergyUnit());
    bar->SetLabel(ids.percentageBasis, tr("Pourcentage de ") + tr(PercentageBasis()));
    bar->SetLabel(ids.disclaimer, tr("Avertissement"));
    bar->SetLabel(ids.about, tr("A propos"));
    bar->SetLabel(ids.help, tr("Aide"));
    bar->SetLabel(ids.french, tr(L"Fran\u00E7ais"));
    bar->SetLabel(ids.english, tr("English"));

    const Language language = CurrentLanguage();
    bar->Check(ids.french, language == kFrench);
    bar->Check(ids.english, language == kEnglish);
    bar->Check(ids.spanish, language == kSpanish);

    wxToolBar* tools = GetToolBar();
    tools->ToggleTool(ids.french, language == kFrench);
    tools->ToggleTool(ids.english, language == kEnglish);
    tools->ToggleTool(ids.spanish, language == kSpanish);

    tools->SetToolShortHelp(ids.open, tr("Ouvrir"));
    tools->SetToolShortHelp(ids.save, tr("Sauve le fichier en cours"));
    tools->SetToolShortHelp(ids.print, tr("Impression"));
    tools->SetToolShortHelp(ids.mealBalance, tr("Bilan repas"));
    tools->SetToolShortHelp(ids.availableFoods, tr("Aliments disponibles"));
    tools->SetToolShortHelp(ids.help, tr("Aide"));
    tools->SetToolShortHelp(ids.quit, tr("Quitter"));

    bar->Refresh();
    tools->Refresh(true);

    m_unitLabel->SetLabel(EnergyUnit());
    m_mealBalance->relabelRequested = true;
    relabelRequested = false;
}

void MainFrame::LayoutPass()
{
    PlacePerMille(wxPoint(360, 50), wxSize(630, 850), this, m_triangle);
    PlacePerMille(wxPoint(295, 430), wxSize(55, 50), this, m_unitLabel);
    PlacePerMille(wxPoint(270, 490), wxSize(75, 490), this, m_energyGauge);
    PlacePerMille(wxPoint(10, 10), wxSize(250, 70), this, m_foodChooser);
    PlacePerMille(wxPoint(270, 345), wxSize(75, 60), this, m_energyField);
    m_energyField->Clear();
    m_energyField->WriteText(
        wxString::Format("%4.0f", static_cast<double>(Energy(MealTotal()))));
    PlacePerMille(wxPoint(10, 115), wxSize(125, 70), this, m_minus);
    PlacePerMille(wxPoint(140, 115), wxSize(125, 70), this, m_plus);
    PlacePerMille(wxPoint(270, 40), wxSize(75, 70), this, m_choose);
    PlacePerMille(wxPoint(270, 115), wxSize(75, 70), this, m_modify);
    PlacePerMille(wxPoint(270, 190), wxSize(75, 70), this, m_purge);
    PlacePerMille(wxPoint(270, 265), wxSize(75, 70), this, m_adjust);
    PlacePerMille(wxPoint(10, 190), wxSize(260, 150), this, m_stepPanel);
    PlacePerMille(wxPoint(10, 10), wxSize(900, 900), m_stepPanel, m_stepBox);
}

void MainFrame::StatePass()
{
    const FoodTable& meal = Meal();
    m_adjust->Enable(static_cast<int>(Energy(GroupSum(meal, 7))) > 0);
    m_purge->Enable(!meal.Empty());
    // The gauge shows full above its range.
    const int energy = static_cast<int>(Energy(MealTotal()));
    m_energyGauge->SetValue(std::max(0, std::min(energy, m_energyGauge->GetRange())));
    if (m_editor->catalogueChanged)
    {
        RefillFoodChooser();
        m_mealBalance->refreshRequested = true;
        m_editor->catalogueChanged = false;
    }
}
