// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/tgraphique.h"
#include "main_frame_fixture.h"
#include "diagram/triangle_geometry.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <ostream>

namespace
{
struct Rgb
{
    int r;
    int g;
    int b;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

[[maybe_unused]] void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The diagram's colours.
const Rgb kBackground{192, 192, 192};
const Rgb kShadow{128, 128, 128};
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlack{0, 0, 0};
const Rgb kYellow{255, 255, 0};

Rgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

Rgb At(const wxImage& image, IntPoint p)
{
    return At(image, p.x, p.y);
}

int CountPixels(const wxImage& image, const Rgb& colour)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += At(image, x, y) == colour ? 1 : 0;
    return n;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// A food of 100 g with the given grams of each nutrient, rescaled to quantity.
FoodEntry Food(const wxString& name, float carbohydrate, float protein, float fat,
               float quantity = 100.0f)
{
    FoodEntry e(name, carbohydrate, protein, fat, 100.0f, 1);
    SetQuantity(e, quantity);
    return e;
}

// Where the diagram puts an entry on a 600-pixel-wide DC (u = 10).
IntPoint PointOf(const FoodEntry& e)
{
    return TriangleGeometry(10.0f).PointAt(CarbohydrateShare(e), FatShare(e));
}
} // namespace

// Every test starts from the shared state of a fresh program and leaves it so.
class TgraphiqueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        // Mass shares make the compositions below read as plain percentages.
        PercentageBasis() = kBasisMass;
        m_frame = new wxFrame(nullptr, wxID_ANY, "diagram test");
        m_diagram = new Tgraphique(m_frame, wxID_ANY, wxPoint(100, 100), wxSize(100, 100),
                                   "Triangle");
    }

    void TearDown() override
    {
        m_frame->Destroy();
        ResetProgramState();
    }

    wxImage Render(bool printing = false, wxSize size = wxSize(600, 600))
    {
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            m_diagram->SetPrinting(printing);
            m_diagram->DrawDiagram(dc, 1.0f);
            m_diagram->SetPrinting(false);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* m_frame = nullptr;
    Tgraphique* m_diagram = nullptr;
};

TEST_F(TgraphiqueTest, ConstructionSetsStyleNameAndTooltip)
{
    EXPECT_FALSE(m_diagram->IsPrinting());
    EXPECT_EQ(m_diagram->GetName(), "panel");
    EXPECT_TRUE(m_diagram->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(m_diagram->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    ASSERT_NE(m_diagram->GetToolTip(), nullptr);
    EXPECT_EQ(m_diagram->GetToolTipText(), "Triangle");
}

// Grey on screen, white on paper; the corners are far from the grid and the labels.
TEST_F(TgraphiqueTest, Background)
{
    for (bool printing : {false, true})
    {
        SCOPED_TRACE(printing ? "printing" : "screen");
        const wxImage image = Render(printing);
        const Rgb expected = printing ? kWhite : kBackground;
        EXPECT_EQ(At(image, 5, 595), expected);
        EXPECT_EQ(At(image, 595, 5), expected);
        EXPECT_EQ(At(image, 595, 595), expected);
    }
}

// On screen a white grid lies over a grey shadow one pixel right and below; on paper
// only the shadow is drawn. Lines from the geometry for u = 10: the bottom side runs
// along y = 452 and the 50 % carbohydrate line along y = 253 (x 184 to 414).
TEST_F(TgraphiqueTest, GridOverItsShadow)
{
    struct Case
    {
        const char* name;
        IntPoint onLine;
    };
    const Case cases[] = {
        {"bottom side", {184, 452}},
        {"50 % carbohydrate", {242, 253}},
    };
    const wxImage screen = Render(false);
    const wxImage paper = Render(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(screen, c.onLine), kWhite);
        EXPECT_EQ(At(screen, c.onLine.x + 1, c.onLine.y + 1), kShadow);
        EXPECT_EQ(At(paper, c.onLine), kWhite); // the page itself
        EXPECT_EQ(At(paper, c.onLine.x + 1, c.onLine.y + 1), kShadow);
    }

    // The 10 % carbohydrate line (y = 412) crosses the shadows of the sloped lines: on
    // screen it covers them, on paper they show through the white page.
    int screenMarks = 0;
    int paperMarks = 0;
    for (int x = 100; x <= 495; ++x)
    {
        screenMarks += At(screen, x, 412) == kWhite ? 0 : 1;
        paperMarks += At(paper, x, 412) == kWhite ? 0 : 1;
    }
    EXPECT_EQ(screenMarks, 0);
    EXPECT_GT(paperMarks, 10);
}

// With an empty meal nothing but the grid and labels is drawn, even though the
// working entries and the reference hold values.
TEST_F(TgraphiqueTest, EmptyMealHasNoMarkersAndNoLine)
{
    const wxImage bare = Render();

    BalanceReference() = BuiltInBalanceEntry();
    CurrentFood() = Food("a", 10, 60, 30);
    MealAtSelection() = Food("b", 40, 20, 40);
    MealTotal() = Food("c", 20, 20, 60);
    const wxImage image = Render();

    EXPECT_EQ(CountPixels(image, kRed), 0);
    EXPECT_EQ(CountPixels(image, kGreen), 0);
    EXPECT_EQ(CountPixels(image, kYellow), 0);
    EXPECT_TRUE(SameImage(image, bare));
}

// A meal food gets its marker only above 0.1 g (a food just chosen sits at 0.001 g).
TEST_F(TgraphiqueTest, MealFoodMarkerNeedsMoreThanATenthOfAGram)
{
    struct Case
    {
        const char* name;
        float quantity;
        bool marked;
    };
    const Case cases[] = {
        {"just chosen, 0.001 g", 0.001f, false},
        {"0 g", 0.0f, false},
        {"negative", -5.0f, false},
        {"0.05 g", 0.05f, false},
        {"exactly 0.1 g", 0.1f, false},
        {"0.11 g", 0.11f, true},
        {"100 g", 100.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Meal().Clear();
        FoodEntry pain = Food("Pain", 70, 20, 10);
        pain.SetQuantityField(c.quantity); // the proportions alone place the marker
        Meal().AccessOrCreate(pain.GetName()) = pain.GetValues();
        const wxImage image = Render();
        EXPECT_EQ(At(image, PointOf(pain)) == kGreen, c.marked);
        EXPECT_EQ(CountPixels(image, kGreen) > 0, c.marked);
    }
}

// Each marker kind at its own place, with its colours. Drawn on paper, where the grey
// of the meal at selection stands out from the page.
TEST_F(TgraphiqueTest, MarkerKinds)
{
    const FoodEntry pain = Food("Pain", 70, 20, 10);
    Meal().Insert(pain);
    Meal().AccessOrCreate("current"); // just chosen: in the meal at 0 g, no marker of its own
    CurrentFood() = Food("current", 10, 60, 30);
    MealAtSelection() = Food("at selection", 40, 20, 40);
    MealTotal() = Food("total", 20, 20, 60);
    BalanceReference() = BuiltInBalanceEntry();

    struct Case
    {
        const char* name;
        FoodEntry entry;
        Rgb centre;
    };
    const Case cases[] = {
        {"kind 1, meal food: stock green", pain, kGreen},
        {"kind 4, current food: table green", CurrentFood(), kGreen},
        {"kind 2, meal at selection: table grey", MealAtSelection(), kBackground},
        {"kind 3, meal total: black centre", MealTotal(), kBlack},
        {"kind 0, reference: stock red", BalanceReference(), kRed},
    };
    const wxImage image = Render(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const IntPoint p = PointOf(c.entry);
        EXPECT_EQ(At(image, p), c.centre);
        // Inside the radius of 10 the fill goes on; outside it the page shows again,
        // except around the meal total, whose yellow ring reaches 20.
        EXPECT_EQ(At(image, p.x + 7, p.y), c.centre);
        if (c.centre == kBlack)
        {
            EXPECT_EQ(At(image, p.x + 15, p.y), kYellow);
            EXPECT_EQ(At(image, p.x, p.y - 15), kYellow);
            EXPECT_EQ(At(image, p.x + 23, p.y), kWhite);
        }
        else
        {
            EXPECT_EQ(At(image, p.x + 13, p.y), kWhite);
        }
    }
}

// All markers on one spot: the reference is drawn last and stays on top, inside the
// meal total's yellow ring.
TEST_F(TgraphiqueTest, ReferenceOnTop)
{
    const FoodEntry spot = Food("spot", 50, 30, 20);
    Meal().Insert(spot);
    CurrentFood() = spot;
    MealAtSelection() = spot;
    MealTotal() = spot;
    BalanceReference() = spot;

    const wxImage image = Render();
    const IntPoint p = PointOf(spot);
    EXPECT_EQ(At(image, p), kRed);
    EXPECT_EQ(At(image, p.x + 15, p.y), kYellow);
}

// The line from the meal at selection to the current food: grey, 2 pixels wide, drawn
// even when neither has a marker. Both at 25 % carbohydrate, so the line is level.
TEST_F(TgraphiqueTest, ConnectingLine)
{
    Meal().AccessOrCreate("just chosen"); // a meal entry of 0 g: no marker
    Meal().AccessOrCreate("chosen before");
    // Proportions of full foods, quantities of foods without markers.
    MealAtSelection() = Food("at selection", 25, 55, 20);
    MealAtSelection().SetQuantityField(0.05f);
    CurrentFood() = Food("just chosen", 25, 25, 50);
    CurrentFood().SetQuantityField(0.001f);
    const IntPoint from = PointOf(MealAtSelection());
    const IntPoint to = PointOf(CurrentFood());
    ASSERT_EQ(from.y, to.y);
    ASSERT_GT(to.x - from.x, 100);

    const wxImage image = Render();
    const int y = from.y;
    int upper = 0;
    int lower = 0;
    int above = 0;
    int below = 0;
    const int length = to.x - from.x - 1;
    for (int x = from.x + 1; x < to.x; ++x)
    {
        upper += At(image, x, y - 1) == kShadow ? 1 : 0;
        lower += At(image, x, y) == kShadow ? 1 : 0;
        above += At(image, x, y - 2) == kShadow ? 1 : 0;
        below += At(image, x, y + 1) == kShadow ? 1 : 0;
    }
    EXPECT_EQ(upper, length);
    EXPECT_EQ(lower, length);
    // Beyond the two rows only the shadows of crossing grid lines are grey.
    EXPECT_LT(above, 20);
    EXPECT_LT(below, 20);
    EXPECT_EQ(CountPixels(image, kGreen), 0);

    // Taken out of the meal ("Retire"), the current food has no line and no marker:
    // its entry would otherwise stand wherever it was left.
    CurrentFood().SetQuantityField(5.0f); // large enough for a marker of its own
    Meal().Erase("just chosen");
    const wxImage removed = Render();
    int line = 0;
    for (int x = from.x + 12; x < to.x - 12; ++x)
        line += At(removed, x, y) == kShadow ? 1 : 0;
    EXPECT_LT(line, 20);
    EXPECT_EQ(CountPixels(removed, kGreen), 0);
}

// A DC narrower than 60 pixels shrinks the markers to nothing but still draws.
TEST_F(TgraphiqueTest, NarrowDcDrawsNoMarkers)
{
    Meal().Insert(Food("Pain", 70, 20, 10));
    BalanceReference() = BuiltInBalanceEntry();
    MealTotal() = Food("total", 20, 20, 60);

    const wxImage narrow = Render(false, wxSize(59, 80));
    EXPECT_EQ(CountPixels(narrow, kGreen), 0);
    EXPECT_EQ(CountPixels(narrow, kRed), 0);
    EXPECT_EQ(CountPixels(narrow, kYellow), 0);
    EXPECT_GT(CountPixels(narrow, kWhite), 0); // the grid

    const wxImage wide = Render(false, wxSize(120, 160));
    EXPECT_GT(CountPixels(wide, kRed), 0);
}

// The corner labels show whole inside the panel in every language, whatever its size:
// at the main window's default size with and without a window manager's title bar,
// narrow, and grown wide (where the diagram itself runs below the panel). The labels
// are the only black of an empty meal's diagram, so the panel shows as much black as
// the three labels drawn apart in the diagram's font, twice over on its grey as the
// diagram draws them (a few edge pixels aside, where a grid line runs under them).
TEST_F(TgraphiqueTest, LabelsShowWholeInsideThePanel)
{
    auto black = [](const wxImage& image) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 &&
                             image.GetBlue(x, y) < 40
                         ? 1
                         : 0;
        return n;
    };
    const wxSize sizes[] = {
        {391, 333}, // the main window's default, no window manager
        {390, 307}, // the same under a window manager's title bar
        {250, 330}, // narrow
        {756, 333}, // grown wide
    };
    for (Language language : {kFrench, kEnglish, kSpanish})
    {
        SetCurrentLanguage(language);
        for (const wxSize& size : sizes)
        {
            SCOPED_TRACE(std::to_string(language) + ": " + std::to_string(size.x) + " x " +
                         std::to_string(size.y));
            const wxImage panel = Render(false, size);
            int apart = 0;
            for (const char* label : {"Glucides", "Lipides", "Protides"})
            {
                wxBitmap bitmap(size, 24);
                wxMemoryDC dc(bitmap);
                dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
                dc.Clear();
                dc.SetFont(wxFont(ScaledFontSize(size.x, size.y, dc.GetPPI().y, 1.0f),
                                  wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
                dc.DrawText(T(label), 2, 2);
                dc.DrawText(T(label), 2, 2);
                dc.SelectObject(wxNullBitmap);
                apart += black(bitmap.ConvertToImage());
            }
            EXPECT_GT(apart, 100);
            EXPECT_NEAR(black(panel), apart, apart / 25);
        }
    }
    SetCurrentLanguage(kFrench);
}
