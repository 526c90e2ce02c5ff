// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// "%W.1f" for a float, written out by hand: a float times 10 is exact in double, so
// rounding it to an integer (ties to even, as printf does) gives printf's digits.
// Anything else (other formats, NaN, huge values) goes through snprintf.
bool AppendTenths(wxString& out, int width, bool zeroPad, float value)
{
    const double tenths = static_cast<double>(value) * 10.0;
    if (!(std::fabs(tenths) < 1.0e15))
        return false;
    long long n = std::llrint(tenths); // the default rounding mode: ties to even
    const bool negative = std::signbit(value);
    if (n < 0)
        n = -n;
    char digits[32];
    int length = 0;
    digits[length++] = static_cast<char>('0' + n % 10);
    digits[length++] = '.';
    n /= 10;
    do
    {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    // Put together, then appended at once: a listing appends hundreds of thousands.
    const int used = length + (negative ? 1 : 0);
    const int padding = std::max(0, width - used);
    wchar_t field[64];
    int size = 0;
    if (!zeroPad)
        size = std::max(0, std::min(padding, 16)); // no format of the balance pads more
    std::fill(field, field + size, L' ');
    if (negative)
        field[size++] = L'-';
    if (zeroPad)
    {
        const int zeros = std::min(padding, 16);
        std::fill(field + size, field + size + zeros, L'0');
        size += zeros;
    }
    while (length > 0)
        field[size++] = static_cast<wchar_t>(digits[--length]);
    out.append(field, static_cast<size_t>(size));
    return true;
}
} // namespace

void AppendValue(wxString& out, const char* format, float value)
{
    // The four formats of the balance: "%4.1f", "%3.1f", "%04.1f", "%03.1f".
    const bool zeroPad = format[1] == '0';
    const char* rest = format + (zeroPad ? 2 : 1);
    if (format[0] == '%' && rest[0] >= '1' && rest[0] <= '9' && std::strcmp(rest + 1, ".1f") == 0 &&
        AppendTenths(out, rest[0] - '0', zeroPad, value))
        return;
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    if (length > 0)
        out.append(wxString::FromAscii(buffer, std::min<size_t>(length, sizeof buffer - 1)));
}

wxString FormatValue(const char* format, float value)
{
    wxString out;
    AppendValue(out, format, value);
    return out;
}
