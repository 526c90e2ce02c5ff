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
    wxSize page;      // the page in printer pixels
    int ppiScreen;
    int ppiPrinter;
};

// One pixel per point on both sides: the printout draws exactly like the window.
const PageSetup kPlainPage{"plain", {600, 848}, {600, 848}, 96, 96};
// The preview's figures on this platform for A4: printer 1200 ppi, page 9917 x 14017,
// drawn into a 555 x 784 bitmap.
const PageSetup kPreviewPage{"A4 preview", {555, 784}, {9917, 14017}, 96, 1200};

void Prepare(wxPrintout& printout, wxDC& dc, const PageSetup& setup)
{
    printout.SetDC(&dc);
    printout.SetPageSizePixels(setup.page.x, setup.page.y);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), setup.page));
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

    // The diagram drawn for paper straight onto a memory DC, optionally with a page text.
    wxImage DrawnDirectly(const wxSize& size, float fontFactor, const wxString& pageText)
    {
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            m_diagram->SetPrinting(true);
            m_diagram->DrawDiagram(dc, fontFactor);
            m_diagram->SetPrinting(false);
            if (!pageText.empty())
                dc.DrawText(pageText, 10, 10);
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

// Page 1 is the paper diagram (white page, grey grid) with "Page    1" over it at
// (10, 10), in the diagram's font: 1.6 on paper, 1.7 in a preview.
TEST_F(GraphPrintoutTest, PrintsThePaperDiagramAndThePageNumber)
{
    struct Case
    {
        const char* name;
        bool preview;
        float fontFactor;
        float otherFactor;
    };
    const Case cases[] = {
        {"printing", false, 1.6f, 1.7f},
        {"previewing", true, 1.7f, 1.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only a preview makes its printout report IsPreview().
        wxPrintPreview preview(new GraphPrintout("Liste 1", *m_diagram));
        GraphPrintout plain("Liste 1", *m_diagram);
        wxPrintout& printout = c.preview ? *preview.GetPrintout() : plain;
        ASSERT_EQ(printout.IsPreview(), c.preview);

        const wxImage page = PrintPage(printout, kPlainPage);
        EXPECT_FALSE(m_diagram->IsPrinting());

        EXPECT_TRUE(SameImage(page, DrawnDirectly(kPlainPage.dc, c.fontFactor, "Page    1")));
        // The page text is really there, and the factor really decides the font.
        EXPECT_FALSE(SameImage(page, DrawnDirectly(kPlainPage.dc, c.fontFactor, "")));
        EXPECT_FALSE(SameImage(page, DrawnDirectly(kPlainPage.dc, c.otherFactor, "Page    1")));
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
        {{"printer", {600, 848}, {600, 848}, 96, 300}, 3.125},
        // Height figures that differ from the width's change nothing.
        {{"tall page", {555, 400}, {9917, 99999}, 96, 1200}, 0.69955},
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
// titled in the current language, and disables the other windows until it closes.
TEST_F(MainFrameTest, PrintPreviewOpensTheTrianglePreview)
{
    Start("en_US.UTF-8"); // shown: only shown windows are disabled by the preview
    ASSERT_NE(m_frame->TrianglePanel(), nullptr);
    wxCommandEvent event;
    m_frame->OnPrintPreview(event);

    wxPreviewFrame* preview = PreviewFrameOf(m_frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetName(), "frame");
    EXPECT_EQ(preview->GetTitle(), "Foods");
    // Asked for 600 x 650; the framework widens the frame to fit its control bar.
    EXPECT_EQ(preview->GetSize().y, 650);
    EXPECT_GE(preview->GetSize().x, 600);
    EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(preview->IsShown());
    EXPECT_FALSE(m_frame->IsEnabled());
    EXPECT_FALSE(m_frame->TrianglePanel()->IsPrinting());

    preview->Close(true /*force*/);
    EXPECT_TRUE(WaitUntilGone(preview));
    EXPECT_TRUE(m_frame->IsEnabled());
}
