// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/triangle_geometry.h"
#include "grid_segments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Complex = std::complex<double>;
} // namespace

// The rotations are computed from the stored pi 3.1415927, not from the exact value;
// the expected digits are the cosines and sines of pi/6, pi/3 and 2pi/3 for that pi.
TEST(TriangleGeometry, RotationsComeFromTheStoredPi)
{
    const TriangleGeometry g(10.0f);
    EXPECT_DOUBLE_EQ(g.Rotation30().real(), 0.8660253999169214);
    EXPECT_DOUBLE_EQ(g.Rotation30().imag(), 0.5000000066987363);
    EXPECT_DOUBLE_EQ(g.Rotation60().real(), 0.49999998660252726);
    EXPECT_DOUBLE_EQ(g.Rotation60().imag(), 0.866025411519473);
    EXPECT_DOUBLE_EQ(g.Rotation120().real(), -0.500000026794945);
    EXPECT_DOUBLE_EQ(g.Rotation120().imag(), 0.8660253883143694);
}

// A 600-pixel-wide DC: the figures of the diagram's worked example. The apex lands on
// x = 299 (exact trigonometry would give 300) because of the stored constants.
TEST(TriangleGeometry, SixHundredPixelsWide)
{
    const float u = DiagramUnit(600, 1.0);
    ASSERT_EQ(u, 10.0f);
    const TriangleGeometry g(u);
    EXPECT_EQ(g.Side(), Complex(460.0, 0.0));
    EXPECT_EQ(g.Centre(), Complex(300.0, 320.0));
    // About (C.x - s/2, C.y + s / (2 sqrt 3)).
    EXPECT_NEAR(g.BottomLeft().real(), 70.0, 1e-6);
    EXPECT_NEAR(g.BottomLeft().imag(), 452.7906, 1e-4);
    EXPECT_EQ(g.MarkerRadius(), 10);

    struct Case
    {
        const char* name;
        double carbohydrate;
        double fat;
        IntPoint expected;
    };
    const Case cases[] = {
        {"all carbohydrate: apex", 100, 0, {299, 54}},
        {"all fat: bottom right", 0, 100, {530, 452}},
        {"all protein: bottom left", 0, 0, {70, 452}},
        {"50 % carbohydrate, 20 % fat", 50, 20, {276, 253}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g.PointAt(c.carbohydrate, c.fat), c.expected);
    }
}

// The unit follows the width in logical units; below 60 pixels it drops under 1 and
// the markers shrink to nothing while the grid stays.
TEST(TriangleGeometry, UnitAndMarkerRadius)
{
    struct Case
    {
        const char* name;
        int width;
        double scale;
        float unit;
        int radius;
    };
    const Case cases[] = {
        {"600 px", 600, 1.0, 10.0f, 10},
        {"1200 px at scale 2", 1200, 2.0, 10.0f, 10},
        {"60 px", 60, 1.0, 1.0f, 1},
        {"59 px", 59, 1.0, 59.0f / 60.0f, 0},
        {"0 px", 0, 1.0, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float u = DiagramUnit(c.width, c.scale);
        EXPECT_FLOAT_EQ(u, c.unit);
        EXPECT_EQ(TriangleGeometry(u).MarkerRadius(), c.radius);
    }
    // The grid of a 59-pixel DC is still a real triangle.
    const auto sides = GridSegments(TriangleGeometry(DiagramUnit(59, 1.0)), {0, 0});
    EXPECT_NE(sides[0].a, sides[0].b);
}

// min(W, H) / (2 ppiY factor) * 8 in float, truncated, at least 3.
TEST(TriangleGeometry, ScaledFontSize)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        int ppiY;
        float factor;
        int points;
    };
    const Case cases[] = {
        {"600 x 600 screen", 600, 600, 96, 1.0f, 25},      // 600 / 192 * 8 = 25
        {"height decides", 600, 400, 96, 1.0f, 16},        // 16.67
        {"preview factor", 600, 600, 96, 1.7f, 14},        // 14.71
        {"print factor", 600, 600, 96, 1.6f, 15},          // 15.63
        {"A4 printer page", 9917, 14017, 1200, 1.6f, 20},  // 20.66
        {"tiny DC", 10, 10, 96, 1.0f, 3},                  // 0.42 -> the minimum
        {"just under 3", 71, 100, 96, 1.0f, 3},            // 2.96 -> the minimum
        {"no resolution", 600, 600, 0, 1.0f, 3},           // would divide by zero
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScaledFontSize(c.width, c.height, c.ppiY, c.factor), c.points);
    }
}

// The 30 grid lines for u = 10, pass by pass: the side first, then the parallels at
// every tenth toward the opposite corner. Expected values worked out from the stored
// constants with double-precision complex arithmetic.
TEST(TriangleGeometry, GridSegments)
{
    const TriangleGeometry g(10.0f);
    const std::vector<IntSegment> lines = GridSegments(g, {0.0, 0.0});
    ASSERT_EQ(lines.size(), 30u);

    struct Case
    {
        const char* name;
        std::size_t index;
        IntSegment expected;
    };
    const Case cases[] = {
        {"bottom side (no carbohydrate)", 0, {{70, 452}, {530, 452}}},
        {"50 % carbohydrate", 5, {{184, 253}, {414, 253}}},
        {"90 % carbohydrate, the shortest", 9, {{276, 94}, {322, 94}}},
        {"left side (no fat), from the apex", 10, {{300, 54}, {69, 452}}},
        {"90 % fat", 19, {{507, 412}, {483, 452}}},
        {"right side (no protein), from the bottom right", 20, {{529, 452}, {300, 54}}},
        {"90 % protein", 29, {{115, 452}, {92, 412}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines[c.index], c.expected);
    }

    // The shadow grid: the offset is added before truncating.
    const std::vector<IntSegment> shadow = GridSegments(g, {1.0, 1.0});
    EXPECT_EQ(shadow[0], (IntSegment{{71, 453}, {531, 453}}));
    EXPECT_EQ(shadow[10], (IntSegment{{301, 55}, {70, 453}}));
    EXPECT_EQ(shadow[20], (IntSegment{{530, 453}, {301, 55}}));

    // The three passes start at the three vertices, each rotated from the one before.
    const auto passes = g.GridPasses();
    EXPECT_EQ(passes[0].start, g.BottomLeft());
    EXPECT_NEAR(passes[1].start.real(), 300.0, 1e-3);
    EXPECT_NEAR(passes[1].start.imag(), 54.4189, 1e-3);
    EXPECT_NEAR(passes[2].start.real(), 530.0, 1e-3);
    EXPECT_NEAR(passes[2].start.imag(), 452.7906, 1e-3);
}

// Label corners for u = 10 (apex (299, 54), fat corner (530, 452), protein corner
// (70, 452)); every sum is truncated toward zero, negative ones too.
TEST(TriangleGeometry, LabelPositions)
{
    const TriangleGeometry g(10.0f);
    struct Case
    {
        const char* name;
        int w;
        int h;
        IntPoint carbohydrate;
        IntPoint fat;
        IntPoint protein;
    };
    const Case cases[] = {
        // 10 - 30 = -20; 15 / 3 = 5; 30 + 10 = 40; 10 + 15 = 25.
        {"60 x 15", 60, 15, {299, 29}, {510, 457}, {30, 457}},
        // 10 - 12.5 = -2.5 -> -2 (not -3); 16 / 3 = 5.33 -> 5; 12.5 + 10 -> 22.
        {"25 x 16, fractions", 25, 16, {299, 28}, {528, 457}, {48, 457}},
        {"no text", 0, 0, {299, 44}, {540, 452}, {60, 452}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto at = g.LabelPositions(c.w, c.h);
        EXPECT_EQ(at[0], c.carbohydrate);
        EXPECT_EQ(at[1], c.fat);
        EXPECT_EQ(at[2], c.protein);
    }
}

// A label placed past an edge of a narrow or low window moves back inside it, as
// little as needed; one that fits stays where the diagram put it.
TEST(TriangleGeometry, KeepInside)
{
    struct Case
    {
        const char* name;
        IntPoint at;
        int w, h;
        IntPoint kept;
    };
    // An area of 390 x 300.
    const Case cases[] = {
        {"inside", {100, 100}, 60, 15, {100, 100}},
        {"past the left edge", {-12, 100}, 60, 15, {0, 100}},
        {"past the bottom", {40, 292}, 60, 15, {40, 285}},
        {"past the right edge and the bottom", {350, 299}, 60, 15, {330, 285}},
        {"above the top", {200, -4}, 60, 15, {200, 0}},
        {"wider than the area", {-30, 10}, 500, 15, {0, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepInside(c.at, c.w, c.h, 390, 300), c.kept);
    }
}

// The rows a diagram of u = 10 draws on: from the carbohydrate label (apex at 54,
// label at 54 - 10 - h) to the lower labels (452 + h / 3 + h) or the meal total's ring
// on the base (452 + 20), whichever is lower.
TEST(TriangleGeometry, VerticalExtent)
{
    const TriangleGeometry g(10.0f);
    const IntRange tall = g.VerticalExtent(30);
    EXPECT_EQ(tall.top, 14);
    EXPECT_EQ(tall.bottom, 492);
    const IntRange small = g.VerticalExtent(6);
    EXPECT_EQ(small.top, 34); // the ring about the apex reaches higher than the label
    EXPECT_EQ(small.bottom, 472);
}

// Each kind's discs: boxes of (x - r, y - r, 2r, 2r); the meal total is a ring of 2r
// under a centre of r; unknown kinds draw nothing.
TEST(TriangleGeometry, MarkerDiscs)
{
    struct Case
    {
        const char* name;
        MarkerKind kind;
        int count;
        MarkerFill first;
        MarkerFill second;
    };
    const Case cases[] = {
        {"reference", MarkerKind::Reference, 1, MarkerFill::StockRed, MarkerFill::StockRed},
        {"meal food", MarkerKind::MealFood, 1, MarkerFill::StockGreen, MarkerFill::StockRed},
        {"meal at selection", MarkerKind::MealAtSelection, 1, MarkerFill::TableGrey, MarkerFill::StockRed},
        {"meal total", MarkerKind::MealTotal, 2, MarkerFill::TableYellow, MarkerFill::TableBlack},
        {"current food", MarkerKind::CurrentFood, 1, MarkerFill::TableGreen, MarkerFill::StockRed},
        {"5 unknown", static_cast<MarkerKind>(5), 0, MarkerFill::StockRed, MarkerFill::StockRed},
        {"none", MarkerKind::None, 0, MarkerFill::StockRed, MarkerFill::StockRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MarkerShape shape = TriangleGeometry::MarkerDiscs({276, 253, c.kind}, 10);
        ASSERT_EQ(shape.count, c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ(shape.discs[0].fill, c.first);
        if (c.count == 2)
        {
            EXPECT_EQ(shape.discs[0].box, (IntRect{256, 233, 40, 40}));
            EXPECT_EQ(shape.discs[1].box, (IntRect{266, 243, 20, 20}));
            EXPECT_EQ(shape.discs[1].fill, c.second);
        }
        else
        {
            EXPECT_EQ(shape.discs[0].box, (IntRect{266, 243, 20, 20}));
        }
    }
}

// Shares from a damaged food file (NaN, infinities) must not overflow the integer
// conversion: the point lands far outside any DC.
TEST(TriangleGeometry, DamagedSharesLandOutsideTheDiagram)
{
    const TriangleGeometry g(10.0f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const IntPoint p : {g.PointAt(nan, 0), g.PointAt(inf, 0), g.PointAt(0, -inf)})
    {
        EXPECT_TRUE(std::abs(p.x) >= 100000 || std::abs(p.y) >= 100000);
    }
}
