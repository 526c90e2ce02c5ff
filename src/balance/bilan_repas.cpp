// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_repas.h"

#include "balance/balance_text.h"
#include "balance/bilan_printout.h"
#include "i18n/translation_dictionary.h"
#include "layout/per_mille.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "print/print_preview.h"
#include "print/print_title.h"
#include "ui/whole_text.h"
#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>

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

// The heading above the listing's columns, in French; BuildBalanceText spaces its
// translation to the columns.
const wchar_t* const kHeaderLine =
    L"Nom                         Glucide   Protides  Lipides   Qt\u00E9";

// The text view inside a multi-line text control.
GtkTextView* TextView(wxTextCtrl* text)
{
    GtkWidget* scrolled = text->GetHandle();
    GtkWidget* view = GTK_IS_BIN(scrolled) ? gtk_bin_get_child(GTK_BIN(scrolled)) : nullptr;
    return view && GTK_IS_TEXT_VIEW(view) ? GTK_TEXT_VIEW(view) : nullptr;
}

// Tab stops in pixels of the text's font. The toolkit takes them in tenths of a
// millimetre and turns them into pixels by the screen's physical size, which the
// letters do not follow: from one screen to another the names overran the first stop.
PangoTabArray* NewTabArray(const std::vector<int>& stops)
{
    PangoTabArray* tabs = pango_tab_array_new(static_cast<gint>(stops.size()), TRUE /*pixels*/);
    for (size_t i = 0; i < stops.size(); ++i)
        pango_tab_array_set_tab(tabs, static_cast<gint>(i), PANGO_TAB_LEFT, stops[i]);
    return tabs;
}

// The stops of every line of the text.
void SetTabStops(wxTextCtrl* text, const std::vector<int>& stops)
{
    GtkTextView* view = TextView(text);
    if (!view)
        return;
    PangoTabArray* tabs = NewTabArray(stops);
    gtk_text_view_set_tabs(view, tabs);
    pango_tab_array_free(tabs);
}

// Other stops for the lines from position `from` to the end.
void SetTabStopsFrom(wxTextCtrl* text, long from, const std::vector<int>& stops)
{
    GtkTextView* view = TextView(text);
    if (!view)
        return;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    const char* const name = "sapidora-group-block-tabs";
    GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), name);
    if (!tag)
        tag = gtk_text_buffer_create_tag(buffer, name, nullptr);
    PangoTabArray* tabs = NewTabArray(stops);
    g_object_set(tag, "tabs", tabs, nullptr);
    pango_tab_array_free(tabs);
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(buffer, &start, static_cast<gint>(from));
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_apply_tag(buffer, tag, &start, &end);
}

// How far right of the control's edge its text starts (the frame, the margin).
int TextLeftInset(wxTextCtrl* text)
{
    GtkTextView* view = TextView(text);
    if (!view)
        return 0;
    gint x = 0;
    gint y = 0;
    if (!gtk_widget_translate_coordinates(GTK_WIDGET(view), text->GetHandle(), 0, 0, &x, &y))
        x = 0;
    return x + gtk_text_view_get_left_margin(view);
}

// The view at its top-left corner: the first line whole, the lines from their start.
// Scrolling to a position instead scrolls as little as it can, once GTK has laid the
// text out, which may leave the first line half hidden.
void ShowFromTheTop(wxTextCtrl* text)
{
    GtkTextView* view = TextView(text);
    if (!view)
        return;
    for (GtkAdjustment* adjustment : {gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view)),
                                      gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view))})
    {
        if (adjustment)
            gtk_adjustment_set_value(adjustment, 0.0);
    }
}

// GTK scrolls an area too small for the insertion point's line (a window shown
// before its window manager gave it its size) and keeps that offset when the area
// grows, which leaves the first line half hidden or the lines' first letters cut.
// An offset of less than a line, which no one scrolls to on purpose, goes back to
// the corner whenever the view's size, extent or offset changes.
void KeepCornerWhole(GtkAdjustment* adjustment, gpointer data)
{
    GtkTextView* view = GTK_TEXT_VIEW(data);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    if (!buffer)
        return;
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(buffer, &start);
    gint y = 0;
    gint height = 0;
    gtk_text_view_get_line_yrange(view, &start, &y, &height);
    const double value = gtk_adjustment_get_value(adjustment);
    if (value > 0.0 && value < y + height)
        gtk_adjustment_set_value(adjustment, 0.0);
}

void KeepCornerWholeOnResize(wxTextCtrl* text)
{
    GtkTextView* view = TextView(text);
    if (!view)
        return;
    for (GtkAdjustment* adjustment : {gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view)),
                                      gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view))})
    {
        if (!adjustment)
            continue;
        // Disconnected when the view goes, whichever of the two outlives the other.
        g_signal_connect_object(adjustment, "changed", G_CALLBACK(KeepCornerWhole), view,
                                GConnectFlags(0));
        g_signal_connect_object(adjustment, "value-changed", G_CALLBACK(KeepCornerWhole), view,
                                GConnectFlags(0));
    }
}

int LabelTextWidth(const wxStaticText* label)
{
    return label->GetTextExtent(label->GetLabel()).x;
}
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
    m_headerLine =
        new wxStaticText(this, ids.headerLine, kHeaderLine, at, small, wxST_NO_AUTORESIZE);
    // Lines are not wrapped: a wrapped line loses its columns.
    m_text = new wxTextCtrl(this, ids.text, wxEmptyString, at, small,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_DONTWRAP);
    m_massLabel = new wxStaticText(this, ids.massLabel, "masse", at, small, wxST_NO_AUTORESIZE);
    m_totalsLabel = new wxStaticText(this, ids.totalsLabel, "xx", at, small, wxST_NO_AUTORESIZE);
    m_percentagesTitle = new wxStaticText(this, ids.percentagesTitle, "Pourcentages", at, small,
                                          wxST_NO_AUTORESIZE);
    m_percentagesLabel =
        new wxStaticText(this, ids.percentagesLabel, "yy", at, small, wxST_NO_AUTORESIZE);
    m_basisLabel = new wxStaticText(this, ids.basisLabel, "yy", at, small, wxST_NO_AUTORESIZE);

    // The tab stops follow the text (BuildBalanceText), in pixels of its font.
    wxTextAttr style = m_text->GetDefaultStyle();
    style.SetTextColour(*wxRED);
    m_text->SetDefaultStyle(style);
    m_text->AppendText("Titre");
    KeepCornerWholeOnResize(m_text);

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

namespace
{
// Every name of table, each after its length: two tables give the same text exactly
// when they have the same names.
std::string ListedNames(const FoodTable& table)
{
    std::string names;
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const std::string_view name = it.NameUtf8();
        const auto length = static_cast<std::uint32_t>(name.size());
        names.append(reinterpret_cast<const char*>(&length), sizeof length);
        names.append(name);
    }
    return names;
}
} // namespace

TextWidth BilanRepas::TextAreaWidth() const
{
    return [this](const wxString& s) { return m_text->GetTextExtent(s).x; };
}

void BilanRepas::BuildBalanceText()
{
    if (!m_text || !table)
        return;
    const int group = ChosenGroup();
    const wxString header = BalanceHeader(showsCatalogue, m_currentFileName);
    if (RefreshChangedFoods(group, header))
    {
        const FoodEntry totals = GroupSum(*table, group);
        m_totalsLabel->SetLabel(TotalsLabelText(totals));
        m_percentagesLabel->SetLabel(PercentagesLabelText(totals));
        return;
    }
    m_listed.table = nullptr;
    wxString text = BalanceListing(*table, group, header);
    const size_t blockStart = text.length();
    AppendGroupBalance(text);

    // The columns as wide as this text needs, the header line's words over them.
    const BalanceTabStops stops =
        ComputeBalanceTabStops(text, blockStart, m_text->GetCharWidth(),
                               TextAreaWidth());
    if (stops.listing != m_tabStops)
    {
        SetTabStops(m_text, stops.listing);
        m_tabStops = stops.listing;
    }
    PlaceHeaderLine();

    std::vector<ShownLine> listing = ShownLines(text, 0, blockStart);
    std::vector<ShownLine> block = ShownLines(text, blockStart, text.length());
    if (!m_shownListing.empty())
        ReplaceChangedLines(text, blockStart, listing, block, stops);
    else
    {
        // One append takes the default style (red) and is far quicker than a line at
        // a time.
        m_text->Clear();
        m_text->AppendText(text);
        if (stops.block != stops.listing)
            SetTabStopsFrom(m_text, static_cast<long>(blockStart), stops.block);
    }
    m_shownListing = std::move(listing);
    m_shownBlock = std::move(block);
    m_blockTabStops = stops.block;

    m_listed.table = table;
    m_listed.namesStamp = table->NamesStamp();
    m_listed.names = ListedNames(*table);
    m_listed.group = group;
    m_listed.header = header;
    m_listed.values.clear();
    m_listed.values.reserve(table->Size());
    std::size_t listedFoods = 0;
    for (auto it = table->begin(); it != table->end(); ++it)
    {
        m_listed.values.push_back(it.Values());
        listedFoods += IsListedFood(it.Values(), group) ? 1 : 0;
    }
    m_listed.firstFoodLine = m_shownListing.size() - std::min(listedFoods, m_shownListing.size());
    m_listed.widths = ColumnWidthCounts();
    CountColumnWidths(m_listed.widths, text, 0, blockStart, TextAreaWidth(), +1);
    m_text->SetInsertionPoint(1);
    // Appending scrolled to the end of the last line, which may be wider than the
    // area: back to the start of the lines and to the first line.
    ShowFromTheTop(m_text);

    const FoodEntry totals = GroupSum(*table, group);
    m_totalsLabel->SetLabel(TotalsLabelText(totals));
    m_percentagesLabel->SetLabel(PercentagesLabelText(totals));
}

namespace
{
size_t LengthOf(std::vector<ShownLine>::const_iterator first,
                std::vector<ShownLine>::const_iterator last)
{
    size_t length = 0;
    for (; first != last; ++first)
        length += first->length;
    return length;
}
} // namespace

void BilanRepas::ReplaceChangedLines(const wxString& text, size_t blockStart,
                                     const std::vector<ShownLine>& listing,
                                     const std::vector<ShownLine>& block,
                                     const BalanceTabStops& stops)
{
    // The block first: what changes after the listing leaves the listing's
    // positions as they are.
    const size_t shownBlockStart = LengthOf(m_shownListing.begin(), m_shownListing.end());
    if (block != m_shownBlock || stops.block != m_blockTabStops)
    {
        const long from = static_cast<long>(shownBlockStart);
        m_text->Replace(from, m_text->GetLastPosition(), text.substr(blockStart));
        if (stops.block != stops.listing)
            SetTabStopsFrom(m_text, from, stops.block);
    }
    const LineChange change = ChangedLines(m_shownListing, listing);
    if (change.removed == 0 && change.inserted == 0)
        return;
    const auto first = static_cast<std::ptrdiff_t>(change.first);
    const size_t from = LengthOf(listing.begin(), listing.begin() + first);
    const size_t removed = LengthOf(m_shownListing.begin() + first,
                                    m_shownListing.begin() + first +
                                        static_cast<std::ptrdiff_t>(change.removed));
    const size_t inserted =
        LengthOf(listing.begin() + first,
                 listing.begin() + first + static_cast<std::ptrdiff_t>(change.inserted));
    m_text->Replace(static_cast<long>(from), static_cast<long>(from + removed),
                    text.substr(from, inserted));
}

bool BilanRepas::RefreshChangedFoods(int group, const wxString& header)
{
    if (m_listed.table != table || m_shownListing.empty() || m_listed.group != group ||
        m_listed.header != header || m_listed.values.size() != table->Size())
        return false;
    // The editor gives the catalogue back as a copy, under a new stamp: the names are
    // then compared one by one.
    if (m_listed.namesStamp != table->NamesStamp())
    {
        if (ListedNames(*table) != m_listed.names)
            return false;
        m_listed.namesStamp = table->NamesStamp(); // the same names: no need to look again
    }
    // The foods whose values changed, and the line each is shown on.
    constexpr std::size_t kMostLines = 64;
    struct Changed
    {
        std::size_t line;
        std::size_t food;
    };
    std::vector<Changed> changed;
    std::size_t line = m_listed.firstFoodLine;
    auto it = table->begin();
    for (std::size_t food = 0; food < m_listed.values.size(); ++food, ++it)
    {
        const NutrientValues& now = it.Values();
        const NutrientValues& before = m_listed.values[food];
        const bool listed = IsListedFood(now, group);
        if (listed != IsListedFood(before, group))
            return false; // a line comes or goes
        if (!listed)
            continue;
        if (!(now == before))
        {
            if (changed.size() == kMostLines)
                return false;
            changed.push_back({line, food});
        }
        ++line;
    }
    if (line != m_shownListing.size())
        return false;

    const TextWidth width = TextAreaWidth();
    ColumnWidthCounts widths = m_listed.widths;
    std::vector<wxString> lines;
    for (const Changed& c : changed)
    {
        wxString before;
        AppendListingLine(before, *table, c.food, m_listed.values[c.food]);
        CountColumnWidths(widths, before, 0, before.length(), width, -1);
        wxString after;
        AppendListingLine(after, *table, c.food, table->Nth(c.food).Values());
        CountColumnWidths(widths, after, 0, after.length(), width, +1);
        lines.push_back(std::move(after));
    }
    wxString block;
    AppendGroupBalance(block);
    const BalanceTabStops stops = BalanceTabStopsFor(widths, block, m_text->GetCharWidth(), width);
    if (stops.listing != m_tabStops)
        return false; // every line moves: the whole text again

    // The block first, then the lines from the last: what changes after a line leaves
    // the positions before it as they are.
    const std::vector<ShownLine> blockLines = ShownLines(block, 0, block.length());
    if (blockLines != m_shownBlock || stops.block != m_blockTabStops)
    {
        const long from = static_cast<long>(LengthOf(m_shownListing.begin(), m_shownListing.end()));
        m_text->Replace(from, m_text->GetLastPosition(), block);
        if (stops.block != stops.listing)
            SetTabStopsFrom(m_text, from, stops.block);
    }
    std::vector<std::size_t> starts;
    std::size_t position = 0;
    std::size_t counted = 0;
    for (const Changed& c : changed)
    {
        for (; counted < c.line; ++counted)
            position += m_shownListing[counted].length;
        starts.push_back(position);
    }
    for (std::size_t i = changed.size(); i-- > 0;)
    {
        ShownLine& shown = m_shownListing[changed[i].line];
        const long from = static_cast<long>(starts[i]);
        m_text->Replace(from, from + static_cast<long>(shown.length), lines[i]);
        shown = ShownLines(lines[i], 0, lines[i].length()).front();
        m_listed.values[changed[i].food] = table->Nth(changed[i].food).Values();
    }
    m_listed.widths = std::move(widths);
    m_shownBlock = blockLines;
    m_blockTabStops = stops.block;
    m_text->SetInsertionPoint(1);
    ShowFromTheTop(m_text);
    return true;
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
    PlaceLabelsByTheirTexts();
}

void BilanRepas::PlaceHeaderLine()
{
    // The header line starts where the text does, whatever the window's width, and
    // its words (in the current language) stand over the text's columns.
    const int textLeft = m_text->GetPosition().x + TextLeftInset(m_text);
    const int available = GetClientSize().x - textLeft;
    m_headerLine->SetLabel(AlignedHeaderLine(
        T(kHeaderLine), m_tabStops, available,
        [this](const wxString& s) { return m_headerLine->GetTextExtent(s).x; }));
    // Wider than the window (columns wide enough for a large catalogue's totals), it
    // is cut at the edge like the text rather than wrapped onto a half-hidden line.
    m_headerLine->SetSize(textLeft, m_headerLine->GetPosition().y,
                          std::max(available, LabelTextWidth(m_headerLine)),
                          m_headerLine->GetSize().y);
}

void BilanRepas::PlaceLabelsByTheirTexts()
{
    const int clientWidth = GetClientSize().x;
    // The text area's right edge, which the labels keep to.
    const int right = PerMillePosition(clientWidth, 980);

    PlaceHeaderLine();

    // The two titles are as wide as the wider of their words in the current language,
    // and the totals and percentages take the rest of the line: at the default width
    // the numbers need nearly all of it.
    const int left = m_massLabel->GetPosition().x;
    const int titleWidth =
        std::max(LabelTextWidth(m_massLabel), LabelTextWidth(m_percentagesTitle)) + 1;
    const int valuesLeft = left + titleWidth + GetTextExtent(" ").x;
    const int valuesWidth = std::max(0, right - valuesLeft);
    for (wxStaticText* title : {m_massLabel, m_percentagesTitle})
        title->SetSize(left, title->GetPosition().y, titleWidth, title->GetSize().y);
    for (wxStaticText* values : {m_totalsLabel, m_percentagesLabel})
        values->SetSize(valuesLeft, values->GetPosition().y, valuesWidth, values->GetSize().y);
    const int basisLeft = m_basisLabel->GetPosition().x;
    m_basisLabel->SetSize(basisLeft, m_basisLabel->GetPosition().y,
                          std::max(0, right - basisLeft), m_basisLabel->GetSize().y);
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
    if (relabelRequested)
    {
        m_basisLabel->SetLabel(PercentBasisLabelText());
        RelabelGroupList();
    }
    // Texts in another language may need other widths: placed once they are all set.
    if (relayoutRequested || relabelRequested)
        PlaceControls();
    if (relabelRequested || refreshRequested)
    {
        if (relabelRequested)
            m_listed.table = nullptr; // other words in every line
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
    // The meal file names the meal; without one the title line calls it the meal balance.
    const wxString titleLine =
        PrintTitleLine(mealFileName ? *mealFileName : wxString(), m_currentFileName, wxDateTime::Today(),
                       showsCatalogue ? PrintedTable::Catalogue : PrintedTable::Meal);
    // "Liste 1" is shown; "Liste 2" is the one printed from the preview.
    ShowPrintPreview(this, new BilanPrintout("Liste 1", *table, group, titleLine),
                     new BilanPrintout("Liste 2", *table, group, titleLine), dialogData,
                     T("Aliments disponibles"));
}

void BilanRepas::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
