// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_csv_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Turns one table field into a kind and a float. ReadCsvValue trims blanks, then sorts the text by
// its first character or by whole words, and what remains goes to Number, which also reads the
// limit after a "<". Nothing is kept between calls.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Plain loops: a value rarely has a blank to drop, and this runs for every one.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words)
{
    // Words longer than the buffer below cannot match; the longest one passed here, "traces", has
    // 6 characters. The words must be given in lower case, since only the text is folded.
    if (text.size() > 8)
        return false;
    std::array<char, 8> lower{};
    std::transform(text.begin(), text.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    const std::string_view folded(lower.data(), text.size());
    return std::find(words.begin(), words.end(), folded) != words.end();
}

CsvValue Number(std::string_view text, bool decimalComma)
{
    // Most values are short: converted in place, without an allocation.
    std::array<char, 64> buffer;
    // Declared out here because first may point into it until the parsing is done.
    std::string longer;
    char* first = buffer.data();
    if (text.size() > buffer.size())
    {
        longer.assign(text);
        first = longer.data();
    }
    else
        std::copy(text.begin(), text.end(), first);
    char* const last = first + text.size();
    if (decimalComma)
        std::replace(first, last, ',', '.');
    // std::from_chars accepts a leading minus but no plus.
    if (first != last && *first == '+')
        ++first;
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "12g" stops at the g, and "1,5" at the comma unless
    // decimalComma turned it into a point. Out of range is let through to the next test.
    if (first == last || end != last || (error != std::errc() && error != std::errc::result_out_of_range))
        return {CsvValueKind::NotANumber, 0};
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        return {CsvValueKind::NotFinite, 0};
    return {CsvValueKind::Number, value};
}
} // namespace

float BelowLimitValue(float limit)
{
    return limit / 2;
}

CsvValue ReadCsvValue(std::string_view text, bool decimalComma)
{
    text = Trimmed(text);
    if (text.empty())
        return {CsvValueKind::Missing, 0};
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '.')
        return Number(text, decimalComma); // the usual case first
    if (c == '<')
    {
        // With decimalComma, "< 0,5" gives a limit of 0.5 and is read as 0.25. A lone "<" leaves
        // an empty text, hence NotANumber.
        const CsvValue limit = Number(Trimmed(text.substr(1)), decimalComma);
        if (limit.kind != CsvValueKind::Number)
            return limit;
        return {CsvValueKind::BelowLimit, BelowLimitValue(limit.value)};
    }
    // The dashes: hyphen-minus, and the en and em dashes a spreadsheet may put for it.
    if (text == "-" || text == "\xE2\x80\x93" || text == "\xE2\x80\x94" || IsOneOf(text, {"n", "nd", "n.d."}))
        return {CsvValueKind::Missing, 0};
    if (IsOneOf(text, {"traces", "trace", "tr", "tr."}))
        return {CsvValueKind::Traces, 0};
    // Signed numbers arrive here, after the lone "-" has been taken as missing; unknown words come
    // out as NotANumber.
    return Number(text, decimalComma);
}
