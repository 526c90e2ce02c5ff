// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/per_mille.h"

#include <climits>
#include <cmath>

int PerMillePosition(int clientExtent, int perMille)
{
    // Integer product, double division, truncated toward zero.
    return static_cast<int>(static_cast<double>(clientExtent * perMille) / 1000.0);
}

int PerMilleExtent(int clientExtent, int perMille)
{
    // The thousandth is rounded to single precision and multiplied in single precision.
    const float unit = static_cast<float>(clientExtent / 1000.0);
    return static_cast<int>(unit * static_cast<float>(perMille));
}

int ClientExtentToShow(int perMille, int extent)
{
    if (extent <= 0)
        return 0;
    if (perMille >= 1000)
        return INT_MAX;
    // The room, client - PerMillePosition(client), grows by 0 or 1 with each pixel of
    // client: start from the exact quotient rounded up, which always leaves room, and
    // step down while one pixel less still does.
    int client = static_cast<int>(
        std::ceil(static_cast<double>(extent) * 1000.0 / (1000.0 - perMille)));
    auto room = [perMille](int c) { return c - PerMillePosition(c, perMille); };
    while (client > 1 && room(client - 1) >= extent)
        --client;
    return client;
}

int GaugeValue(float energy, int range)
{
    const double e = static_cast<double>(energy);
    if (!(e > 0.0)) // NaN and everything below 1 truncate to 0 or less
        return 0;
    if (e >= static_cast<double>(range))
        return range;
    return static_cast<int>(e);
}
