// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recipe_dialog.h"

#include "i18n/translation_dictionary.h"
#include "model/adjust.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "ui/accessible_name.h"
#include "ui/message_box.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

wxIMPLEMENT_CLASS(RecipeDialog, wxDialog);

namespace
{
/// Grams as the weight field shows them: to a tenth, without a tenth of nothing
/// ("750", "137.5").
wxString GramsText(float grams)
{
    const double tenths = std::round(static_cast<double>(grams) * 10.0) / 10.0;
    return tenths == std::floor(tenths) ? wxString::FromCDouble(tenths, 0)
                                        : wxString::FromCDouble(tenths, 1);
}
} // namespace

RecipeDialog::RecipeDialog(wxWindow* parent, const FoodTable& meal, const FoodTable& catalogue)
    : wxDialog(parent, wxID_ANY, T("Faire un aliment du repas")), m_meal(meal), m_catalogue(catalogue)
{
    CreateControls();
}

void RecipeDialog::CreateControls()
{
    const int gap = FromDIP(8);
    auto* fields = new wxFlexGridSizer(2, gap, gap);
    fields->AddGrowableCol(1);
    auto labelled = [this, fields](const wxString& text, wxWindow* control) {
        fields->Add(new wxStaticText(this, wxID_ANY, text), wxSizerFlags().CentreVertical());
        fields->Add(control, wxSizerFlags().Expand());
        // A screen reader names a text field by its label only when told.
        SetAccessibleName(control, text);
    };

    m_nameField = new wxTextCtrl(this, wxID_ANY);
    m_nameField->SetMinSize(wxSize(m_nameField->GetTextExtent(wxString('M', 20)).x, -1));
    labelled(T("Nom du nouvel aliment"), m_nameField);

    // The editor's group list, in its order.
    m_groupList = new wxChoice(this, wxID_ANY);
    GroupNameMap names = GroupNames();
    for (std::int32_t code = 0; code <= 7; ++code)
        m_groupList->Append(GroupName(names, code));
    m_groupList->SetSelection(ProposedRecipeGroup(m_meal));
    labelled(T("Groupe"), m_groupList);

    m_mealWeightText = GramsText(MealWeight(m_meal));
    m_weightField = new wxTextCtrl(this, wxID_ANY, m_mealWeightText);
    labelled(T("Poids du plat fini, en grammes"), m_weightField);

    m_weightNote = new wxStaticText(
        this, wxID_ANY,
        wxString::Format(T(L"Les quantit\u00E9s du repas font %s g ; la cuisson change souvent ce poids."),
                         m_mealWeightText));

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, T("OK"));
    m_okButton->SetDefault();
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, T("Annule")));
    buttons->Realize();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, wxSizerFlags().Expand().Border(wxALL, gap));
    column->Add(m_weightNote, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, gap));
    column->Add(buttons, wxSizerFlags().Expand().Border(wxALL, gap));
    SetSizerAndFit(column);
    Centre(wxBOTH);

    m_okButton->Disable(); // until a name is typed
    m_nameField->Bind(wxEVT_TEXT, &RecipeDialog::OnNameTyped, this);
    m_okButton->Bind(wxEVT_BUTTON, &RecipeDialog::OnOk, this);
    m_nameField->SetFocus();
}

void RecipeDialog::OnNameTyped(wxCommandEvent& /*event*/)
{
    // A name of blanks alone is no name: "OK" waits for one.
    m_okButton->Enable(!wxString(m_nameField->GetValue()).Trim(true).Trim(false).empty());
}

void RecipeDialog::OnOk(wxCommandEvent& /*event*/)
{
    if (Accept())
        EndModal(wxID_OK);
}

bool RecipeDialog::Accept()
{
    // The field as filled stands for the meal's weight itself, which it shows rounded.
    const wxString typed = m_weightField->GetValue();
    double weight = static_cast<double>(MealWeight(m_meal));
    if (typed != m_mealWeightText)
        weight = ParseUserNumber(typed).value_or(std::numeric_limits<double>::quiet_NaN());
    const int group = m_groupList->GetSelection();
    const wxString name = m_nameField->GetValue();
    m_recipe = MakeRecipeFood(m_meal, m_catalogue, name,
                              group == wxNOT_FOUND ? ProposedRecipeGroup(m_meal) : group, weight);
    // The editor calls up the food a name equals but for case, accents and punctuation
    // rather than add another beside it: such a name is taken here too. The catalogue's
    // search follows the program's catalogue, which the dialog is given.
    if (m_recipe.refusal == RecipeRefusal::None && !FoodCalledUpBy(m_catalogue, CatalogueSearch(), name).empty())
    {
        m_recipe = RecipeFood();
        m_recipe.refusal = RecipeRefusal::Name;
        m_recipe.nameCheck.refusal = FoodNameRefusal::Taken;
    }
    if (m_recipe.refusal == RecipeRefusal::None)
        return true;
    ShowMessage(this, RecipeRefusalMessage(m_recipe));
    wxTextCtrl* mend = m_recipe.refusal == RecipeRefusal::Name ? m_nameField : m_weightField;
    mend->SetFocus();
    mend->SelectAll();
    return false;
}
