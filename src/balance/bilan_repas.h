// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balance/balance_text.h"
#include "model/nutrient_values.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class FoodTable;
class wxButton;
class wxCloseEvent;
class wxComboBox;
class wxCommandEvent;
class wxPaintEvent;
class wxPrintData;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

/// The meal balance window: lists the meal or the catalogue, one group or all, with
/// the group's totals and percentages. Created hidden at start-up; closing only
/// hides it. The main window sets the table and the request flags; the paint does
/// the work.
class BilanRepas : public wxFrame
{
public:
    /// currentFileName, the name of the main window's food file, must outlive the
    /// window; the catalogue listing's header names it.
    BilanRepas(wxWindow* parent, wxWindowID id, const wxString& currentFileName);
    ~BilanRepas() override;

    /// The main window's meal file name (empty while the meal has none), which the
    /// printed title line names; not owned, nullptr for none.
    const wxString* mealFileName = nullptr;
    /// The table listed (the meal or the catalogue); not owned.
    FoodTable* table = nullptr;
    bool showsCatalogue = false;
    /// The group code chosen in the group list, 0 to 7 (7: every group).
    int selectedGroup = kAllGroups;
    bool relabelRequested = true;
    bool refreshRequested = false;
    bool relayoutRequested = true;

    /// Rewrites the text area and the two value labels from the table and the
    /// group list, in one piece.
    void BuildBalanceText();
    /// Appends the group block to the text BuildBalanceText is about to show, so
    /// that the text area is written once.
    void AppendGroupBalance(wxString& text);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnGroupChange(wxCommandEvent& event);

    // Read by the print preview and the tests.
    wxComboBox* GroupList() const { return m_groupList; }
    wxButton* PrintButton() const { return m_print; }
    wxStaticText* HeaderLine() const { return m_headerLine; }
    wxTextCtrl* TextArea() const { return m_text; }
    wxStaticText* MassLabel() const { return m_massLabel; }
    wxStaticText* TotalsLabel() const { return m_totalsLabel; }
    wxStaticText* PercentagesTitle() const { return m_percentagesTitle; }
    wxStaticText* PercentagesLabel() const { return m_percentagesLabel; }
    wxStaticText* PercentBasisLabel() const { return m_basisLabel; }
    wxPrintData& PrintData() const { return *m_printData; }

private:
    /// Measures a text in the text area's font.
    TextWidth TextAreaWidth() const;
    /// The chosen group code; selects "all groups" first when nothing is selected.
    int ChosenGroup();
    void PlaceControls();
    /// Places what must show its whole text: the header line from the text's left
    /// edge, the two titles as wide as their words and the values after them.
    void PlaceLabelsByTheirTexts();
    void PlaceHeaderLine();
    void RelabelGroupList();
    /// Puts into the text area the lines of text (its group block from blockStart on)
    /// that differ from those it shows.
    void ReplaceChangedLines(const wxString& text, size_t blockStart,
                             const std::vector<ShownLine>& listing,
                             const std::vector<ShownLine>& block, const BalanceTabStops& stops);
    /// Rewrites only the lines of the foods whose values changed since the listing was
    /// built, and the group block; false, with nothing shown changed, when more changed
    /// than that (the names, the group, the header, which foods are listed, the
    /// listing's tab stops, or many foods).
    bool RefreshChangedFoods(int group, const wxString& header);

    const wxString& m_currentFileName;
    wxComboBox* m_groupList = nullptr;
    wxButton* m_print = nullptr;
    wxStaticText* m_headerLine = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxStaticText* m_massLabel = nullptr;
    wxStaticText* m_totalsLabel = nullptr;
    wxStaticText* m_percentagesTitle = nullptr;
    wxStaticText* m_percentagesLabel = nullptr;
    wxStaticText* m_basisLabel = nullptr;
    std::unique_ptr<wxPrintData> m_printData;
    std::vector<int> m_tabStops; // the listing's (the foods' lines), in pixels
    std::vector<int> m_blockTabStops; // the group block's
    // The lines the text area shows, to refresh only those that change: with a
    // large catalogue, giving the toolkit the whole text again costs seconds.
    std::vector<ShownLine> m_shownListing;
    std::vector<ShownLine> m_shownBlock;
    // What the listing shown was built from: a change of a few foods' values then
    // rewrites their lines alone, where building the listing of a large catalogue again
    // costs more than the rest of closing the editor.
    struct Listed
    {
        const FoodTable* table = nullptr; // nullptr: nothing to compare with
        std::uint64_t namesStamp = 0;
        std::string names; // each name's length, then its UTF-8: the same names after a copy
        int group = 0;
        wxString header;
        std::vector<NutrientValues> values; // every food's, in the table's order
        std::size_t firstFoodLine = 0;
        ColumnWidthCounts widths;
    };
    Listed m_listed;

    wxDECLARE_EVENT_TABLE();
};
