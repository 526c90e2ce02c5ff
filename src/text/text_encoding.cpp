// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace
{
// The characters of bytes 80 to 9F; the undefined ones keep their own code.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

std::size_t FirstNonUtf8Byte(std::string_view bytes)
{
    const auto* const data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size)
    {
        // Tables are mostly ASCII: eight bytes at a time while no high bit is set.
        if (i + 8 <= size)
        {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0)
            {
                i += 8;
                continue;
            }
        }
        const std::uint8_t lead = data[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            else if (lead == 0xED)
                high = 0x9F; // surrogates above
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        }
        if (length == 0 || i + length > size || data[i + 1] < low || data[i + 1] > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    // Written in place, three bytes at most for a byte above 7F, and runs of ASCII, the
    // most of a table, eight bytes at a time.
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = in + bytes.size();
    std::size_t high = 0;
    const std::uint8_t* at = in;
    for (; end - at >= 8; at += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        // The high bits brought down to one a byte, then the bytes added up.
        high += static_cast<std::size_t>(((word >> 7) & 0x0101010101010101ull) * 0x0101010101010101ull >> 56);
    }
    for (; at != end; ++at)
        high += *at >> 7;
    std::string out(bytes.size() + 2 * high, '\0');
    char* to = out.data();
    while (in != end)
    {
        if (end - in >= 8)
        {
            std::uint64_t word;
            std::memcpy(&word, in, sizeof word);
            if ((word & 0x8080808080808080ull) == 0)
            {
                std::memcpy(to, in, sizeof word);
                in += 8;
                to += 8;
                continue;
            }
        }
        const std::uint8_t c = *in++;
        if (c < 0x80)
            *to++ = static_cast<char>(c);
        else
            to = PutUtf8(to, c < 0xA0 ? kHigh[c - 0x80] : c);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string Latin1ToUtf8(const std::uint8_t* bytes, std::size_t size)
{
    std::string text(2 * size, '\0');
    char* to = text.data();
    for (std::size_t i = 0; i < size; ++i)
        to = PutUtf8(to, bytes[i]);
    text.resize(static_cast<std::size_t>(to - text.data()));
    return text;
}

std::string Utf8Of(const wxString& text)
{
    std::string utf8;
    utf8.reserve(text.length());
    for (const wxUniChar c : text)
        AppendUtf8(utf8, static_cast<char32_t>(c.GetValue()));
    return utf8;
}
