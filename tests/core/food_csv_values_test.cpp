// SPDX-License-Identifier: GPL-3.0-or-later
// One value of a food table in the notations published tables use, and the two
// encodings tables come in.

#include "files/food_csv_values.h"
#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Turns a kind into text so that a failed comparison shows words such as Traces and BelowLimit
// instead of bare integers. The switch has no default, so a compiler can warn when an enumerator
// is added and not listed here.
const char* KindName(CsvValueKind kind)
{
    switch (kind)
    {
    case CsvValueKind::Number:
        return "Number";
    case CsvValueKind::Traces:
        return "Traces";
    case CsvValueKind::BelowLimit:
        return "BelowLimit";
    case CsvValueKind::Missing:
        return "Missing";
    case CsvValueKind::NotANumber:
        return "NotANumber";
    case CsvValueKind::NotFinite:
        return "NotFinite";
    }
    return "?";
}
} // namespace

TEST(FoodCsvValues, EachNotationIsReadAsItsValue)
{
    // A comma counts as a decimal sign only when the row asks for it, so 12,5 without it is no
    // number rather than 12. 1e39 fits a double but exceeds the largest float, about 3.4e38, hence
    // NotFinite. The whole text must match a notation: - is Missing but -- is not, and TR is
    // Traces but tra is not.
    const struct
    {
        const char* text;
        bool decimalComma;
        CsvValueKind kind;
        float value;
    } cases[] = {
        {"12.5", false, CsvValueKind::Number, 12.5f},
        {"12,5", true, CsvValueKind::Number, 12.5f},
        {"12.5", true, CsvValueKind::Number, 12.5f}, // a point is taken too
        {"12,5", false, CsvValueKind::NotANumber, 0},
        {",5", true, CsvValueKind::Number, 0.5f},
        {"+3", false, CsvValueKind::Number, 3},
        {"-2", false, CsvValueKind::Number, -2}, // negative: for the caller to refuse
        {" 7 ", false, CsvValueKind::Number, 7},
        {"1e39", false, CsvValueKind::NotFinite, 0},
        {"inf", false, CsvValueKind::NotFinite, 0},
        {"nan", false, CsvValueKind::NotFinite, 0},
        {"traces", false, CsvValueKind::Traces, 0},
        {"Traces", true, CsvValueKind::Traces, 0},
        {"TR", false, CsvValueKind::Traces, 0},
        {"tr.", false, CsvValueKind::Traces, 0},
        {"trace", false, CsvValueKind::Traces, 0},
        {"< 0,5", true, CsvValueKind::BelowLimit, 0.25f}, // half the limit
        {"<0.5", false, CsvValueKind::BelowLimit, 0.25f},
        {"<  3", false, CsvValueKind::BelowLimit, 1.5f},
        {"< 0", false, CsvValueKind::BelowLimit, 0},
        {"< 0,5", false, CsvValueKind::NotANumber, 0},
        {"<", false, CsvValueKind::NotANumber, 0},
        {"< traces", false, CsvValueKind::NotANumber, 0},
        {"< 1e39", false, CsvValueKind::NotFinite, 0},
        {"", false, CsvValueKind::Missing, 0},
        {"   ", false, CsvValueKind::Missing, 0},
        {"-", false, CsvValueKind::Missing, 0},
        {"\xE2\x80\x93", false, CsvValueKind::Missing, 0}, // en dash
        {"\xE2\x80\x94", false, CsvValueKind::Missing, 0}, // em dash
        {"N", false, CsvValueKind::Missing, 0},
        {"nd", false, CsvValueKind::Missing, 0},
        {"ND", true, CsvValueKind::Missing, 0},
        {"n.d.", false, CsvValueKind::Missing, 0},
        {"--", false, CsvValueKind::NotANumber, 0},
        {"na", false, CsvValueKind::NotANumber, 0},
        {"tra", false, CsvValueKind::NotANumber, 0},
        {"abc", false, CsvValueKind::NotANumber, 0},
        {"1.5g", false, CsvValueKind::NotANumber, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.decimalComma ? " (decimal comma)" : ""));
        const CsvValue value = ReadCsvValue(c.text, c.decimalComma);
        EXPECT_STREQ(KindName(value.kind), KindName(c.kind));
        // Exact comparison holds because the expected fractions, 0.25, 0.5, 1.5 and 12.5, are sums
        // of powers of two and are not rounded in a float.
        EXPECT_EQ(value.value, c.value);
    }
}

TEST(TextEncoding, TheFirstByteThatIsNotUtf8IsFound)
{
    // Sixteen bytes long, so positions can be counted: after it, b is byte 16 and the 9C byte is
    // 17, while its first nine characters put the bad byte at index 9.
    const std::string ascii16 = "0123456789abcdef";
    const struct
    {
        const char* name;
        // A bad sequence is reported at its lead byte, not at the byte that breaks it: ok followed
        // by E2 82 gives 2, and E2 82 before a parenthesis gives 0. Overlong forms, surrogates and
        // codes above U+10FFFF are refused although their bytes follow the lead and continuation
        // pattern.
        std::string bytes;
        std::size_t first; // npos: all UTF-8
    } cases[] = {
        {"empty", "", std::string::npos},
        {"ASCII", ascii16 + ascii16, std::string::npos},
        {"two, three and four bytes", "\xC3\xA9\xC5\x93\xE2\x82\xAC\xF0\x9F\x8D\x8E", std::string::npos},
        {"Windows-1252 e acute", "Prot\xE9ines", 4},
        {"Windows-1252 oe after eight ASCII bytes", ascii16 + "b\x9C" "uf", 17},
        {"lone continuation byte", ascii16.substr(0, 9) + "\x80", 9},
        {"overlong two bytes", "\xC0\x80", 0},
        {"overlong three bytes", "a\xE0\x80\x80", 1},
        {"surrogate", "\xED\xA0\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut at the end", "ok\xE2\x82", 2},
        {"second byte not a continuation", "\xC3(", 0},
        {"third byte not a continuation", "\xE2\x82(", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstNonUtf8Byte(c.bytes), c.first);
    }
}

TEST(TextEncoding, Windows1252BecomesUtf8)
{
    const struct
    {
        // Bytes 80 to 9F are where Windows-1252 departs from Latin-1: 9C becomes U+0153, written
        // C5 93, while A0 and FF keep their code.
        std::string from;
        std::string to;
    } cases[] = {
        {"Nom;Glucides", "Nom;Glucides"},
        {"Prot\xE9ines", "Prot\xC3\xA9ines"},
        {"b\x9C" "uf \x8C" "uf", "b\xC5\x93uf \xC5\x92uf"},
        {"\x80 \x85 \x92 \x96 \x9F", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x80\x99 \xE2\x80\x93 \xC5\xB8"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined: same code
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"a\r\nb\n", "a\r\nb\n"},
        // Runs of ASCII longer than a word, on either side of the bytes above 7F.
        {"Fromage de ch\xE8vre frais, au lait cru;\x9C\x9C;0", "Fromage de ch\xC3\xA8vre frais, au lait cru;"
                                                            "\xC5\x93\xC5\x93;0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from);
        const std::string utf8 = Windows1252ToUtf8(c.from);
        EXPECT_EQ(utf8, c.to);
        // The output must itself pass the UTF-8 check, the five undefined bytes included, as they
        // become C2 81 and the like.
        EXPECT_EQ(FirstNonUtf8Byte(utf8), std::string::npos);
    }
}

// Every length of UTF-8, at both ends, written and read back; a code no character has
// is written as U+FFFD. Latin-1 bytes take one or two bytes each.
TEST(TextEncoding, Utf8IsWrittenAndReadBack)
{
    const struct
    {
        char32_t code;
        // The zero code needs the count and character constructor, since a string built from a
        // literal would stop at the zero and be empty.
        std::string utf8;
    } cases[] = {
        {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},            {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},          {0x800, "\xE0\xA0\x80"},    {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}, {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        // Starts non-empty to show that AppendUtf8 adds to the text and keeps what was there.
        std::string written = "a";
        AppendUtf8(written, c.code);
        EXPECT_EQ(written, "a" + c.utf8);
        // TakeUtf8 moves this pointer past the character it reads; the next check compares it with
        // the end of the bytes.
        const auto* in = reinterpret_cast<const std::uint8_t*>(c.utf8.data());
        const char32_t read = TakeUtf8(in);
        EXPECT_EQ(in, reinterpret_cast<const std::uint8_t*>(c.utf8.data() + c.utf8.size()));
        // D800 and 110000 were written as the replacement character, so they cannot read back as
        // the code they started from.
        if (c.utf8 != "\xEF\xBF\xBD")
        {
            EXPECT_EQ(read, c.code);
        }
    }
    // E8 becomes C3 A8: its top two bits go into the first byte (C0 + 3) and its low six into the
    // second (80 + 28, in hex).
    const std::uint8_t latin1[] = {'C', 'r', 0xE8, 'm', 'e', 0xA0, 0xFF};
    EXPECT_EQ(Latin1ToUtf8(latin1, sizeof latin1), "Cr\xC3\xA8me\xC2\xA0\xC3\xBF");
}
