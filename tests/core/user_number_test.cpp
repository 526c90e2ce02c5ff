// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/per_mille.h"
#include "model/adjust.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

// Table-driven checks of two conversions: typed text to an optional double, and a float energy to
// an integer gauge position between 0 and a given range. A refused text must give an empty
// optional, which differs from a parsed zero.
TEST(ParseUserNumber, ReadsPointsAndCommasAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
    };
    // One comma or point serves as the decimal mark; 1e999 is too large for a double and is
    // refused, not read as infinity.
    const Case cases[] = {
        {"1500", 1500.0},       {"1500.5", 1500.5}, {"1500,5", 1500.5}, {" 12,25 ", 12.25},
        {"-3,5", -3.5},         {"1e3", 1000.0},    {"", std::nullopt}, {"abc", std::nullopt},
        {"1,2,3", std::nullopt}, {"1.5,2", std::nullopt}, {"12 kJ", std::nullopt},
        {"1e999", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseUserNumber(c.text), c.value);
    }
}

TEST(GaugeValue, IsDefinedForEveryEnergy)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float energy;
        int range;
        int value;
    };
    // Fractions are dropped, not rounded: 1079.9 gives 1079. INT_MAX has no exact float and rounds
    // up to 2147483648, so limiting 3e38 to the range in float and then casting would overflow.
    const Case cases[] = {
        {0.0f, 20900, 0},      {0.99f, 20900, 0},    {1079.9f, 20900, 1079},
        {20900.0f, 20900, 20900}, {5e9f, 20900, 20900}, {3e38f, INT_MAX, INT_MAX},
        {inf, 5000, 5000},     {-inf, 5000, 0},      {-12.0f, 5000, 0},
        {std::nanf(""), 5000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.energy);
        EXPECT_EQ(GaugeValue(c.energy, c.range), c.value);
    }
}
