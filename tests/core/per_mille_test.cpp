// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/per_mille.h"

#include <gtest/gtest.h>

#include <climits>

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

// The width a window needs so that a control widened to fit its text still ends
// inside it. Worked by hand from PerMillePosition: at 651 px, 720 thousandths start
// at 468 and leave 183 px; at 650 they start at 468 and leave 182.
TEST(PerMille, ClientExtentToShowIsTheSmallestThatLeavesRoom)
{
    struct Case
    {
        const char* name;
        int perMille;
        int extent;
        int client;
    };
    const Case cases[] = {
        {"group list at 720", 720, 183, 651},
        // 618 * 0.72 = 444.96 starts at 444: the truncation gives a pixel back.
        {"truncation gives a pixel back", 720, 174, 618},
        {"at the start", 0, 84, 84},
        {"half way, odd client", 500, 100, 199},
        {"one thousandth truncates to nothing", 1, 999, 999},
        {"nothing to show", 720, 0, 0},
        {"no room at the end", 1000, 10, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int client = ClientExtentToShow(c.perMille, c.extent);
        EXPECT_EQ(client, c.client);
        if (c.extent > 0 && client != INT_MAX)
        {
            // The room it leaves, and one pixel less leaves too little.
            EXPECT_GE(client - PerMillePosition(client, c.perMille), c.extent);
            EXPECT_LT(client - 1 - PerMillePosition(client - 1, c.perMille), c.extent);
        }
    }
}
