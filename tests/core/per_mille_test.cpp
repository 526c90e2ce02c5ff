// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/per_mille.h"

#include <gtest/gtest.h>

// Positions truncate W * x / 1000 computed in double; sizes multiply the single
// precision thousandth, which for some extents lands just under the whole number.
TEST(PerMille, PositionsAndSizesRoundEachTheirOwnWay)
{
    struct Case
    {
        const char* name;
        int extent;
        int perMille;
        int position;
        int size;
    };
    const Case cases[] = {
        {"72 px, 375", 72, 375, 27, 26},
        {"600 px, 500", 600, 500, 300, 300},
        {"0 px", 0, 630, 0, 0},
        {"1000 px, 1", 1000, 1, 1, 1},
        {"605 px, 850", 605, 850, 514, 514},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PerMillePosition(c.extent, c.perMille), c.position);
        EXPECT_EQ(PerMilleExtent(c.extent, c.perMille), c.size);
    }
}
