// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
std::string Printf(const char* format, float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}
} // namespace

// The listing writes its numbers without printf; they must read exactly as printf's,
// rounding ties to even included (0.25 -> "0.2", 0.75 -> "0.8").
TEST(FormatValue, SameDigitsAsPrintf)
{
    std::vector<float> values = {0.0f,   -0.0f,  0.05f,   0.25f,   0.75f,   -0.04f,  9.95f,
                                 99.95f, 1e7f,   -1e7f,   1e20f,   -3.4e38f, 123456.7f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min()};
    for (int i = -4000; i <= 4000; ++i)
    {
        values.push_back(static_cast<float>(i) / 4.0f);   // exact ties every other value
        values.push_back(static_cast<float>(i) * 0.05f);  // near ties
        values.push_back(static_cast<float>(i) * 12.345f);
    }
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> any(-100000.0f, 100000.0f);
    for (int i = 0; i < 20000; ++i)
        values.push_back(any(random));

    for (const char* format : {"%4.1f", "%3.1f", "%04.1f", "%03.1f", "%6.2f"})
    {
        for (float v : values)
        {
            const std::string got = FormatValue(format, v).utf8_string();
            if (got != Printf(format, v))
            {
                ADD_FAILURE() << format << " of " << Printf("%.9g", v) << ": " << got
                              << " instead of " << Printf(format, v);
                break;
            }
        }
    }
}
