// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/bilan_printout.h"

#include "app/identifiers.h"
#include "balance/balance_page_layout.h"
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
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// What the print framework tells a printout of its page before printing.
struct PageSetup
{
    const char* name;
    wxSize dc;     // the DC's size in device pixels
    wxSize page;   // the printable page in printer pixels
    wxSize pageMM; // the same page in millimetres
    wxRect paper;  // the paper in printer pixels, from the printable page's corner
    int ppiScreen;
    int ppiPrinter;
};

void Prepare(wxPrintout& printout, wxDC& dc, const PageSetup& setup)
{
    printout.SetDC(&dc);
    printout.SetPageSizePixels(setup.page.x, setup.page.y);
    printout.SetPageSizeMM(setup.pageMM.x, setup.pageMM.y);
    printout.SetPaperRectPixels(setup.paper);
    printout.SetPPIScreen(setup.ppiScreen, setup.ppiScreen);
    printout.SetPPIPrinter(setup.ppiPrinter, setup.ppiPrinter);
    printout.OnPreparePrinting();
    ASSERT_TRUE(printout.OnBeginDocument(1, 1));
}

// A page at one pixel per point with no margins, wide enough for the listing at the
// page font's own size and high enough for exactly `lines` lines:
// trunc(H / (c + 0.01)) + 1 = lines.
PageSetup PlainPage(int lines)
{
    const wxSize cell = BasePrintout::PageFontCell();
    const double pixelsPerMM = 96 / 25.4;
    const int widthMM =
        static_cast<int>(std::ceil(kBalanceGridColumns * cell.x / pixelsPerMM)) + 1;
    const int heightMM = std::max(
        1, static_cast<int>(std::ceil((lines - 1) * (cell.y + 0.01) / pixelsPerMM + 1e-9)));
    const wxSize page(static_cast<int>(std::lround(widthMM * pixelsPerMM)),
                      static_cast<int>(std::lround(heightMM * pixelsPerMM)));
    return {"plain", page, page, wxSize(widthMM, heightMM), wxRect(page), 96, 96};
}

void NoMargins(BasePrintout& printout)
{
    printout.PageSetup().SetMarginTopLeft(wxPoint(0, 0));
    printout.PageSetup().SetMarginBottomRight(wxPoint(0, 0));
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

// The title line the window gives its printouts.
const wchar_t* const kTitle =
    L"Bilan repas \u2014 Fichier d'aliment : defaut.sapd \u2014 17 d\u00E9cembre 2026";

// A page as the printout should draw it without margins: white, framed with the
// default pen at its edges; on row 0 the title line and the page counter at the
// listing's right edge, in the title font; the other texts in the 10-point italic
// page font; column 2 (the first that carries text) at the left edge.
wxImage ExpectedPage(const wxSize& size, const wchar_t* counter, const std::vector<Cell>& cells)
{
    const wxSize cell = BasePrintout::PageFontCell();
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
        BasePrintout::DrawTitleLine(dc, kTitle, counter, 0, 0,
                                    (kBalanceGridColumns - kBalanceFirstTextColumn) * cell.x);
        dc.SetFont(BasePrintout::PageFont());
        for (const Cell& c : cells)
            dc.DrawText(c.text, (c.column - kBalanceFirstTextColumn) * cell.x, c.row * cell.y);
    }
    return bitmap.ConvertToImage();
}

// The group summary from row `row`: its title, the totals under the columns, the
// basis, the shares and the energy under the columns.
std::vector<Cell> Summary(int row, const wchar_t* title, std::array<const wchar_t*, 4> totals,
                          std::array<const wchar_t*, 4> shares)
{
    return {
        {2, row, title},
        {2, row + 1, L"masse"},
        {17, row + 1, totals[0]},
        {22, row + 1, totals[1]},
        {27, row + 1, totals[2]},
        {32, row + 1, totals[3]},
        {2, row + 2, L"Pourcentage de \u00E9nergie"},
        {17, row + 3, shares[0]},
        {22, row + 3, shares[1]},
        {27, row + 3, shares[2]},
        {32, row + 3, shares[3]},
    };
}

const std::vector<Cell> kHeader = {
    {2, 2, L"nom"}, {17, 2, L"Glu"}, {22, 2, L"Pro"}, {27, 2, L"Lip"}, {32, 2, L"Qt\u00E9"},
};

// The part of a page that is not white, frame left out.
struct Ink
{
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

Ink InkInside(const wxImage& image, int border)
{
    Ink ink;
    for (int y = border; y < image.GetHeight() - border; ++y)
        for (int x = border; x < image.GetWidth() - border; ++x)
        {
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    return ink;
}

// Not white: a line drawn along the very edge of a page covers its pixels only in part.
bool Inked(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250;
}

// Nothing but the frame is drawn this close to a page's edges: 1 % of the page is
// some 2 mm, and the frame's pen is a pixel of the screen, a few of the printer.
int FrameWidth(const wxImage& page)
{
    return std::max(4, page.GetWidth() / 100);
}

// Clicks the balance window's "Impression" button; the preview it opens, or nullptr.
wxPreviewFrame* ClickImpression(BilanRepas* balance)
{
    wxButton* print = balance->PrintButton();
    wxCommandEvent click(wxEVT_BUTTON, print->GetId());
    click.SetEventObject(print);
    print->ProcessWindowEvent(click);
    return PreviewFrameOf(balance);
}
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

    // Prints one page of printout on a fresh memory DC of the setup's size.
    static wxImage PrintPage(BilanPrintout& printout, const PageSetup& setup, int page,
                             bool* printed)
    {
        wxBitmap bitmap(setup.dc, 24);
        {
            wxMemoryDC dc(bitmap);
            Prepare(printout, dc, setup);
            *printed = printout.OnPrintPage(page);
            printout.OnEndDocument();
            printout.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }
};

// On a page of L = 20 lines a page holds 2 (L - 10) = 20 foods. The count comes from
// the page, so the printout still knows it once the DC is gone, as the preview asks
// when it enables its buttons or goes to a typed page.
TEST_F(BilanPrintoutTest, PageCountFollowsThePage)
{
    const int lines = 20;
    const PageSetup setup = PlainPage(lines);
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
        NoMargins(printout);
        EXPECT_EQ(printout.StoredPageCount(), 1);

        wxBitmap bitmap(setup.dc, 24);
        wxMemoryDC dc(bitmap);
        Prepare(printout, dc, setup);
        EXPECT_EQ(printout.LinesPerPage(), lines);
        EXPECT_EQ(printout.StoredPageCount(), c.pages);
        printout.SetDC(nullptr);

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
        EXPECT_TRUE(printout.HasPage(1));
        EXPECT_TRUE(printout.HasPage(c.pages));
        EXPECT_FALSE(printout.HasPage(c.pages + 1));
    }
}

// 21 foods: page 2 holds the 21st food alone at the top of the left column, and the
// summary under it; page 1 has no summary. An empty table prints the header and the
// summary from row 3.
TEST_F(BilanPrintoutTest, PagesAsDrawn)
{
    const PageSetup setup = PlainPage(20);
    FoodTable table;
    FillNumberedFoods(table, 21);
    table.Insert(L"Pain complet au levain naturel", NutrientValues{3, 0.0f, 0.0f, 0.0f, 0.1f});
    BilanPrintout printout("Liste 1", table, 7, kTitle);
    NoMargins(printout);
    bool printed = false;

    std::vector<Cell> page2 = kHeader;
    const std::vector<Cell> food21 = {
        {2, 3, L"Aliment 21"}, {17, 3, L"21.0"}, {22, 3, L" 2.0"}, {27, 3, L" 0.5"},
        {32, 3, L"100.0"},
    };
    page2.insert(page2.end(), food21.begin(), food21.end());
    // 231 g, 42 g, 10.5 g: 1186.5 kcal = 4959.6 kJ. The food at 0.1 g adds nothing.
    const std::vector<Cell> summary21 =
        Summary(4, L"Bilan repas pour le groupe Tous les groupes",
                {L"231.0", L"42.0", L"10.5", L"2100.1 gr"}, {L"77.9", L"14.2", L"8.0", L"4959.6 kJ"});
    page2.insert(page2.end(), summary21.begin(), summary21.end());
    EXPECT_TRUE(SameImage(PrintPage(printout, setup, 2, &printed),
                          ExpectedPage(setup.dc, L"Page 2 / 2", page2)));
    EXPECT_TRUE(printed);

    // Page 1: the first 20 foods, no summary; the last food of the right column sits at
    // row L - 8 = 12.
    std::vector<Cell> page1 = kHeader;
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
    EXPECT_TRUE(SameImage(PrintPage(printout, setup, 1, &printed),
                          ExpectedPage(setup.dc, L"Page 1 / 2", page1)));

    // Names are cut to 20 characters on paper.
    FoodTable longName;
    longName.Insert(L"Pain complet au levain naturel", NutrientValues{3, 1.0f, 0.0f, 0.0f, 2.5f});
    BilanPrintout cut("Liste 1", longName, 3, kTitle);
    NoMargins(cut);
    std::vector<Cell> cutPage = kHeader;
    const std::vector<Cell> cutCells = {
        {2, 3, L"Pain complet au leva"}, {17, 3, L" 1.0"}, {22, 3, L" 0.0"},
        {27, 3, L" 0.0"}, {32, 3, L" 2.5"},
    };
    cutPage.insert(cutPage.end(), cutCells.begin(), cutCells.end());
    const std::vector<Cell> cutSummary =
        Summary(4, L"Bilan repas pour le groupe corps gras", {L" 1.0", L" 0.0", L" 0.0", L" 2.5 gr"},
                {L"99.9", L"0.0", L"0.0", L"16.7 kJ"});
    cutPage.insert(cutPage.end(), cutSummary.begin(), cutSummary.end());
    EXPECT_TRUE(SameImage(PrintPage(cut, setup, 1, &printed),
                          ExpectedPage(setup.dc, L"Page 1 / 1", cutPage)));

    FoodTable empty;
    BilanPrintout emptyPrintout("Liste 1", empty, 7, kTitle);
    NoMargins(emptyPrintout);
    std::vector<Cell> emptyPage = kHeader;
    const std::vector<Cell> summary =
        Summary(3, L"Bilan repas pour le groupe Tous les groupes",
                {L" 0.0", L" 0.0", L" 0.0", L" 0.0 gr"}, {L"0.0", L"0.0", L"0.0", L"0.0 kJ"});
    emptyPage.insert(emptyPage.end(), summary.begin(), summary.end());
    EXPECT_TRUE(SameImage(PrintPage(emptyPrintout, setup, 1, &printed),
                          ExpectedPage(setup.dc, L"Page 1 / 1", emptyPage)));
}

// A page too small for a food row (L <= 10) and a printout never told its page: no
// division by zero, no endless page: one page with the header and the summary, or
// nothing without a DC.
TEST_F(BilanPrintoutTest, TinyPagesAndNoPage)
{
    FoodTable table;
    FillNumberedFoods(table, 5);
    for (int lines : {10, 5, 1})
    {
        SCOPED_TRACE(lines);
        const PageSetup setup = PlainPage(lines);
        BilanPrintout printout("Liste 1", table, 7, kTitle);
        NoMargins(printout);
        bool printed = false;
        std::vector<Cell> page = kHeader;
        // 15 g, 10 g, 2.5 g: 122.5 kcal = 512.05 kJ.
        const std::vector<Cell> summary =
            Summary(3, L"Bilan repas pour le groupe Tous les groupes",
                    {L"15.0", L"10.0", L" 2.5", L"500.0 gr"}, {L"49.0", L"32.7", L"18.4", L"512.1 kJ"});
        page.insert(page.end(), summary.begin(), summary.end());
        const wxImage image = PrintPage(printout, setup, 1, &printed);
        EXPECT_EQ(printout.LinesPerPage(), lines);
        EXPECT_TRUE(printed);
        EXPECT_TRUE(SameImage(image, ExpectedPage(setup.dc, L"Page 1 / 1", page)));
        EXPECT_EQ(printout.StoredPageCount(), 1);
        EXPECT_FALSE(printout.HasPage(2));
    }

    BilanPrintout noPage("Liste 1", table, 7);
    noPage.OnPreparePrinting();
    EXPECT_EQ(noPage.LinesPerPage(), 1);
    EXPECT_EQ(noPage.StoredPageCount(), 1);
    EXPECT_TRUE(noPage.HasPage(1));
    EXPECT_FALSE(noPage.OnPrintPage(1));
}

// With the usual margins the text keeps inside them and inside what the printer can
// print, starts at their top-left corner and goes down to the bottom margin (the last
// seven lines of a page stay free for the summary); the page's frame is its edge.
TEST_F(BilanPrintoutTest, KeepsToTheMarginsAndUsesThePageHeight)
{
    struct Case
    {
        PageSetup setup;
        double left, top, right, bottom; // the margins kept, in millimetres of the paper
    };
    // 96 pixels an inch: 3.78 a millimetre.
    const Case cases[] = {
        {{"A4", {794, 1123}, {794, 1123}, {210, 297}, wxRect(0, 0, 794, 1123), 96, 96},
         15, 15, 15, 15},
        {{"US letter", {816, 1056}, {816, 1056}, {216, 279}, wxRect(0, 0, 816, 1056), 96, 96},
         15, 15, 15, 15},
        // A printer that cannot print the first 20 mm on the left and at the top (and 5 mm
        // on the other sides): its printable area, the DC, starts 76 pixels into the paper.
        {{"printer's own margins", {699, 1028}, {699, 1028}, {185, 272},
          wxRect(-76, -76, 794, 1123), 96, 96},
         20, 20, 15, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setup.name);
        FoodTable table;
        for (int i = 0; i < 300; ++i)
            table.Insert(wxString::Format("Amaranth seed, %05d", i),
                         NutrientValues{2, 100.0f, 100.0f, 100.0f, 1000.0f});
        BilanPrintout printout("Liste 1", table, 7);
        bool printed = false;
        const wxImage page = PrintPage(printout, c.setup, 1, &printed);
        ASSERT_TRUE(printed);
        ASSERT_GT(printout.StoredPageCount(), 1) << "page 1 must be full";

        // Millimetres of the paper in pixels of the DC.
        const double perMM = 96 / 25.4;
        const double paperX = c.setup.paper.x;
        const double paperY = c.setup.paper.y;
        const double left = paperX + c.left * perMM;
        const double top = paperY + c.top * perMM;
        const double right = paperX + c.setup.paper.width - c.right * perMM;
        const double bottom = paperY + c.setup.paper.height - c.bottom * perMM;
        const Ink ink = InkInside(page, FrameWidth(page));
        // Italic letters may lean a pixel past the corner of their cell.
        EXPECT_GE(ink.left, left - 2);
        EXPECT_GE(ink.top, top - 1);
        EXPECT_LE(ink.right, right + 1);
        EXPECT_LE(ink.bottom, bottom + 1);
        const BilanPrintout::PageLayout& layout = printout.Layout();
        const double pitch = layout.cell.y * layout.scale;
        EXPECT_LT(ink.left, left + layout.cell.x * layout.scale); // the title, "nom", names
        EXPECT_LT(ink.top, top + pitch);                         // the title line
        // The last food row, L - 8, ends seven lines above the last line.
        EXPECT_GT(ink.bottom, bottom - 8 * pitch);

        // The frame: the page's own edges, all round.
        const int w = page.GetWidth();
        const int h = page.GetHeight();
        EXPECT_TRUE(Inked(page, 0, h / 2));
        EXPECT_TRUE(Inked(page, w - 1, h / 2));
        EXPECT_TRUE(Inked(page, w / 2, 0));
        EXPECT_TRUE(Inked(page, w / 2, h - 1));
    }
}

// The preview at any zoom and the printer at any resolution lay the pages out alike:
// the same lines, the same pages, the text at the same place on the paper, and the
// frame on the page's edges (not at the zoom's share of them).
TEST_F(BilanPrintoutTest, SameLayoutAtEveryZoomAndOnPaper)
{
    // This platform's preview draws A4 at 1200 pixels an inch into a bitmap of the
    // zoom's size; its printer draws the page itself, here at 300 pixels an inch.
    const wxSize a4Preview(9917, 14017);
    const PageSetup setups[] = {
        {"preview at 50 %", {396, 560}, a4Preview, {210, 297}, wxRect(a4Preview), 96, 1200},
        {"preview at 70 %", {555, 784}, a4Preview, {210, 297}, wxRect(a4Preview), 96, 1200},
        {"preview at 100 %", {793, 1121}, a4Preview, {210, 297}, wxRect(a4Preview), 96, 1200},
        {"printer at 300 ppi", {2480, 3508}, {2480, 3508}, {210, 297}, wxRect(0, 0, 2480, 3508),
         96, 300},
    };
    FoodTable table;
    for (int i = 0; i < 527; ++i)
        table.Insert(wxString::Format("Amaranth seed, %05d", i),
                     NutrientValues{i % 7, 65.0f, 14.0f, 7.0f, 100.0f});
    int lines = 0;
    int pages = 0;
    for (const PageSetup& setup : setups)
    {
        SCOPED_TRACE(setup.name);
        BilanPrintout printout("Liste 1", table, 7);
        bool printed = false;
        const wxImage page = PrintPage(printout, setup, 1, &printed);
        if (lines == 0)
        {
            lines = printout.LinesPerPage();
            pages = printout.StoredPageCount();
            EXPECT_GT(pages, 1);
        }
        EXPECT_EQ(printout.LinesPerPage(), lines);
        EXPECT_EQ(printout.StoredPageCount(), pages);

        const int w = page.GetWidth();
        const int h = page.GetHeight();
        EXPECT_TRUE(Inked(page, w - 1, h / 2));
        EXPECT_TRUE(Inked(page, w / 2, h - 1));
        // The text starts at the 15 mm margins, whatever the DC's size.
        const double perMM = w / 210.0;
        const Ink ink = InkInside(page, FrameWidth(page));
        EXPECT_NEAR(ink.left, 15 * perMM, 1 + 0.5 * perMM);
        EXPECT_NEAR(ink.top, 15 * perMM, 0.5 + 1.2 * perMM);
        EXPECT_LE(ink.right, w - 15 * perMM + 1);
    }
}

// "Impression" opens the framework's preview of the listing, titled in the current
// language, over the balance window, its whole first page shown; it renders its first
// page at once even for a large catalogue.
TEST_F(MainFrameTest, ImpressionOpensThePreview)
{
    Start("en_US.UTF-8");
    FoodTable& catalogue = Catalogue();
    for (int i = 0; i < 10000; ++i)
        catalogue.Insert(wxString::Format("Food %05d", i), NutrientValues{i % 7, 1, 2, 3, 100});
    Command(MainIds().availableFoods);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    Paint();
    ASSERT_TRUE(WaitFor("!balance->refreshRequested",
                        [balance] { return !balance->refreshRequested; }));

    wxPreviewFrame* frame = ClickImpression(balance);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Available foods");
    ExpectPreviewShowsAWholePage(frame);
    EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(balance->PrintData().GetPaperId(), wxPAPER_A4);

    wxPrintPreviewBase* preview = nullptr;
    for (wxWindow* child : frame->GetChildren())
    {
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            preview = bar->GetPrintPreview();
    }
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitUntilShown(frame));
    EXPECT_TRUE(preview->RenderPage(1));
    // Over a hundred foods a page on A4.
    EXPECT_GT(preview->GetMaxPage(), 40);
    EXPECT_LT(preview->GetMaxPage(), 150);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetPrintout()->GetTitle(), "Liste 1");
    EXPECT_EQ(preview->GetPrintoutForPrinting()->GetTitle(), "Liste 2");

    frame->Close(true /*force*/);
    EXPECT_TRUE(WaitUntilGone(frame));
}

// A listing of several pages can be paged in its preview: the bar knows the last page
// as soon as the preview shows, starts on page 1, and its buttons and a typed page
// number reach every page, the last one included.
TEST_F(MainFrameTest, PreviewPagesToTheLastPage)
{
    Start("en_US.UTF-8");
    for (int i = 0; i < 527; ++i)
        Catalogue().Insert(wxString::Format("Amaranth seed, %05d", i),
                           NutrientValues{i % 7, 65.0f, 14.0f, 7.0f, 100.0f});
    Command(MainIds().availableFoods);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    Paint();
    ASSERT_TRUE(WaitFor("!balance->refreshRequested",
                        [balance] { return !balance->refreshRequested; }));

    wxPreviewFrame* frame = ClickImpression(balance);
    ASSERT_NE(frame, nullptr);
    wxPreviewControlBar* bar = frame->GetControlBar();
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    auto* pageField = dynamic_cast<wxTextCtrl*>(bar->FindWindow(wxID_PREVIEW_GOTO));
    ASSERT_NE(pageField, nullptr);

    // Before any event ran: the page count is already there.
    const int last = preview->GetMaxPage();
    EXPECT_GE(last, 4);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(pageField->GetValue(), "1");

    auto enabled = [bar](int id) {
        bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return bar->FindWindow(id)->IsEnabled();
    };
    auto press = [bar](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(bar->FindWindow(id));
        bar->ProcessWindowEvent(event);
    };
    auto type = [pageField](const wxString& page) {
        pageField->ChangeValue(page);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, pageField->GetId());
        enter.SetEventObject(pageField);
        pageField->ProcessWindowEvent(enter);
    };
    EXPECT_TRUE(enabled(wxID_PREVIEW_NEXT));
    EXPECT_TRUE(enabled(wxID_PREVIEW_LAST));
    EXPECT_FALSE(enabled(wxID_PREVIEW_PREVIOUS));

    struct Step
    {
        const char* name;
        std::function<void()> act;
        int page;
    };
    const Step steps[] = {
        {"next", [&] { press(wxID_PREVIEW_NEXT); }, 2},
        {"last", [&] { press(wxID_PREVIEW_LAST); }, last},
        {"previous", [&] { press(wxID_PREVIEW_PREVIOUS); }, last - 1},
        {"typed 3", [&] { type("3"); }, 3},
        {"typed last", [&] { type(wxString::Format("%d", last)); }, last},
        {"first", [&] { press(wxID_PREVIEW_FIRST); }, 1},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(preview->GetCurrentPage(), s.page);
        EXPECT_TRUE(preview->RenderPage(s.page));
    }
    EXPECT_FALSE(enabled(wxID_PREVIEW_PREVIOUS));
    press(wxID_PREVIEW_LAST);
    EXPECT_FALSE(enabled(wxID_PREVIEW_NEXT));

    frame->Close(true /*force*/);
    EXPECT_TRUE(WaitUntilGone(frame));
}
