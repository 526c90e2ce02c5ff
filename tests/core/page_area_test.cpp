// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/page_area.h"

#include <gtest/gtest.h>

#include <limits>

// Each side keeps the wider of the page set-up's margin and the printer's own.
TEST(PrintAreaOnPaper, InsideTheMarginsAndThePrintableArea)
{
    // The third value comes off the width and the fourth off the height. Default-made margins
    // count as zero, since the case without margins expects the whole sheet.
    const PageMargins usual{15, 15, 15, 15};
    const PageMargins none;
    struct Case
    {
        const char* name;
        double width, height;
        PageMargins setUp, printer;
        PageRect area;
    };
    // NaN compares false with every number, so it has to end as an empty area rather than pass
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With printer margins of 17 and 25, 210 - 15 - 17 = 178 and 297 - 15 - 25 = 257. On 20 mm
    // paper, 20 - 30 is held at 0 while the corner stays at 15.
    const Case cases[] = {
        {"A4, usual margins", 210, 297, usual, none, {15, 15, 180, 267}},
        {"US letter", 215.9, 279.4, usual, none, {15, 15, 185.9, 249.4}},
        {"a printer that cannot print the first 20 mm", 210, 297, usual, {20, 20, 5, 5},
         {20, 20, 175, 262}},
        {"a printer with wider margins below and right", 210, 297, usual, {3, 3, 17, 25},
         {15, 15, 178, 257}},
        {"no margins at all", 210, 297, none, none, {0, 0, 210, 297}},
        {"margins wider than the paper", 20, 297, usual, none, {15, 15, 0, 267}},
        {"no paper", 0, 0, usual, none, {15, 15, 0, 0}},
        {"an unknown paper", nan, nan, usual, none, {15, 15, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const PageRect area = PrintAreaOnPaper(c.width, c.height, c.setUp, c.printer);
        EXPECT_DOUBLE_EQ(area.x, c.area.x);
        EXPECT_DOUBLE_EQ(area.y, c.area.y);
        // Sizes come from subtractions such as 215.9 - 30, which binary rounds, hence the
        // tolerance. A NaN size would still fail.
        EXPECT_NEAR(area.width, c.area.width, 1e-9);
        EXPECT_NEAR(area.height, c.area.height, 1e-9);
    }
}
