// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/graph_printout.h"

#include "diagram/tgraphique.h"
#include "i18n/translation_dictionary.h"
#include "main_frame_fixture.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"
#include "print/print_preview.h"
#include "print/triangle_page_layout.h"
#include "diagram/triangle_geometry.h"
#include "window_probes.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>

namespace
{
// What the print framework tells a printout before printing.
struct PageSetup
{
    const char* name;
    wxSize dc;        // the DC's size in device pixels
    wxSize page;      // the printable page in printer pixels
    int ppiScreen;
    int ppiPrinter;
    wxSize pageMM;    // the printable page in millimetres
    wxRect paper;     // the paper in printer pixels from the page's corner; empty: the page
};

const wxSize kA4(210, 297);

// One pixel per point on both sides: the printout draws exactly like the window.
const PageSetup kPlainPage{"plain", {600, 848}, {600, 848}, 96, 96, kA4, {}};
// The preview's figures on this platform for A4: printer 1200 ppi, page 9917 x 14017,
// drawn into a 555 x 784 bitmap.
const PageSetup kPreviewPage{"A4 preview", {555, 784}, {9917, 14017}, 96, 1200, kA4, {}};

void Prepare(wxPrintout& printout, wxDC& dc, const PageSetup& setup)
{
    printout.SetDC(&dc);
    printout.SetPageSizePixels(setup.page.x, setup.page.y);
    printout.SetPageSizeMM(setup.pageMM.x, setup.pageMM.y);
    printout.SetPaperRectPixels(setup.paper.IsEmpty() ? wxRect(wxPoint(0, 0), setup.page)
                                                      : setup.paper);
    printout.SetPPIScreen(setup.ppiScreen, setup.ppiScreen);
    printout.SetPPIPrinter(setup.ppiPrinter, setup.ppiPrinter);
    printout.OnPreparePrinting();
    ASSERT_TRUE(printout.OnBeginDocument(1, 1));
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Where a page is not white, and where the diagram's base runs: the longest unbroken
// run of grey in a row (antialiased where the scale thins the lines), which no text
// has.
struct Ink
{
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    int baseLeft = -1;
    int baseRight = -1;
};

bool Grey(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y);
    return r == image.GetGreen(x, y) && r == image.GetBlue(x, y) && r > 60 && r < 245;
}

Ink InkOf(const wxImage& image)
{
    Ink ink;
    int longest = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        int run = 0;
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            run = Grey(image, x, y) ? run + 1 : 0;
            if (run > longest)
            {
                longest = run;
                ink.baseLeft = x - run + 1;
                ink.baseRight = x;
            }
            if (image.GetRed(x, y) > 245 && image.GetGreen(x, y) > 245 &&
                image.GetBlue(x, y) > 245)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

// The title line the main window gives its printouts.
const wchar_t* const kTitle =
    L"Bilan repas \u2014 Fichier d'aliment : defaut.sapd \u2014 17 d\u00E9cembre 2026";
} // namespace

class GraphPrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        m_frame = new wxFrame(nullptr, wxID_ANY, "printout test");
        m_diagram = new Tgraphique(m_frame, wxID_ANY, wxPoint(100, 100), wxSize(100, 100),
                                   "Triangle");
        // A small meal, so that the page carries markers as well as the grid.
        Meal().Insert(FoodEntry("Pain", 50.0f, 9.0f, 3.0f, 100.0f, 2));
        Meal().Insert(FoodEntry("Beurre", 0.5f, 0.7f, 82.0f, 20.0f, 3));
        MealTotal() = GroupSum(Meal(), 7);
        CurrentFood() = FoodEntry("Beurre", 0.5f, 0.7f, 82.0f, 20.0f, 3);
        MealAtSelection() = Difference(MealTotal(), CurrentFood());
        BalanceReference() = BuiltInBalanceEntry();
    }

    void TearDown() override
    {
        m_frame->Destroy();
        ResetProgramState();
    }

    // The printout's page 1 on a memory DC.
    wxImage PrintPage(wxPrintout& printout, const PageSetup& setup)
    {
        wxBitmap bitmap(setup.dc, 24);
        {
            wxMemoryDC dc(bitmap);
            Prepare(printout, dc, setup);
            EXPECT_TRUE(printout.OnPrintPage(1));
            printout.OnEndDocument();
            printout.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* m_frame = nullptr;
    Tgraphique* m_diagram = nullptr;
};

// The diagram has a single page, whatever the framework asks; the selected range is
// left as the framework passed it.
TEST_F(GraphPrintoutTest, OnePage)
{
    GraphPrintout printout("Liste 1", *m_diagram);
    EXPECT_EQ(printout.GetTitle(), "Liste 1");
    for (int page : {-1, 0, 2, 3})
    {
        SCOPED_TRACE(page);
        EXPECT_FALSE(printout.HasPage(page));
    }
    EXPECT_TRUE(printout.HasPage(1));

    int minPage = 0;
    int maxPage = 0;
    int selFrom = 7;
    int selTo = 9;
    printout.GetPageInfo(&minPage, &maxPage, &selFrom, &selTo);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(selFrom, 7);
    EXPECT_EQ(selTo, 9);
}

// The page keeps inside the 15 mm margins (and inside what the printer can print): the
// title line at their top-left corner, the diagram as wide as the room between them
// (its grid from 7 to 53 sixtieths of that width), the legend under it. A preview at
// any zoom and the printer lay it out alike.
TEST_F(GraphPrintoutTest, KeepsToTheMarginsAndFillsTheWidth)
{
    struct Case
    {
        PageSetup setup;
        double left, top, right, bottom; // the room kept from the DC's edges, in mm
    };
    const Case cases[] = {
        {kPreviewPage, 15, 15, 15, 15},
        {{"A4 preview at 100 %", {793, 1121}, {9917, 14017}, 96, 1200, kA4, {}}, 15, 15, 15, 15},
        {{"printer at 300 ppi", {2480, 3508}, {2480, 3508}, 96, 300, kA4, {}}, 15, 15, 15, 15},
        // A printer that cannot print the first 20 mm on the left and at the top, 15 mm
        // on the right and 5 mm at the bottom: its printable area, the DC, starts 236
        // pixels into the paper; the margins then lie 0, 0, 0 and 10 mm inside it.
        {{"printer's own margins", {2067, 3212}, {2067, 3212}, 96, 300, {175, 272},
          wxRect(-236, -236, 2480, 3508)},
         0, 0, 0, 10},
    };
    // Foods away from the corners, whose markers would cover the ends of the base.
    Meal().Clear();
    Meal().Insert(FoodEntry("Pain", 50.0f, 9.0f, 3.0f, 100.0f, 2));
    Meal().Insert(FoodEntry("Yaourt", 4.7f, 3.5f, 3.3f, 125.0f, 1));
    MealTotal() = GroupSum(Meal(), 7);
    CurrentFood() = FoodEntry("Yaourt", 4.7f, 3.5f, 3.3f, 125.0f, 1);
    MealAtSelection() = Difference(MealTotal(), CurrentFood());

    TrianglePagePlan a4Plan;
    for (const Case& c : cases)
    {
        const PageSetup& setup = c.setup;
        SCOPED_TRACE(setup.name);
        TrianglePagePlan plan;
        plan.pages = 0;
        for (bool preview : {false, true})
        {
            SCOPED_TRACE(preview ? "preview" : "paper");
            // Only a preview makes its printout report IsPreview().
            wxPrintPreview framework(new GraphPrintout("Liste 1", *m_diagram, kTitle));
            GraphPrintout plain("Liste 1", *m_diagram, kTitle);
            auto& printout =
                preview ? *static_cast<GraphPrintout*>(framework.GetPrintout()) : plain;
            ASSERT_EQ(printout.IsPreview(), preview);
            const wxImage page = PrintPage(printout, setup);
            EXPECT_FALSE(m_diagram->IsPrinting());
            if (plan.pages == 0)
                plan = printout.Layout().plan;
            EXPECT_EQ(printout.Layout().plan, plan);

            // Millimetres in pixels of the DC, which spans the printable page.
            const double perMM = static_cast<double>(setup.dc.x) / setup.pageMM.x;
            const double left = c.left * perMM;
            const double top = c.top * perMM;
            const double right = setup.dc.x - c.right * perMM;
            const double bottom = setup.dc.y - c.bottom * perMM;
            const Ink ink = InkOf(page);
            // Antialiased letters may reach a pixel past their box.
            const double slack = 1 + perMM / 4;
            EXPECT_GE(ink.left, left - slack);
            EXPECT_GE(ink.top, top - slack);
            EXPECT_LE(ink.right, right + slack);
            EXPECT_LE(ink.bottom, bottom + slack);
            // The title line at the corner, the page counter at the right margin.
            EXPECT_LT(ink.left, left + 2 * perMM);
            EXPECT_LT(ink.top, top + 2 * perMM);
            EXPECT_GT(ink.right, right - 2 * perMM);
            // The grid's base runs from 7 to 53 sixtieths of the width.
            const double width = right - left;
            EXPECT_NEAR(ink.baseLeft, left + width * 7 / 60, 0.01 * width);
            EXPECT_NEAR(ink.baseRight, left + width * 53 / 60, 0.01 * width);
        }
        EXPECT_EQ(plan.pages, 1);
        // A4 in the usual margins: the same pages in a preview at any zoom and on paper.
        if (c.left == 15)
        {
            if (a4Plan.firstPageRows == 0)
                a4Plan = plan;
            EXPECT_EQ(plan, a4Plan);
        }
    }
}

// A meal of many foods: the legend goes on to a second page, which starts with the
// title line and holds no diagram.
TEST_F(GraphPrintoutTest, LongLegendGoesOnToTheNextPage)
{
    Meal().Clear();
    for (int i = 1; i <= 40; ++i)
        Meal().Insert(FoodEntry(wxString::Format("Aliment %02d", i), 10.0f + i % 50, 5.0f,
                                3.0f, 100.0f, 2));
    MealTotal() = GroupSum(Meal(), 7);
    GraphPrintout printout("Liste 1", *m_diagram, kTitle);
    ASSERT_EQ(printout.Legend().size(), 42u); // 40 foods, the total and the reference
    const wxImage first = PrintPage(printout, kPreviewPage);
    const TrianglePagePlan plan = printout.Layout().plan;
    EXPECT_EQ(plan.pages, 2);
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));
    int minPage = 0;
    int maxPage = 0;
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 2);
    EXPECT_GT(plan.firstPageRows, 3u);
    EXPECT_LT(plan.firstPageRows, 42u);
    EXPECT_GE(plan.firstPageRows + plan.rowsPerPage, 42u);

    wxBitmap bitmap(kPreviewPage.dc, 24);
    {
        wxMemoryDC dc(bitmap);
        printout.SetDC(&dc);
        EXPECT_TRUE(printout.OnPrintPage(2));
        printout.SetDC(nullptr);
    }
    // The diagram's base on the first page only.
    const Ink second = InkOf(bitmap.ConvertToImage());
    EXPECT_LT(second.baseRight - second.baseLeft, 50);
    const Ink firstInk = InkOf(first);
    EXPECT_GT(firstInk.baseRight - firstInk.baseLeft, 300);
    const double perMM = kPreviewPage.dc.x / 210.0;
    EXPECT_NEAR(second.top, 15 * perMM, 2 * perMM);
    EXPECT_LE(second.bottom, kPreviewPage.dc.y - 15 * perMM);
}

// On paper each food's marker carries its number, its row in the legend, at its upper
// right; nothing else of the diagram is drawn there in black.
TEST_F(GraphPrintoutTest, NumbersBesideTheFoodsMarkers)
{
    const wxSize size(600, 520); // u = 10
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        m_diagram->SetPrinting(true);
        m_diagram->DrawPaperDiagram(dc, size, *wxNORMAL_FONT, GraphPrintout::NumberFont());
        m_diagram->SetPrinting(false);
    }
    const wxImage image = bitmap.ConvertToImage();
    const TriangleGeometry geometry(10.0f);
    ASSERT_EQ(MarkedFoods(Meal()).size(), 2u);
    for (const FoodEntry& food : MarkedFoods(Meal()))
    {
        SCOPED_TRACE(food.GetName().utf8_string());
        const IntPoint at = geometry.PointAt(CarbohydrateShare(food), FatShare(food));
        int black = 0;
        for (int y = std::max(0, at.y - 25); y < at.y; ++y)
            for (int x = at.x + 8; x < std::min(size.x, at.x + 25); ++x)
                black += image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 &&
                                 image.GetBlue(x, y) < 90
                             ? 1
                             : 0;
        EXPECT_GT(black, 3);
    }
}

TEST_F(GraphPrintoutTest, NoDcNoPage)
{
    GraphPrintout printout("Liste 1", *m_diagram);
    printout.OnPreparePrinting(); // nothing to set up without a DC
    EXPECT_FALSE(printout.OnPrintPage(1));
    EXPECT_FALSE(m_diagram->IsPrinting());
}

// The page font is 10-point italic and the scale maps screen points to printer pixels,
// shrunk in a preview to the preview's bitmap; the horizontal values decide both axes.
TEST_F(GraphPrintoutTest, SetupPageDcScalesFromTheWidth)
{
    struct Case
    {
        PageSetup setup;
        double scale;
    };
    const Case cases[] = {
        {kPlainPage, 1.0},
        // 1200 / 96 * 555 / 9917
        {kPreviewPage, 0.69955},
        // A 300-ppi printer whose DC is the page: 300 / 96.
        {{"printer", {600, 848}, {600, 848}, 96, 300, kA4, {}}, 3.125},
        // Height figures that differ from the width's change nothing.
        {{"tall page", {555, 400}, {9917, 99999}, 96, 1200, kA4, {}}, 0.69955},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setup.name);
        GraphPrintout printout("Liste 1", *m_diagram);
        wxBitmap bitmap(c.setup.dc, 24);
        wxMemoryDC dc(bitmap);
        Prepare(printout, dc, c.setup);
        double sx = 0.0;
        double sy = 0.0;
        dc.GetUserScale(&sx, &sy);
        EXPECT_NEAR(sx, c.scale, 1e-5);
        EXPECT_EQ(sx, sy);
        EXPECT_EQ(dc.GetFont().GetPointSize(), 10);
        EXPECT_EQ(dc.GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(dc.GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        printout.SetDC(nullptr);
    }
}

// A title line too long for its room (a long meal or food file name) is drawn smaller
// rather than run under the page counter at the right end.
TEST_F(GraphPrintoutTest, LongTitleLineShrinksBeforeTheCounter)
{
    const wxSize size(500, 40);
    auto draw = [&](const wxString& title) {
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            BasePrintout::DrawTitleLine(dc, title, "Page 12 / 12", 10, 5, 480);
        }
        return bitmap.ConvertToImage();
    };
    auto blankColumn = [&](const wxImage& image, int x) {
        for (int y = 0; y < size.y; ++y)
            if (image.GetRed(x, y) < 128)
                return false;
        return true;
    };
    // Where the counter alone starts and ends.
    const wxImage counter = draw(wxString());
    int counterLeft = 0;
    while (counterLeft < size.x && blankColumn(counter, counterLeft))
        ++counterLeft;
    int counterRight = size.x - 1;
    while (counterRight > 0 && blankColumn(counter, counterRight))
        --counterRight;
    EXPECT_GT(counterLeft, 350);
    EXPECT_LE(counterRight, 490);

    const wxString title = wxString(L"Repas du lundi de Mme Dupont-Villeneuve \u2014 ") +
                           L"Fichier d'aliment : table nationale des aliments 2026.sapd " +
                           L"\u2014 17 d\u00E9cembre 2026";
    {
        wxBitmap bitmap(1, 1, 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(BasePrintout::TitleFont());
        ASSERT_GT(dc.GetTextExtent(title).x, 480); // too long at the title's size
    }
    const wxImage image = draw(title);
    EXPECT_FALSE(blankColumn(image, 12)); // from the left end
    bool gap = false;
    for (int x = counterLeft - 1; x > 12 && !gap; --x)
        gap = blankColumn(image, x);
    EXPECT_TRUE(gap) << "the title runs into the counter";
}

// A cell is the extent of "Q" in the current font.
TEST_F(GraphPrintoutTest, DrawTextAtCell)
{
    wxBitmap viaCell(200, 100, 24);
    wxBitmap direct(200, 100, 24);
    wxCoord w = 0;
    wxCoord h = 0;
    {
        wxMemoryDC dc(viaCell);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        BasePrintout::DrawTextAtCell(dc, "Pain", 3, 2);
        dc.GetTextExtent("Q", &w, &h);
    }
    {
        wxMemoryDC dc(direct);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        dc.DrawText("Pain", 3 * w, 2 * h);
    }
    ASSERT_GT(w, 0);
    EXPECT_TRUE(SameImage(viaCell.ConvertToImage(), direct.ConvertToImage()));
}

// The framework's own preview works without a printer: it asks our printouts for
// their pages and renders page 1 into a frame that is never shown.
TEST_F(GraphPrintoutTest, PreviewRendersPageOneHeadless)
{
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialogData(printData);
    auto* preview = new wxPrintPreview(new GraphPrintout("Liste 1", *m_diagram),
                                       new GraphPrintout("Liste 2", *m_diagram), &dialogData);
    ASSERT_TRUE(preview->IsOk());
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1);

    auto* frame = new wxPreviewFrame(preview, m_frame, "Aliments");
    frame->Initialize();
    EXPECT_TRUE(preview->RenderPage(1));
    EXPECT_FALSE(m_diagram->IsPrinting());
    frame->Close(true /*force*/);
    EXPECT_TRUE(WaitUntilGone(frame));
}

// A preview destroyed unclosed with its parent, as on quitting, gives back the windows it
// disabled (and frees what disabled them).
TEST_F(GraphPrintoutTest, PreviewDestroyedWithItsParentEnablesTheOtherWindows)
{
    m_frame->Show(); // only shown windows are disabled by the preview
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    ShowPrintPreview(parent, new GraphPrintout("Liste 1", *m_diagram),
                     new GraphPrintout("Liste 2", *m_diagram), wxPrintData(), "Aliments");
    EXPECT_FALSE(m_frame->IsEnabled());
    delete parent;
    EXPECT_TRUE(m_frame->IsEnabled());
}

// The main window's print command opens the framework's preview frame over it,
// titled in the current language, showing its whole page, and disables the other
// windows until it closes. Twice in a row, as the frame once came up 43 pixels high.
TEST_F(MainFrameTest, PrintPreviewOpensTheTrianglePreview)
{
    Start("en_US.UTF-8"); // shown: only shown windows are disabled by the preview
    ASSERT_NE(Inside(m_frame).TrianglePanel(), nullptr);
    for (int time = 1; time <= 2; ++time)
    {
        SCOPED_TRACE(time);
        wxCommandEvent event;
        m_frame->OnPrintPreview(event);

        wxPreviewFrame* preview = PreviewFrameOf(m_frame);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetName(), "frame");
        EXPECT_EQ(preview->GetTitle(), "Foods");
        EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
        ExpectPreviewShowsAWholePage(preview);
        EXPECT_FALSE(m_frame->IsEnabled());
        EXPECT_FALSE(Inside(m_frame).TrianglePanel()->IsPrinting());

        preview->Close(true /*force*/);
        EXPECT_TRUE(WaitUntilGone(preview));
        EXPECT_TRUE(m_frame->IsEnabled());
    }
}
