// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_printout.h"

#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "main_frame_fixture.h"
#include "model/food_table.h"
#include "model/program_state.h"
#include "print/base_printout.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>

#include <algorithm>

namespace
{
constexpr int kPageWidth = 700;

// The page font's character height on a memory DC at scale 1.
int PageCharHeight()
{
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL));
    return dc.GetCharHeight();
}

// A DC height that gives the printout exactly `lines` lines per page at scale 1:
// trunc(H / (c + 0.01)) + 1 = lines.
int HeightForLines(int lines)
{
    const int c = PageCharHeight();
    return (lines - 1) * c + c / 2;
}

// What the framework tells a printout before printing, at one pixel per point.
void Prepare(wxPrintout& printout, wxDC& dc)
{
    const wxSize size = dc.GetSize();
    printout.SetDC(&dc);
    printout.SetPageSizePixels(size.x, size.y);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(size));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.OnPreparePrinting();
    ASSERT_TRUE(printout.OnBeginDocument(1, 1));
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

struct Cell
{
    int column;
    int row;
    const wchar_t* text;
};

// A page as the printout should draw it: white, framed with the default pen, the
// texts at their cells in the 10-point italic page font.
wxImage ExpectedPage(int height, const std::vector<Cell>& cells)
{
    wxBitmap bitmap(kPageWidth, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawRectangle(0, 0, kPageWidth, height);
        for (const Cell& c : cells)
            BasePrintout::DrawTextAtCell(dc, c.text, c.column, c.row);
    }
    return bitmap.ConvertToImage();
}

const std::vector<Cell> kHeader = {
    {2, 2, L"nom"}, {17, 2, L"Glu"}, {22, 2, L"Pro"}, {27, 2, L"Lip"}, {32, 2, L"Qt\u00E9"},
};
} // namespace

class BilanPrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Foods "Aliment 01".. in name order, group 2, i g of carbohydrate each.
    static void FillNumberedFoods(FoodTable& table, int count)
    {
        for (int i = 1; i <= count; ++i)
            table.Insert(wxString::Format("Aliment %02d", i),
                         NutrientValues{2, static_cast<float>(i), 2.0f, 0.5f, 100.0f});
    }

    // Prints one page of printout on a fresh memory DC of the given height.
    static wxImage PrintPage(BilanPrintout& printout, int height, int page, bool* printed)
    {
        wxBitmap bitmap(kPageWidth, height, 24);
        {
            wxMemoryDC dc(bitmap);
            Prepare(printout, dc);
            *printed = printout.OnPrintPage(page);
            printout.OnEndDocument();
            printout.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }
};

// On a DC with L = 20 lines a page holds 2 (L - 10) = 20 foods.
TEST_F(BilanPrintoutTest, PageCountFollowsTheDc)
{
    const int lines = 20;
    const int height = HeightForLines(lines);
    struct Case
    {
        int foods;
        int pages;
    };
    for (const Case& c : {Case{0, 1}, Case{20, 1}, Case{21, 2}, Case{41, 3}})
    {
        SCOPED_TRACE(c.foods);
        FoodTable table;
        FillNumberedFoods(table, c.foods);
        BilanPrintout printout("Liste 1", table, 7);
        EXPECT_EQ(printout.StoredPageCount(), 1);

        wxBitmap bitmap(kPageWidth, height, 24);
        wxMemoryDC dc(bitmap);
        Prepare(printout, dc);
        EXPECT_EQ(printout.LinesPerPage(), lines);
        EXPECT_EQ(printout.StoredPageCount(), c.pages);
        int minPage = 0;
        int maxPage = 0;
        int selFrom = 4;
        int selTo = 5;
        printout.GetPageInfo(&minPage, &maxPage, &selFrom, &selTo);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, c.pages);
        EXPECT_EQ(selFrom, 4);
        EXPECT_EQ(selTo, 5);
        EXPECT_FALSE(printout.HasPage(0));
        EXPECT_TRUE(printout.HasPage(c.pages));
        EXPECT_FALSE(printout.HasPage(c.pages + 1));
        printout.SetDC(nullptr);
    }
}

// 21 foods: page 2 holds the 21st food alone at the top of the left column, and the
// summary under it; page 1 has no summary. An empty table prints the header and the
// summary from row 3.
TEST_F(BilanPrintoutTest, PagesAsDrawn)
{
    const int height = HeightForLines(20);
    FoodTable table;
    FillNumberedFoods(table, 21);
    table.Insert(L"Pain complet au levain naturel", NutrientValues{3, 0.0f, 0.0f, 0.0f, 0.1f});
    BilanPrintout printout("Liste 1", table, 7);
    bool printed = false;

    std::vector<Cell> page2 = {{2, 0, L"PAGE 2"}};
    page2.insert(page2.end(), kHeader.begin(), kHeader.end());
    const std::vector<Cell> food21 = {
        {2, 3, L"Aliment 21"}, {17, 3, L"21.0"}, {22, 3, L" 2.0"}, {27, 3, L" 0.5"},
        {32, 3, L"100.0"},
        // 231 g, 42 g, 10.5 g: 1186.5 kcal = 4959.6 kJ. The food at 0.1 g adds nothing.
        {17, 4, L"Bilan repas pour le groupe Tous les groupes"},
        {17, 5, L"231.0   42.0   10.5   2100.1 gr"},
        {17, 6, L"Pourcentage de \u00E9nergie"},
        {17, 7, L"77.9   14.2   8.0   4959.6 kJ"},
    };
    page2.insert(page2.end(), food21.begin(), food21.end());
    EXPECT_TRUE(SameImage(PrintPage(printout, height, 2, &printed), ExpectedPage(height, page2)));
    EXPECT_TRUE(printed);

    // Page 1: the first 20 foods, no summary; the last food of the right column sits at
    // row L - 8 = 12.
    std::vector<Cell> page1 = {{2, 0, L"PAGE 1"}};
    page1.insert(page1.end(), kHeader.begin(), kHeader.end());
    std::vector<wxString> names; // keeps the texts alive
    names.reserve(40);
    for (int i = 1; i <= 20; ++i)
    {
        const int offset = i <= 10 ? 0 : 35;
        const int row = 3 + (i - 1) % 10;
        names.push_back(wxString::Format("Aliment %02d", i));
        page1.push_back({offset + 2, row, names.back().wc_str()});
        names.push_back(wxString::Format("%4.1f", static_cast<double>(i)));
        page1.push_back({offset + 17, row, names.back().wc_str()});
        page1.push_back({offset + 22, row, L" 2.0"});
        page1.push_back({offset + 27, row, L" 0.5"});
        page1.push_back({offset + 32, row, L"100.0"});
    }
    EXPECT_TRUE(SameImage(PrintPage(printout, height, 1, &printed), ExpectedPage(height, page1)));

    // Names are cut to 20 characters on paper.
    FoodTable longName;
    longName.Insert(L"Pain complet au levain naturel", NutrientValues{3, 1.0f, 0.0f, 0.0f, 2.5f});
    BilanPrintout cut("Liste 1", longName, 3);
    std::vector<Cell> cutPage = {{2, 0, L"PAGE 1"}};
    cutPage.insert(cutPage.end(), kHeader.begin(), kHeader.end());
    const std::vector<Cell> cutCells = {
        {2, 3, L"Pain complet au leva"}, {17, 3, L" 1.0"}, {22, 3, L" 0.0"},
        {27, 3, L" 0.0"}, {32, 3, L" 2.5"},
        {17, 4, L"Bilan repas pour le groupe corps gras"},
        {17, 5, L" 1.0    0.0    0.0    2.5 gr"},
        {17, 6, L"Pourcentage de \u00E9nergie"},
        {17, 7, L"99.9   0.0   0.0   16.7 kJ"},
    };
    cutPage.insert(cutPage.end(), cutCells.begin(), cutCells.end());
    EXPECT_TRUE(SameImage(PrintPage(cut, height, 1, &printed), ExpectedPage(height, cutPage)));

    FoodTable empty;
    BilanPrintout emptyPrintout("Liste 1", empty, 7);
    std::vector<Cell> emptyPage = {{2, 0, L"PAGE 1"}};
    emptyPage.insert(emptyPage.end(), kHeader.begin(), kHeader.end());
    const std::vector<Cell> summary = {
        {17, 3, L"Bilan repas pour le groupe Tous les groupes"},
        {17, 4, L" 0.0    0.0    0.0    0.0 gr"},
        {17, 5, L"Pourcentage de \u00E9nergie"},
        {17, 6, L"0.0   0.0   0.0   0.0 kJ"},
    };
    emptyPage.insert(emptyPage.end(), summary.begin(), summary.end());
    EXPECT_TRUE(
        SameImage(PrintPage(emptyPrintout, height, 1, &printed), ExpectedPage(height, emptyPage)));
}

// A DC too small for a food row (L <= 10) and no DC at all: no division by zero, no
// endless page: one page with the header and the summary, or nothing without a DC.
TEST_F(BilanPrintoutTest, TinyPagesAndNoDc)
{
    FoodTable table;
    FillNumberedFoods(table, 5);
    for (int lines : {10, 5, 1})
    {
        SCOPED_TRACE(lines);
        const int height = std::max(1, HeightForLines(lines));
        BilanPrintout printout("Liste 1", table, 7);
        bool printed = false;
        std::vector<Cell> page = {{2, 0, L"PAGE 1"}};
        page.insert(page.end(), kHeader.begin(), kHeader.end());
        const std::vector<Cell> summary = {
            {17, 3, L"Bilan repas pour le groupe Tous les groupes"},
            {17, 4, L"15.0   10.0    2.5   500.0 gr"},
            {17, 5, L"Pourcentage de \u00E9nergie"},
            // 15 g, 10 g, 2.5 g: 122.5 kcal = 512.05 kJ.
            {17, 6, L"49.0   32.7   18.4   512.1 kJ"},
        };
        page.insert(page.end(), summary.begin(), summary.end());
        const wxImage image = PrintPage(printout, height, 1, &printed);
        EXPECT_TRUE(printed);
        EXPECT_TRUE(SameImage(image, ExpectedPage(height, page)));
        EXPECT_EQ(printout.StoredPageCount(), 1);
        EXPECT_FALSE(printout.HasPage(2));
    }

    BilanPrintout noDc("Liste 1", table, 7);
    noDc.OnPreparePrinting();
    EXPECT_EQ(noDc.LinesPerPage(), 1);
    EXPECT_EQ(noDc.StoredPageCount(), 1);
    EXPECT_TRUE(noDc.HasPage(1));
    EXPECT_FALSE(noDc.OnPrintPage(1));
}

// "Impression" opens the framework's preview of the listing, titled in the current
// language, over the balance window; it renders its first page at once even for a
// large catalogue.
TEST_F(MainFrameTest, ImpressionOpensThePreview)
{
    Start("en_US.UTF-8");
    FoodTable& catalogue = Catalogue();
    for (int i = 0; i < 10000; ++i)
        catalogue.Insert(wxString::Format("Food %05d", i), NutrientValues{i % 7, 1, 2, 3, 100});
    Command(MainIds().availableFoods);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    Paint();
    ASSERT_TRUE(WaitFor([balance] { return !balance->refreshRequested; }));

    wxCommandEvent click(wxEVT_BUTTON, balance->PrintButton()->GetId());
    click.SetEventObject(balance->PrintButton());
    balance->PrintButton()->ProcessWindowEvent(click);

    wxPreviewFrame* frame = nullptr;
    for (wxWindow* child : balance->GetChildren())
    {
        if (auto* p = dynamic_cast<wxPreviewFrame*>(child))
            frame = p;
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Available foods");
    EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(balance->PrintData().GetPaperId(), wxPAPER_A4);

    wxPrintPreviewBase* preview = nullptr;
    for (wxWindow* child : frame->GetChildren())
    {
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            preview = bar->GetPrintPreview();
    }
    ASSERT_NE(preview, nullptr);
    YieldFor(50);
    EXPECT_TRUE(preview->RenderPage(1));
    // Some 150 foods a page on A4.
    EXPECT_GT(preview->GetMaxPage(), 40);
    EXPECT_LT(preview->GetMaxPage(), 150);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetPrintout()->GetTitle(), "Liste 1");
    EXPECT_EQ(preview->GetPrintoutForPrinting()->GetTitle(), "Liste 2");

    frame->Close(true /*force*/);
    YieldFor(20);
}
