// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_repas.h"

#include "balance/balance_text.h"
#include "balance/bilan_printout.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "print/print_preview.h"
#include "ui/whole_text.h"
#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// The window's own control identifiers, made on first use so that the event table
// can name them during static initialisation.
struct BalanceIdentifiers
{
    int groupList = wxNewId();
    int print = wxNewId();
    int headerLine = wxNewId();
    int text = wxNewId();
    int massLabel = wxNewId();
    int totalsLabel = wxNewId();
    int percentagesTitle = wxNewId();
    int percentagesLabel = wxNewId();
    int basisLabel = wxNewId();
};

const BalanceIdentifiers& BalanceIds()
{
    static const BalanceIdentifiers ids;
    return ids;
}

// Tab stops of the text area, in tenths of a millimetre.
const int kTabStops[] = {300, 400, 500, 600, 700};
} // namespace

wxBEGIN_EVENT_TABLE(BilanRepas, wxFrame)
    EVT_PAINT(BilanRepas::OnPaint)
    EVT_SIZE(BilanRepas::OnSize)
    EVT_BUTTON(BalanceIds().print, BilanRepas::OnPrintPreview)
    EVT_CLOSE(BilanRepas::OnClose)
    EVT_COMBOBOX(BalanceIds().groupList, BilanRepas::OnGroupChange)
wxEND_EVENT_TABLE()

BilanRepas::BilanRepas(wxWindow* parent, wxWindowID id, const wxString& currentFileName)
    : wxFrame(parent, id, L"Bilan repas", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      table(&Meal()), m_currentFileName(currentFileName), m_printData(std::make_unique<wxPrintData>())
{
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x + r.width, r.y, 300, 350);

    const BalanceIdentifiers& ids = BalanceIds();
    const wxPoint at(10, 10);
    const wxSize small(10, 10);
    const wxString empty[] = {"Vide"};
    m_groupList = new wxComboBox(this, ids.groupList, wxEmptyString, at, wxSize(150, 40), 1,
                                 empty, wxCB_READONLY);
    m_print = new wxButton(this, ids.print, "Impression", at, small);
    m_headerLine = new wxStaticText(
        this, ids.headerLine,
        L"Nom                         Glucide   Protides  Lipides   Qt\u00E9", at, small,
        wxST_NO_AUTORESIZE);
    m_text = new wxTextCtrl(this, ids.text, wxEmptyString, at, small,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    m_massLabel = new wxStaticText(this, ids.massLabel, "masse", at, small, wxST_NO_AUTORESIZE);
    m_totalsLabel = new wxStaticText(this, ids.totalsLabel, "xx", at, small, wxST_NO_AUTORESIZE);
    m_percentagesTitle = new wxStaticText(this, ids.percentagesTitle, "Pourcentages", at, small,
                                          wxST_NO_AUTORESIZE);
    m_percentagesLabel =
        new wxStaticText(this, ids.percentagesLabel, "yy", at, small, wxST_NO_AUTORESIZE);
    m_basisLabel = new wxStaticText(this, ids.basisLabel, "yy", at, small, wxST_NO_AUTORESIZE);

    wxTextAttr style = m_text->GetDefaultStyle();
    wxArrayInt tabs;
    for (int stop : kTabStops)
        tabs.Add(stop);
    style.SetTabs(tabs);
    style.SetTextColour(*wxRED);
    m_text->SetDefaultStyle(style);
    m_text->AppendText("Titre");

    m_printData->SetPaperId(wxPAPER_A4);
}

BilanRepas::~BilanRepas()
{
    // A paint may still arrive while the children go.
    m_text = nullptr;
}

int BilanRepas::ChosenGroup()
{
    // Until the first relabel the list holds only its placeholder.
    if (m_groupList->GetCount() <= static_cast<unsigned>(kAllGroups))
        return selectedGroup >= 0 && selectedGroup <= kAllGroups ? selectedGroup : kAllGroups;
    if (m_groupList->GetSelection() == wxNOT_FOUND)
        m_groupList->SetSelection(kAllGroups);
    return m_groupList->GetSelection();
}

void BilanRepas::BuildBalanceText()
{
    if (!m_text || !table)
        return;
    const int group = ChosenGroup();
    wxString text =
        BalanceListing(*table, group, BalanceHeader(showsCatalogue, m_currentFileName));
    AppendGroupBalance(text);

    // One append takes the default style (red, tab stops) and is far quicker than
    // a line at a time.
    m_text->Clear();
    m_text->AppendText(text);
    m_text->SetInsertionPoint(1);

    const FoodEntry totals = GroupSum(*table, group);
    m_totalsLabel->SetLabel(TotalsLabelText(totals));
    m_percentagesLabel->SetLabel(PercentagesLabelText(totals));
}

void BilanRepas::AppendGroupBalance(wxString& text)
{
    text << GroupBalanceText(*table, ChosenGroup());
}

void BilanRepas::PlaceControls()
{
    PlacePerMille(wxPoint(20, 200), wxSize(960, 550), this, m_text);
    PlacePerMilleWhole(wxPoint(750, 30), wxSize(200, 70), this, m_print);
    PlacePerMille(wxPoint(40, 150), wxSize(960, 50), this, m_headerLine);
    PlacePerMilleWhole(wxPoint(20, 760), wxSize(300, 50), this, m_massLabel);
    PlacePerMille(wxPoint(370, 760), wxSize(600, 50), this, m_totalsLabel);
    PlacePerMilleWhole(wxPoint(20, 840), wxSize(300, 50), this, m_percentagesTitle);
    PlacePerMille(wxPoint(370, 840), wxSize(600, 50), this, m_percentagesLabel);
    PlacePerMilleWhole(wxPoint(300, 920), wxSize(500, 50), this, m_basisLabel);
    PlacePerMilleWhole(wxPoint(20, 30), wxSize(700, 70), this, m_groupList);
}

void BilanRepas::RelabelGroupList()
{
    GroupNameMap names = GroupNames();
    if (m_groupList->GetString(0) == "Vide" ||
        m_groupList->GetString(0) != T(GroupName(names, 0)))
    {
        m_groupList->Clear();
        for (int code = 0; code <= kAllGroups; ++code)
            m_groupList->Append(GroupName(names, code));
        m_groupList->SetSelection(selectedGroup);
    }
}

void BilanRepas::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this); // nothing is drawn; the controls show everything
    if (!m_text)
        return;
    if (relayoutRequested)
        PlaceControls();
    if (relabelRequested)
    {
        m_basisLabel->SetLabel(PercentBasisLabelText());
        RelabelGroupList();
        // Texts in another language may need other widths.
        PlaceControls();
        BuildBalanceText();
        refreshRequested = false;
    }
    else if (refreshRequested)
    {
        BuildBalanceText();
        refreshRequested = false;
    }
    const int selection = m_groupList->GetSelection();
    if (selection != wxNOT_FOUND && m_groupList->GetCount() > static_cast<unsigned>(kAllGroups))
        selectedGroup = selection;
    relayoutRequested = false;
    relabelRequested = false;
}

void BilanRepas::OnSize(wxSizeEvent& /*event*/)
{
    relayoutRequested = true;
}

void BilanRepas::OnGroupChange(wxCommandEvent& /*event*/)
{
    if (m_groupList->GetSelection() != wxNOT_FOUND)
        selectedGroup = m_groupList->GetSelection();
    BuildBalanceText();
    Refresh(true);
}

void BilanRepas::OnPrintPreview(wxCommandEvent& /*event*/)
{
    wxPrintDialogData dialogData(*m_printData);
    dialogData.SetMaxPage(3);
    dialogData.EnablePageNumbers(true);
    const int group = ChosenGroup();
    // "Liste 1" is shown; "Liste 2" is the one printed from the preview.
    ShowPrintPreview(this, new BilanPrintout("Liste 1", *table, group),
                     new BilanPrintout("Liste 2", *table, group), dialogData,
                     T("Aliments disponibles"));
}

void BilanRepas::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
