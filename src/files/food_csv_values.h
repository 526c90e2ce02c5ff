// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One value of a food table, in the notations published tables use besides plain
// numbers: traces, values below a limit, values not measured.

#include <string_view>

enum class CsvValueKind
{
    Number,     ///< a plain number (it may be negative: that is for the caller to judge)
    Traces,     ///< "traces", "trace", "tr" (any case): read as 0
    BelowLimit, ///< "< x": read as BelowLimitValue(x)
    Missing,    ///< empty, "-" (or an en or em dash), "N", "nd", "n.d." (any case)
    NotANumber, ///< none of these
    NotFinite,  ///< a number single precision cannot hold: infinite, NaN, beyond its range
};

struct CsvValue
{
    CsvValueKind kind;
    float value; ///< what the value is read as (Number, Traces, BelowLimit), 0 otherwise
};

/// What "< x" is read as: half the limit, the middle of what the value can be, so that
/// it is wrong by x/2 at most either way.
float BelowLimitValue(float limit);

/// One field of a table, blanks around it ignored. With decimalComma a comma is the
/// decimal mark (a point is taken too). A sign '+' may lead a number.
CsvValue ReadCsvValue(std::string_view text, bool decimalComma);
