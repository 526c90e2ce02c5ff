// SPDX-License-Identifier: GPL-3.0-or-later
// The name fields the import builds from a table's UTF-8 text without the toolkit's
// strings, held against what the toolkit's way (wxString, StoredName, EncodeName) gives.

#include "files/food_csv_records.h"
#include "files/food_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800)
    {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Where the quick way answers, it must give the toolkit's answer: the stored field, the
// name's length and Latin-1-ness that choose the note, the text the note quotes (the
// name as given) and the stored name it shows.
void ExpectTheToolkitsAnswer(const std::string& utf8)
{
    SpeltName spelt;
    if (!SpellNameField(utf8, spelt))
        return;
    const wxString name = wxString::FromUTF8(utf8);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.utf8_string(), utf8);
    const wxString stored = StoredName(name);
    const auto field = EncodeName(stored);
    EXPECT_EQ(std::string(spelt.field.begin(), spelt.field.end()), std::string(field.begin(), field.end()));
    EXPECT_EQ(spelt.characters, name.length());
    bool latin1 = true;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
        latin1 = latin1 && (*it).GetValue() <= 0xFF;
    EXPECT_EQ(spelt.latin1, latin1);
    EXPECT_EQ(NameFieldUtf8(spelt.field.data()), stored.utf8_string());
}
} // namespace

// Every character up to U+3000 and a sample beyond, alone, inside a short name, at the
// end of a name of 19 characters (so that a spelling of two crosses the cut) and past
// the cut, must give what the toolkit gives, or be left to it.
TEST(FoodCsvRecords, NamesReadWithoutTheToolkitAreStoredAsTheToolkitStoresThem)
{
    std::vector<char32_t> characters;
    for (char32_t c = 1; c < 0x3000; ++c)
        characters.push_back(c);
    for (char32_t c = 0x3000; c < 0x110000; c += 0x3F1)
        if (c < 0xD800 || c > 0xDFFF)
            characters.push_back(c);
    for (const char32_t c : {0xFB00u, 0xFB04u, 0xFFFDu, 0xFFFEu, 0xFFFFu, 0x10FFFFu})
        characters.push_back(c);
    const std::string nineteen = "Fromage de ch\xC3\xA8vre fra";
    for (const char32_t c : characters)
    {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const std::string ch = Utf8(c);
        for (const std::string& name : {ch, "B" + ch + "uf", nineteen + ch, nineteen + ch + "x", ch + ch + " ",
                                        nineteen + "is" + ch + "ab"})
            ExpectTheToolkitsAnswer(name);
        if (HasFailure())
            break;
    }
}

// The names of every day take the quick way, and those it does not settle go the
// toolkit's.
TEST(FoodCsvRecords, OnlyWhatTheReaderMightTrimIsLeftToTheToolkit)
{
    const struct
    {
        const char* name;
        bool quick;
    } cases[] = {
        {"Pomme", true},
        {"Cr\xC3\xA8me fra\xC3\xAE\x63he", true},
        {"B\xC5\x93uf hach\xC3\xA9", true},
        {"Fromage ch\xC3\xA8vre 47514, cuit", true},
        {"Twenty characters  x", true},
        {"Twenty characters    x", false}, // cut to a blank
        {"trailing ", false},
        {"nbsp\xC2\xA0", false},
        {"tab\t", false},
        {"", false},
        {"\xC3(", false},         // not UTF-8
        {"\xED\xA0\x80", false},  // a surrogate
        {"\xC0\x80", false},      // overlong
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpeltName spelt;
        EXPECT_EQ(SpellNameField(c.name, spelt), c.quick);
        ExpectTheToolkitsAnswer(c.name);
    }
    SpeltName spelt;
    EXPECT_FALSE(SpellNameField(std::string("a\0b", 3), spelt));
}
