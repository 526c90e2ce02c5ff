// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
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

namespace
{
// A made-up font: digits 7 pixels, capitals 8, other letters 6, blank and point 3,
// minus 4. Counts its calls.
struct FakeFont
{
    int calls = 0;
    int operator()(const wxString& text)
    {
        ++calls;
        int width = 0;
        for (wxUniChar c : text)
        {
            if (c >= '0' && c <= '9')
                width += 7;
            else if (c >= 'A' && c <= 'Z')
                width += 8;
            else if (c == ' ' || c == '.')
                width += 3;
            else if (c == '-')
                width += 4;
            else
                width += 6;
        }
        return width;
    }
};

// Where each word of a line starts, in the made-up font.
std::vector<int> WordStarts(const wxString& line)
{
    FakeFont font;
    std::vector<int> starts;
    for (size_t i = 0; i < line.length(); ++i)
    {
        if (line[i] != ' ' && (i == 0 || line[i - 1] == ' '))
            starts.push_back(font(line.Left(i)));
    }
    return starts;
}
} // namespace

// The names' column is 20 characters wide (7 pixels each here); each next column is
// as wide as its widest entry with a tab after it, plus a blank (3 pixels).
TEST(ComputeBalanceTabStops, NamesThenEachColumnsWidestEntry)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        std::vector<int> stops;
    };
    const Case cases[] = {
        // "49.0" 24 pixels; " 9.0" and the column names 20.
        {"column names and a food",
         L"nom\tGlu\tPro\tLip\tQt\u00E9\nPain\t49.0\t 9.0\t 3.2\t100.0\n", {140, 167, 190, 213}},
        {"the last column needs no stop", L"Pomme\t11.6\t 0.3\t 0.2\t1200.0 gr\n",
         {140, 167, 190, 213}},
        {"words wider than the numbers",
         L"name\tCarb\tProt\tFat\tQty\nglu\t10.0\t 0.0\t 0.0\t100.0", {140, 169, 198, 221}},
        {"a minus sign", L"x\t-1.0\t-2.0\t-3.0\t4.0\n", {140, 164, 188, 212}},
        // Names are kept whole in the text; one over 20 characters loses its columns
        // rather than pushing every other line's.
        {"a name over 20 characters",
         L"Pain complet au levain naturel et aux graines\t 1.0\t 0.0\t 0.0\t 2.5\n",
         {140, 163, 186, 209}},
        {"no columns", L"Fichier d'aliment : defaut.sapd\n", {140, 143, 146, 149}},
        {"nothing", L"", {140, 143, 146, 149}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeFont font;
        const wxString text = c.text;
        const BalanceTabStops stops = ComputeBalanceTabStops(text, text.length(), 7, std::ref(font));
        EXPECT_EQ(stops.listing, c.stops);
        EXPECT_EQ(stops.block, c.stops);
    }
}

// The group block's totals stand under the foods' columns while they are no wider
// than a value of three digits ("000.0", 31 pixels) or the column's entries; a large
// catalogue's totals get stops of their own, after the block's words, and leave the
// foods' columns as narrow as their values.
TEST(ComputeBalanceTabStops, TheGroupBlockUnderTheColumnsOrApart)
{
    const wxString foods = L"nom\tGlu\tPro\tLip\tQt\u00E9\nPain\t49.0\t 9.0\t 3.2\t100.0\n";
    struct Case
    {
        const char* name;
        wxString listing;
        const wchar_t* block;
        std::vector<int> listingStops;
        std::vector<int> blockStops;
    };
    const Case cases[] = {
        // "126.8" 31 pixels, "20.0" 24: the columns widen to them, the block shares.
        {"a meal's totals", foods,
         L"\nBilan repas\nmasse\t126.8\t 9.0\t 3.2\t100.0 gr\nPourcentage de \n"
         L"\u00E9nergie\t80.0\t20.0\t0.0\t836.0 kJ\n",
         {140, 174, 201, 224}, {140, 174, 201, 224}},
        // "15854.7" 45 pixels: apart, from "énergie" (42) and a blank.
        {"a catalogue's totals", foods,
         L"\nBilan repas\nmasse\t15854.7\t6408.0\t14934.1\t52800.0 gr\nPourcentage de \n"
         L"\u00E9nergie\t28.4\t11.5\t60.1\t934052.9 kJ\n",
         {140, 167, 190, 213}, {45, 93, 134, 182}},
        // The foods' own values of four digits make room for totals as wide.
        {"a large meal", L"Pain\t1225.0\t225.0\t80.0\t2500.0\n",
         L"\nBilan repas\nmasse\t1225.0\t225.0\t80.0\t2500.0 gr\n", {140, 181, 215, 242},
         {140, 181, 215, 242}},
        {"an empty meal", L"nom\tGlu\tPro\tLip\tQt\u00E9\n",
         L"\nBilan repas\nmasse\t 0.0\t 0.0\t 0.0\t 0.0 gr\nPourcentage de \n"
         L"\u00E9nergie\t0.0\t0.0\t0.0\t0.0 kJ\n",
         {140, 163, 186, 209}, {140, 163, 186, 209}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeFont font;
        const BalanceTabStops stops =
            ComputeBalanceTabStops(c.listing + c.block, c.listing.length(), 7, std::ref(font));
        EXPECT_EQ(stops.listing, c.listingStops);
        EXPECT_EQ(stops.block, c.blockStops);
    }
}

// Thousands of lines hold a handful of shapes of number: measuring stays cheap for a
// catalogue of any size.
TEST(ComputeBalanceTabStops, MeasuresEachShapeOfNumberOnce)
{
    wxString text = L"nom\tGlu\tPro\tLip\tQt\u00E9\n";
    for (int i = 0; i < 20000; ++i)
        text << wxString::Format("Aliment %05d\t%4.1f\t%4.1f\t%4.1f\t100.0\n", i, i % 1000 / 10.0,
                                 i % 97 / 10.0, i % 13 / 10.0);
    FakeFont font;
    const BalanceTabStops stops = ComputeBalanceTabStops(text, text.length(), 7, std::ref(font));
    EXPECT_EQ(stops.listing, (std::vector<int>{140, 167, 190, 213}));
    EXPECT_LT(font.calls, 20);
}

// Each word after the first starts at its stop, or a blank after the word before it
// when that one reaches past the stop; a line too wide moves its words left into the
// names' column, down to one blank after the first word.
TEST(AlignedHeaderLine, WordsOverTheirColumns)
{
    // Widths: "Nom" 20, "Glucide" 44, "Protides" 50, "Lipides" 44, "Qté" 20.
    const wchar_t* const header =
        L"Nom                         Glucide   Protides  Lipides   Qt\u00E9";
    struct Case
    {
        const char* name;
        const wchar_t* header;
        std::vector<int> stops;
        int available;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"every word at its stop", header, {60, 110, 170, 230}, 0, {0, 62, 112, 171, 230}},
        {"wide words push the next", header, {60, 80, 100, 120}, 0, {0, 62, 109, 162, 209}},
        {"room enough", header, {60, 80, 100, 120}, 229, {0, 62, 109, 162, 209}},
        {"too wide: into the names' column", header, {60, 80, 100, 120}, 200,
         {0, 32, 79, 132, 179}},
        {"too wide even so: a blank apart", header, {60, 80, 100, 120}, 50,
         {0, 23, 70, 123, 170}},
        {"more words than stops", header, {60}, 0, {0, 62, 109, 162, 209}},
        {"no stops", L"  Nom     Qt\u00E9  ", {}, 0, {0, 23}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeFont font;
        const wxString line = AlignedHeaderLine(c.header, c.stops, c.available, std::ref(font));
        EXPECT_EQ(WordStarts(line), c.starts) << line.utf8_string();
    }
}

// A refresh replaces only the lines between those the old and the new text share at
// their start and at their end; an edit anywhere is one run of lines.
TEST(ChangedLines, KeepsTheLinesSharedAtBothEnds)
{
    struct Case
    {
        const char* name;
        const wchar_t* before;
        const wchar_t* after;
        LineChange expected;
    };
    const Case cases[] = {
        {"the same text", L"a\nb\nc\n", L"a\nb\nc\n", {3, 0, 0}},
        {"a value changed inside", L"a\nb 1\nc\n", L"a\nb 2\nc\n", {1, 1, 1}},
        {"a line added first", L"b\nc\n", L"a\nb\nc\n", {0, 0, 1}},
        {"a line added last", L"a\nb\n", L"a\nb\nc\n", {2, 0, 1}},
        {"a line removed inside", L"a\nb\nc\n", L"a\nc\n", {1, 1, 0}},
        {"a name moved down", L"a\nb\nc\nd\n", L"a\nc\nd\nbb\n", {1, 3, 3}},
        {"the same length, other letters", L"ab\n", L"ba\n", {0, 1, 1}},
        {"everything replaced", L"a\nb\n", L"c\n", {0, 2, 1}},
        {"from nothing", L"", L"a\n", {0, 0, 1}},
        // The last line without its line break is a line of its own.
        {"a last line without a break", L"a\nb", L"a\nb\n", {1, 1, 1}},
        {"repeated lines", L"a\na\na\n", L"a\na\n", {2, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString before(c.before);
        const wxString after(c.after);
        const LineChange change =
            ChangedLines(ShownLines(before, 0, before.length()), ShownLines(after, 0, after.length()));
        EXPECT_EQ(change.first, c.expected.first);
        EXPECT_EQ(change.removed, c.expected.removed);
        EXPECT_EQ(change.inserted, c.expected.inserted);
    }
}

// A line is its characters and its break: lines that differ only past a short
// prefix, by a character's code above 255, or by the break are told apart, and a part
// of a text is read from its own start.
TEST(ShownLines, TellsLinesByEveryCharacter)
{
    const wxString text = L"Pomme\t1.0\nPomme\t1.1\nP\u0153uf\nP\u00F6uf\nlast";
    const std::vector<ShownLine> lines = ShownLines(text, 0, text.length());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0], lines[1]);
    EXPECT_NE(lines[2], lines[3]);
    EXPECT_EQ(lines[0].length, 10u);
    EXPECT_EQ(lines[4].length, 4u);
    const std::vector<ShownLine> part = ShownLines(text, 10, 20);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0], lines[1]);
    EXPECT_TRUE(ShownLines(text, 5, 5).empty());
}
