// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_file.h"

#include "model/balance.h"
#include "model/food_table.h"
#include "text/latin1_spelling.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// "45 71 75" -> {0x45, 0x71, 0x75}: golden bytes stay readable next to a hex dump.
Bytes Hex(const char* text)
{
    Bytes bytes;
    std::istringstream in(text);
    unsigned value;
    // Extraction skips the blanks between pairs and stops at the first text that is no hex number.
    // Where a string goes on in a second literal, that one starts with a blank: 20 and 01 joined
    // would read as 2001, cast down to 01, and one byte would be missing.
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Reads the bytes as they are on disk, without ReadFoodFile, so that the writer is judged apart
// from the reader. A file that cannot be opened gives an empty vector, which differs from the
// contents these tests expect.
Bytes ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the path held; the bytes are flushed and the file closed when out goes out of
// scope, so the caller can read or chmod it right after.
void WriteRaw(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<FoodEntry> Entries(const FoodTable& table)
{
    return std::vector<FoodEntry>(table.begin(), table.end());
}

// The order in which a directory is listed is unspecified; a set makes two listings comparable.
// Tests use it to notice a leftover temporary file beside the saved one.
std::set<std::string> Listing(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(dir))
        names.insert(item.path().filename().string());
    return names;
}


// The four default foods as the program creates them.
FoodTable DefaultCatalogue()
{
    // The catalogue is shared, so it is emptied first to drop foods another test may have left,
    // and emptied again once table holds its own copy, so that the default foods do not leak into
    // the next test.
    Catalogue().Clear();
    BuildDefaultCatalogue();
    FoodTable table = Catalogue();
    Catalogue().Clear();
    return table;
}

// The 160 bytes of the default catalogue, records in name order; floats as IEEE 754
// single precision, little-endian (61.4 = 0x4275999A, 100 = 0x42C80000, 10 = 0x41200000).
const char* const kDefaultFile =
    "45 71 75 69 6C 69 62 72 65 20 20 20 20 20 20 20 20 20 20 20" // "Equilibre"
    " 01 00 00 00 9A 99 75 42 33 33 A3 41 9A 99 91 41 00 00 C8 42"
    " 67 6C 75 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "glu"
    " 01 00 00 00 00 00 20 41 00 00 00 00 00 00 00 00 00 00 C8 42"
    " 6C 69 70 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "lip"
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 20 41 00 00 C8 42"
    " 70 72 6F 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "pro"
    " 01 00 00 00 00 00 00 00 00 00 20 41 00 00 00 00 00 00 C8 42";

// GoogleTest builds a new fixture object for each test, so m_temp is constructed anew each time
// and dir is filled from it in SetUp before the test body runs.
class FoodFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. With an empty path PathOf
        // would give names such as /foods.sapd, at the root of the file system.
        ASSERT_FALSE(m_temp.Path().empty());
        dir = m_temp.Path();
    }

    std::string PathOf(const std::string& name) const { return dir + "/" + name; }

    TemporaryDirectory m_temp{"food_file"};
    std::string dir;
};
} // namespace

// A name is spelt in Latin-1 first, then cut to 20 bytes, then padded with blanks (20 in hex). The
// word with the oe ligature gives the five letters 42 6F 65 75 66 and fifteen blanks.
TEST(FoodName, EncodesEachCharacterIntoTwentyLatin1Bytes)
{
    struct Case
    {
        const char* name;
        wxString text;
        const char* field;
    };
    const Case cases[] = {
        {"accents as single bytes", L"Cr\u00E8me fra\u00EEche",
         "43 72 E8 6D 65 20 66 72 61 EE 63 68 65 20 20 20 20 20 20 20"},
        {"20 characters fill the field", L"ABCDEFGHIJKLMNOPQRST",
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54"},
        {"25 characters are cut to 20", L"ABCDEFGHIJKLMNOPQRSTUVWXY",
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54"},
        {"empty name is all blanks", L"",
         "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {"last Latin-1 character", L"\u00FF",
         "FF 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        // A whole-string conversion would give nothing at all here.
        {"oe ligature spelt oe", L"B\u0153uf",
         "42 6F 65 75 66 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {"euro sign spelt EUR", L"5 \u20AC le kilo",
         "35 20 45 55 52 20 6C 65 20 6B 69 6C 6F 20 20 20 20 20 20 20"},
        // Spelt first, then cut: the 20th character is the 19th typed.
        {"spelling moves the cut", L"B\u0153uf bourguignon mijot\u00E9",
         "42 6F 65 75 66 20 62 6F 75 72 67 75 69 67 6E 6F 6E 20 6D 69"},
        {"no plain spelling becomes ?", L"Th\u00E9 \u6F22",
         "54 68 E9 20 3F 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto field = EncodeName(c.text);
        EXPECT_EQ(Bytes(field.begin(), field.end()), Hex(c.field));
    }
}

// What French and national tables write every day keeps a readable name in a Latin-1
// file; only what has no plain spelling is lost to '?'.
TEST(FoodName, CharactersOutsideLatin1AreSpelt)
{
    struct Case
    {
        const char* name;
        wxString text;
        // May be longer than text, since one character can become several: the euro sign gives EUR
        // and the ellipsis three dots. SpellInLatin1 does not cut to 20, which is left to
        // EncodeName.
        wxString spelt;
    };
    const Case cases[] = {
        {"Latin-1 unchanged", L"Cr\u00E8me br\u00FBl\u00E9e \u00AB\u00A0\u00BB",
         L"Cr\u00E8me br\u00FBl\u00E9e \u00AB\u00A0\u00BB"},
        {"oe ligatures", L"B\u0153uf, \u0152uf, C\u0153ur", L"Boeuf, OEuf, Coeur"},
        {"typographic apostrophe and quotes", L"Jus d\u2019orange \u201Cbio\u201D \u2018x\u2019",
         L"Jus d'orange \"bio\" 'x'"},
        {"dashes and minus", L"a\u2010b\u2013c\u2014d\u2212e", L"a-b-c-d-e"},
        {"ellipsis, euro, per mille", L"Prix\u2026 3\u20AC 5\u2030", L"Prix... 3EUR 5o/oo"},
        {"narrow and thin spaces", L"100\u202Fg\u2009x", L"100 g x"},
        {"letters Latin-1 lacks", L"\u0141\u00F3d\u017A, \u010Cesk\u00FD, \u0160pen\u00E1t, \u0131",
         L"L\u00F3dz, Cesk\u00FD, Spen\u00E1t, i"},
        {"ligatures fi fl", L"\uFB01let \uFB02an", L"filet flan"},
        {"nothing plain to write", L"\u6F22 \u2600 \U0001F34E", L"? ? ?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpellInLatin1(c.text), c.spelt);
    }
}

// Two things end a name: the first zero byte and the white space at its end. 61 62 00 63 64 gives
// ab, and what follows the zero is ignored. Leading and inner blanks are part of the name.
TEST(FoodName, DecodesUpToAZeroByteAndDropsTrailingWhiteSpace)
{
    struct Case
    {
        const char* name;
        const char* field;
        wxString text;
    };
    const Case cases[] = {
        {"Latin-1 bytes E8 and EE", "43 72 E8 6D 65 20 66 72 61 EE 63 68 65 20 20 20 20 20 20 20",
         L"Cr\u00E8me fra\u00EEche"},
        {"20 bytes without padding", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54",
         L"ABCDEFGHIJKLMNOPQRST"},
        {"zero byte ends the name", "61 62 00 63 64 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
         L"ab"},
        {"leading blanks stay", "20 20 78 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
         L"  x"},
        {"tabs and line ends trimmed", "78 09 0D 0A 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
         L"x"},
        {"inner tab stays", "61 09 62 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",
         L"a\tb"},
        {"all blanks", "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // DecodeName gets a bare pointer, so each row must supply the full 20 bytes. The temporary
        // vector from Hex lives until the end of the whole expression, which keeps the pointer
        // valid during the call.
        EXPECT_EQ(DecodeName(Hex(c.field).data()), c.text);
    }
}

// A name is kept when storing it changes nothing: at most 20 characters, and each of them in
// Latin-1. 20 characters pass and 21 do not; the oe ligature fails even in a short name because it
// would come back as two letters.
TEST(FoodName, FoodFileKeepsShortLatin1NamesOnly)
{
    struct Case
    {
        const char* name;
        const wchar_t* foodName;
        bool kept;
    };
    const Case cases[] = {
        {"plain", L"Pomme", true},
        {"20 characters", L"Abcdefghijklmnopqrst", true},
        {"21 characters", L"Abcdefghijklmnopqrstu", false},
        {"Latin-1 accents", L"Cr\u00E8me fra\u00EEche", true},
        {"leading blanks", L"  pomme", true},
        {"oe ligature", L"\u0152ufs", false},
        {"euro sign", L"Prix 3\u20AC", false},
        {"empty", L"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoodFileKeepsName(c.foodName), c.kept);
    }
}

// Names a food file stores alike come back as one food: the editor asks which food a
// new or renamed name would collide with.
TEST(FoodName, FindsTheFoodANameWouldBeStoredAs)
{
    FoodTable catalogue;
    for (const wchar_t* name : {L"Pomme, pulpe et peau, crue", L"Boeuf", L"Amaranth seed, black"})
        catalogue.Insert(FoodEntry(name, 1, 1, 1, 100, 2));
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* except;
        const wchar_t* alike;
    };
    const Case cases[] = {
        {"cut to the same 20 characters", L"Pomme, pulpe et peau, cuite", L"", L"Pomme, pulpe et peau, crue"},
        {"spelt alike", L"B\u0153uf", L"", L"Boeuf"},
        {"longer than a name of 20", L"Amaranth seed, black and white", L"", L"Amaranth seed, black"},
        {"the food being renamed does not count", L"Pomme, pulpe et peau, cuite",
         L"Pomme, pulpe et peau, crue", L""},
        {"stored apart", L"Pomme", L"", L""},
        {"the very same name is another rule's", L"Boeuf", L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The names are compared as they would be stored, not as typed: the crue and cuite names
        // are both cut to "Pomme, pulpe et peau", so the one in the catalogue is reported unless
        // it is the exception.
        EXPECT_EQ(FoodStoredAlike(catalogue, c.typed, c.except), wxString(c.alike));
    }
}

// A character without a Latin-1 spelling turns into one '?' and moves nothing else in
// the record.
TEST(FoodRecord, KeepsEveryFieldInPlace)
{
    // Different values in the fields make a swap visible. The record is 40 bytes: 20 for the name,
    // then group, carbohydrate, protein, fat and quantity at offsets 20, 24, 28, 32 and 36, four
    // bytes each. The group is a signed little-endian integer, so -2 is FE FF FF FF.
    NutrientValues values;
    values.group = -2;
    values.carbohydrate = 1.5f;
    values.protein = 2.5f;
    values.fat = 3.5f;
    values.quantity = 100.0f;
    const FoodRecordBytes record = EncodeRecord(L"\u6F22uf \u2600", values);
    EXPECT_EQ(Bytes(record.begin(), record.end()),
              Hex("3F 75 66 20 3F 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"
                  " FE FF FF FF 00 00 C0 3F 00 00 20 40 00 00 60 40 00 00 C8 42"));
    // The spelling is lost for good: the record holds question marks, so decoding cannot give back
    // the characters typed.
    EXPECT_EQ(DecodeRecord(record.data()), FoodEntry(L"?uf ?", values));
}

TEST_F(FoodFileTest, DefaultCatalogueIsWrittenAsTheKnown160Bytes)
{
    const std::string path = PathOf("defaut.sapd");
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue()));
    // Compared with fixed bytes rather than read back, since a writer and a reader that changed
    // together would still agree with each other while existing files became unreadable.
    EXPECT_EQ(ReadRaw(path), Hex(kDefaultFile));
    EXPECT_EQ(Listing(dir), std::set<std::string>{"defaut.sapd"});
}

TEST_F(FoodFileTest, ReadsBackWhatItWrote)
{
    FoodTable table;
    table.Insert(FoodEntry(L"Cr\u00E8me fra\u00EEche", 3.0f, 2.5f, 30.0f, 100.0f, 1));
    table.Insert(FoodEntry(L"ABCDEFGHIJKLMNOPQRST", 1.0f, 2.0f, 3.0f, 100.0f, 2));
    // Same first 20 characters: sorts after the name above, so it is the one
    // written under a distinct name.
    table.Insert(FoodEntry(L"ABCDEFGHIJKLMNOPQRSTUVWXY", 9.0f, 9.0f, 9.0f, 100.0f, 6));
    table.Insert(FoodEntry(L"B\u0153uf", 0.0f, 26.0f, 15.0f, 100.0f, 0));
    const std::string path = PathOf("foods.sapd");
    ASSERT_TRUE(WriteFoodFile(path, table));

    FoodTable read;
    EXPECT_EQ(ReadFoodFile(path, read), FoodFileLayout::Current);
    // The foods come back in name order, not in the order inserted. The new name keeps within 20
    // characters: the first 18 letters of the longer one and ~2. The ligature comes back as oe,
    // since the file holds only the Latin-1 spelling.
    const std::vector<FoodEntry> expected = {
        FoodEntry(L"ABCDEFGHIJKLMNOPQRST", 1.0f, 2.0f, 3.0f, 100.0f, 2),
        FoodEntry(L"ABCDEFGHIJKLMNOPQR~2", 9.0f, 9.0f, 9.0f, 100.0f, 6),
        FoodEntry(L"Boeuf", 0.0f, 26.0f, 15.0f, 100.0f, 0),
        FoodEntry(L"Cr\u00E8me fra\u00EEche", 3.0f, 2.5f, 30.0f, 100.0f, 1),
    };
    EXPECT_EQ(Entries(read), expected);
}

// Names the file stores alike would come back as one food: the writer keeps every
// food, the later under a name of its own that no other food has, and says so. A name
// the file keeps as it is stays its own food's.
TEST_F(FoodFileTest, NoTwoFoodsAreStoredUnderOneName)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> names;
        std::vector<std::pair<wxString, int>> read; // name, and which of names (from 1) it holds
        std::vector<std::pair<wxString, wxString>> renamed; // told: in the catalogue, in the file
    };
    // A suffix is passed over when a food of the table already bears it: Boeuf~2 is the table's
    // own, so the two ligature spellings get ~3 and ~4. Where the name is full, letters give way
    // to the suffix, as UHT bio is cut to UHT and then becomes U~3. Abricot and abricot differ in
    // case and both stay.
    const Case cases[] = {
        {"cut to the same 20 characters",
         {L"Pomme, pulpe et peau, crue", L"Pomme, pulpe et peau, cuite"},
         {{L"Pomme, pulpe et peau", 1}, {L"Pomme, pulpe et pe~2", 2}},
         {{L"Pomme, pulpe et peau, cuite", L"Pomme, pulpe et pe~2"}}},
        {"spelt alike", {L"Boeuf", L"B\u0153uf"}, {{L"Boeuf", 1}, {L"Boeuf~2", 2}}, {{L"B\u0153uf", L"Boeuf~2"}}},
        {"a name of the table is not taken",
         {L"Lait demi-\u00E9cr\u00E9m\u00E9 UHT", L"Lait demi-\u00E9cr\u00E9m\u00E9 U~2", L"Lait demi-\u00E9cr\u00E9m\u00E9 UHT bio"},
         {{L"Lait demi-\u00E9cr\u00E9m\u00E9 UHT", 1}, {L"Lait demi-\u00E9cr\u00E9m\u00E9 U~2", 2}, {L"Lait demi-\u00E9cr\u00E9m\u00E9 U~3", 3}},
         {{L"Lait demi-\u00E9cr\u00E9m\u00E9 UHT bio", L"Lait demi-\u00E9cr\u00E9m\u00E9 U~3"}}},
        {"three alike beside a name of the table",
         {L"Boeuf", L"B\u0153uf", L"B\u0153uf ", L"Boeuf~2"},
         {{L"Boeuf", 1}, {L"Boeuf~2", 4}, {L"Boeuf~3", 2}, {L"Boeuf~4", 3}},
         {{L"B\u0153uf", L"Boeuf~3"}, {L"B\u0153uf ", L"Boeuf~4"}}},
        {"nothing alike, nothing changed", {L"Abricot", L"abricot"}, {{L"Abricot", 1}, {L"abricot", 2}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodTable table;
        // The carbohydrate carries the food's position in names, counted from 1, and survives the
        // file exactly as a small whole number; it tells which food a stored name belongs to, even
        // after renaming and sorting.
        for (std::size_t i = 0; i < c.names.size(); ++i)
            table.Insert(FoodEntry(c.names[i], static_cast<float>(i + 1), 2, 3, 100, 1));
        const std::string path = PathOf("alike.sapd");
        FoodFileWriting writing;
        ASSERT_TRUE(WriteFoodFile(path, table, writing));
        std::vector<std::pair<wxString, wxString>> renamed;
        for (const RenamedFood& food : writing.renamed)
            renamed.emplace_back(food.name, food.stored);
        // A food that is only cut is not reported: the crue name loses its end without an entry,
        // while the cuite one, which got ~2, has one.
        EXPECT_EQ(renamed, c.renamed);

        FoodTable read;
        ASSERT_EQ(ReadFoodFile(path, read), FoodFileLayout::Current);
        std::vector<std::pair<wxString, int>> foods;
        for (const FoodEntry& food : read)
            foods.emplace_back(food.GetName(), static_cast<int>(food.GetCarbohydrate()));
        EXPECT_EQ(foods, c.read);
    }
}

TEST_F(FoodFileTest, ReadsEachLayoutAndDamagedFiles)
{
    auto Text = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    // The first 400 bytes of a PNG picture: its signature and header, then compressed
    // data, as random as any.
    auto Picture = [] {
        Bytes png = Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 02 58 00 00 01 90"
                        " 08 06 00 00 00 9A 4F 60 2B 00 00 20 00 49 44 41 54 78 9C EC BD");
        // A fixed seed gives the same picture in every run. Unsigned arithmetic wraps modulo 2^32
        // by definition, and the third byte of the state is taken because the low bits of such a
        // generator repeat after short periods.
        std::uint32_t state = 12345;
        while (png.size() < 400)
        {
            state = state * 1103515245u + 12345u;
            png.push_back(static_cast<std::uint8_t>(state >> 16));
        }
        return png;
    };
    // Builds one record in the current layout. The group comes first here, as in the record,
    // whereas the FoodEntry constructor takes it last.
    auto current = [](const char* name, std::int32_t group, float c, float p, float f, float q) {
        const FoodRecordBytes record = EncodeRecord(name, NutrientValues{group, c, p, f, q});
        return Bytes(record.begin(), record.end());
    };
    // Older layout: name, carbohydrate, protein, fat, quantity, group byte, 3 unused bytes.
    const Bytes butter = Hex("62 65 75 72 72 65 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "beurre"
                             " 00 00 00 3F 00 00 40 40 00 00 A4 42 00 00 C8 42 03 FF FF FF");
    const Bytes bread = Hex("70 61 69 6E 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "pain"
                            " 00 00 48 42 00 00 00 41 00 00 80 3F 00 00 C8 42 02 AB CD EF");
    // Group byte C8 must be read as unsigned: 200, where a signed byte would give -56.
    const Bytes odd = Hex("7A 7A 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // "zz"
                          " 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 C8 42 C8 00 00 00");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* name;
        Bytes file;
        FoodFileLayout layout;
        // What the table holds afterwards, not just what the file held: refused files leave the
        // food inserted before the reading, while an empty file or one shorter than a record
        // leaves the table empty.
        std::vector<FoodEntry> foods;
    };
    // Both layouts have 40-byte records, so the size cannot tell them apart. Reading a current
    // record as an older one shifts each number by one field: the group 1 becomes the
    // carbohydrate, the 10 moves to protein, and the lowest quantity byte becomes the group. For
    // nonsense values, one odd record of two is accepted and two of three are refused. In the text
    // row \x63 is the letter c, escaped because a plain c would be read as part of the hex escape
    // before it.
    const Case cases[] = {
        {"duplicate names: the first record wins",
         Concat({current("pain", 2, 50, 8, 1, 100), current("pain", 3, 1, 1, 1, 100)}),
         FoodFileLayout::Current,
         {FoodEntry(L"pain", 50, 8, 1, 100, 2)}},
        {"records in any order",
         Concat({current("pro", 1, 0, 10, 0, 100), current("glu", 1, 10, 0, 0, 100)}),
         FoodFileLayout::Current,
         {FoodEntry(L"glu", 10, 0, 0, 100, 1), FoodEntry(L"pro", 0, 10, 0, 100, 1)}},
        // Read in the current layout "beurre" has quantity bytes 03 FF FF FF, a NaN.
        {"older layout, three records", Concat({butter, bread, odd}), FoodFileLayout::Legacy,
         {FoodEntry(L"beurre", 0.5f, 3.0f, 82.0f, 100.0f, 3),
          FoodEntry(L"pain", 50.0f, 8.0f, 1.0f, 100.0f, 2),
          FoodEntry(L"zz", 1.0f, 2.0f, 3.0f, 100.0f, 200)}},
        {"older layout, trailing partial record dropped",
         Concat({butter, Bytes(bread.begin(), bread.begin() + 30)}), FoodFileLayout::Legacy,
         {FoodEntry(L"beurre", 0.5f, 3.0f, 82.0f, 100.0f, 3)}},
        // 99.5 is 00 00 C7 42: re-read in the older layout the group byte is 00 and
        // the group int 1 becomes the smallest denormal.
        {"first food at 99.5 g is taken for the older layout",
         Concat({current("abc", 1, 10, 0, 0, 99.5f), current("glu", 1, 10, 0, 0, 100)}),
         FoodFileLayout::Legacy,
         {FoodEntry(L"abc", std::numeric_limits<float>::denorm_min(), 10, 0, 0, 0),
          FoodEntry(L"glu", std::numeric_limits<float>::denorm_min(), 10, 0, 0, 0)}},
        {"only the first food decides",
         Concat({current("abc", 1, 10, 0, 0, 100), current("glu", 1, 10, 0, 0, 99.5f)}),
         FoodFileLayout::Current,
         {FoodEntry(L"abc", 10, 0, 0, 100, 1), FoodEntry(L"glu", 10, 0, 0, 99.5f, 1)}},
        {"empty file", Bytes(), FoodFileLayout::Empty, {}},
        {"shorter than one record", Bytes(39, 0x41), FoodFileLayout::Empty, {}},
        {"trailing partial record dropped",
         Concat({current("glu", 1, 10, 0, 0, 100), current("lip", 1, 0, 0, 10, 100), Hex("78 79 7A 20 20")}),
         FoodFileLayout::Current,
         {FoodEntry(L"glu", 10, 0, 0, 100, 1), FoodEntry(L"lip", 0, 0, 10, 100, 1)}},
        // A food file with a few odd values is read as it is; only a file most of whose
        // first records no food can hold is refused.
        {"a few nonsense numbers are kept as they are",
         Concat({current("glu", 1, 10, 0, 0, 100), current("x", -5, nan, -1, inf, 100),
                 current("lip", 1, 0, 0, 10, 100)}),
         FoodFileLayout::Current,
         {FoodEntry(L"glu", 10, 0, 0, 100, 1), FoodEntry(L"lip", 0, 0, 10, 100, 1),
          FoodEntry(L"x", nan, -1, inf, 100, -5)}},
        {"half the records odd is still a food file",
         Concat({current("glu", 1, 10, 0, 0, 100), current("x", 1, 500, 0, 0, 100)}),
         FoodFileLayout::Current,
         {FoodEntry(L"glu", 10, 0, 0, 100, 1), FoodEntry(L"x", 500, 0, 0, 100, 1)}},
        {"most records odd: not a food file, the table stays",
         Concat({current("glu", 1, 10, 0, 0, 100), current("x", 1, 500, 0, 0, 100),
                 current("y", 9000, 1, 1, 1, 100)}),
         FoodFileLayout::NotFoodFile,
         {FoodEntry(L"left over", 1, 1, 1, 100, 1)}},
        {"a picture is not a food file", Picture(), FoodFileLayout::NotFoodFile,
         {FoodEntry(L"left over", 1, 1, 1, 100, 1)}},
        {"a text is not a food file",
         Text("Nom;Groupe;Glucides;Prot\xC3\xA9ines;Lipides\nPomme;cru;11,6;0,3;0,2\n"
              "Beurre doux;corps gras;0,5;0,7;82\nRiz cuit;f\xC3\xA9\x63ulents;28;2,7;0,3\n"),
         FoodFileLayout::NotFoodFile,
         {FoodEntry(L"left over", 1, 1, 1, 100, 1)}},
        {"zeros are not a food file", Bytes(400, 0), FoodFileLayout::NotFoodFile,
         {FoodEntry(L"left over", 1, 1, 1, 100, 1)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One path serves the whole loop: WriteRaw truncates it, so a longer file of an earlier
        // case leaves no bytes behind.
        const std::string path = PathOf("case.sapd");
        WriteRaw(path, c.file);
        FoodTable table;
        table.Insert(FoodEntry(L"left over", 1, 1, 1, 100, 1));
        EXPECT_EQ(ReadFoodFile(path, table), c.layout);
        EXPECT_EQ(Entries(table), c.foods);
    }
}

TEST_F(FoodFileTest, UnreadablePathLeavesTheTableAndSaysWhy)
{
    const std::string unreadable = PathOf("secret.sapd");
    WriteRaw(unreadable, Hex(kDefaultFile));
    ::chmod(unreadable.c_str(), 0);
    struct Case
    {
        std::string path;
        FileFailureKind kind;
        int error;
    };
    // A vector, because the permission row is added only for ordinary users. On Linux a directory
    // opens for reading and the read itself then fails with EISDIR. The last path fails on its
    // missing first part, hence ENOENT; were missing.sapd a regular file, it would be ENOTDIR.
    std::vector<Case> cases = {
        {PathOf("missing.sapd"), FileFailureKind::Read, ENOENT},
        {dir, FileFailureKind::Read, EISDIR},
        {PathOf("missing.sapd/inner.sapd"), FileFailureKind::Read, ENOENT},
    };
    if (::geteuid() != 0) // the superuser reads everything
        cases.push_back({unreadable, FileFailureKind::Read, EACCES});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        FoodTable table;
        table.Insert(FoodEntry(L"kept", 1, 1, 1, 100, 1));
        FoodFileReading reading;
        // No value means that the file could not be read at all, unlike Empty and NotFoodFile,
        // which are results of a reading that worked.
        EXPECT_EQ(ReadFoodFile(c.path, table, reading), std::nullopt);
        EXPECT_EQ(Entries(table), std::vector<FoodEntry>{FoodEntry(L"kept", 1, 1, 1, 100, 1)});
        ASSERT_TRUE(reading.failure);
        EXPECT_EQ(reading.failure->kind, c.kind);
        EXPECT_EQ(reading.failure->error, c.error);
        EXPECT_EQ(reading.failure->path, wxString::FromUTF8(c.path));
    }
}

// The bytes after the last whole record are no food: they are counted, so that the
// program and sapidora-foods can say they will not be kept.
TEST_F(FoodFileTest, BytesAfterTheLastWholeRecordAreCounted)
{
    // Holds the four records of the default catalogue, 160 bytes, so the cuts below are counted
    // from a record size of 40: 160 + 27 bytes leave 27 over, and 39 bytes make no food.
    const Bytes record = Hex(kDefaultFile);
    struct Case
    {
        const char* name;
        Bytes file;
        std::size_t foods;
        std::size_t partialBytes;
    };
    const Case cases[] = {
        {"whole records", record, 4, 0},
        {"part of a fifth record", Concat({record, Bytes(record.begin(), record.begin() + 27)}), 4, 27},
        {"one byte more", Concat({record, Bytes(1, 'x')}), 4, 1},
        {"less than one record", Bytes(record.begin(), record.begin() + 39), 0, 39},
        {"empty", Bytes(), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("cut.sapd");
        WriteRaw(path, c.file);
        FoodTable table;
        FoodFileReading reading;
        // Tests that the optional has a value, not which layout it holds: the empty and the too
        // short file pass with zero foods.
        ASSERT_TRUE(ReadFoodFile(path, table, reading));
        EXPECT_FALSE(reading.failure);
        EXPECT_EQ(table.Size(), c.foods);
        EXPECT_EQ(reading.partialBytes, c.partialBytes);
    }
}

// What a file was when it was read or written tells whether anyone wrote it since.
TEST_F(FoodFileTest, StampsTellAFileWrittenSince)
{
    const std::string path = PathOf("foods.sapd");
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue()));
    FoodTable table;
    FoodFileReading reading;
    ASSERT_EQ(ReadFoodFile(path, table, reading), FoodFileLayout::Current);
    EXPECT_EQ(StampOfFile(path), reading.stamp);

    // Written by someone else: the same bytes, and still another file.
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue()));
    EXPECT_NE(StampOfFile(path), reading.stamp);
    // Written in place, as over a second link: same inode, another time.
    const std::string second = PathOf("second.sapd");
    // With a second hard link, renaming a new file over path would leave second.sapd with the old
    // contents; writing into the existing inode keeps the two names on one file.
    ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
    // Taken after the link is made, since adding a link updates the inode's change time; the
    // difference checked below then comes from the writing alone.
    const std::optional<FileStamp> beforeInPlace = StampOfFile(path);
    FoodFileWriting writing;
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue(), writing));
    EXPECT_NE(StampOfFile(path), beforeInPlace);
    // The writer's own stamp is what the file is afterwards.
    EXPECT_EQ(StampOfFile(path), writing.stamp);
    EXPECT_EQ(StampOfFile(PathOf("missing.sapd")), std::nullopt);
}

// The balance food a reading added is the program's: the writer leaves it out.
TEST_F(FoodFileTest, TheFoodLeftOutIsNotWritten)
{
    const std::string path = PathOf("foods.sapd");
    FoodFileWriting writing;
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue(), writing, L"Equilibre"));
    FoodTable read;
    ASSERT_EQ(ReadFoodFile(path, read), FoodFileLayout::Current);
    EXPECT_EQ(read.Size(), 3u);
    EXPECT_FALSE(read.Contains(L"Equilibre"));
}

// Only the last part of the path is looked at, so the dot in an.ne does not count. A dot at the
// start of the name marks a hidden file and no extension, while a name that ends in a dot is left
// as typed.
TEST(FoodFileNames, NamesTypedWithoutAnExtensionGetTheFoodFileOne)
{
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/home/anne/repas", "/home/anne/repas.sapd"},
        {"/home/anne/repas.sapd", "/home/anne/repas.sapd"},
        {"/home/anne/repas.bak", "/home/anne/repas.bak"},
        {"/home/anne/repas.", "/home/anne/repas."},
        {"/home/an.ne/repas", "/home/an.ne/repas.sapd"},
        {"/home/anne/.repas", "/home/anne/.repas.sapd"},
        {"repas", "repas.sapd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFoodFileExtension(c.typed), c.saved) << c.typed;
}

TEST_F(FoodFileTest, ReplacingKeepsThePermissionsOfTheOldFile)
{
    const std::string path = PathOf("foods.sapd");
    WriteRaw(path, Hex("6F 6C 64"));
    ::chmod(path.c_str(), 0640);
    // 0640 is not what a new file gets under the common umask 022, which would be 0644, so a
    // replacement made with default permissions would show.
    ASSERT_TRUE(WriteFoodFile(path, DefaultCatalogue()));
    EXPECT_EQ(ReadRaw(path), Hex(kDefaultFile));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(dir), std::set<std::string>{"foods.sapd"});
}

TEST_F(FoodFileTest, NewFileFollowsTheUmask)
{
    // The umask belongs to the whole process. With 027 a new file asked for as 0666 ends as 0640:
    // the group loses write and others lose everything.
    const mode_t mask = ::umask(027);
    const std::string path = PathOf("new.sapd");
    // The result is held back so that the old umask is restored before ASSERT_TRUE, which leaves
    // the function on failure.
    const bool written = WriteFoodFile(path, DefaultCatalogue());
    ::umask(mask);
    ASSERT_TRUE(written);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A symbolic link stays a link; the file it points to gets the new content.
TEST_F(FoodFileTest, SavingThroughALinkReplacesItsTarget)
{
    const std::string target = PathOf("real.sapd");
    const std::string link = PathOf("link.sapd");
    WriteRaw(target, Hex("6F 6C 64"));
    // The target is relative and is resolved from the folder of the link, not from the working
    // directory of the test.
    fs::create_symlink("real.sapd", link);
    ASSERT_TRUE(WriteFoodFile(link, DefaultCatalogue()));
    // A rename onto the link's own path would replace the link by a regular file and leave
    // real.sapd with its old contents.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadRaw(target), Hex(kDefaultFile));
}

TEST_F(FoodFileTest, FailedSaveLeavesTheOldFileWhole)
{
    const Bytes oldContent = Hex("6F 6C 64 20 66 69 6C 65"); // "old file"
    struct Case
    {
        const char* name;
        std::string file;               // relative to the test directory
        std::function<void()> before;   // sets up the fault
        std::function<void()> after;    // undoes it
        FileFailureKind kind;           // what the writer says failed
        int error;
    };
    // Declared outside the rows because two lambdas share the saved state by reference: before
    // changes the limit and the signal handling, after puts back what was saved.
    rlimit savedLimit{};
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    void (*savedSignal)(int) = SIG_DFL;
    std::vector<Case> cases = {
        {"directory does not exist", "missing/foods.sapd", [] {}, [] {}, FileFailureKind::Write, ENOENT},
        {"target is a directory", "folder", [&] { fs::create_directory(PathOf("folder")); }, [] {},
         FileFailureKind::NotRegularFile, EISDIR},
        // The first write comes back short, the next fails with EFBIG: a full disk
        // as seen by the writer, and it works for every user, root included.
        {"write fails half-way", "foods.sapd",
         [&] {
             // By default SIGXFSZ ends the process when a file would grow past the limit; ignored,
             // the write fails with EFBIG instead and the writer can report it.
             savedSignal = std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = savedLimit;
             // Only the soft limit is lowered; the hard limit stays, so an ordinary user may raise
             // it again. Of the 160 bytes to write, 100 fit and the remaining 60 are refused.
             small.rlim_cur = 100;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &savedLimit);
             std::signal(SIGXFSZ, savedSignal);
         },
         FileFailureKind::Write, EFBIG},
    };
    // A read-only folder no longer makes a save fail: the file is written in place
    // (file_replacement_test.cpp).

    const FoodTable table = DefaultCatalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written before the fault is set up, and anew for each case, so that the size limit does
        // not touch it and each case starts from the same old file.
        WriteRaw(PathOf("foods.sapd"), oldContent);
        c.before();
        // Listed once before has run, as it may itself create the folder the case needs.
        const std::set<std::string> listing = Listing(dir);
        FoodFileWriting writing;
        const bool written = WriteFoodFile(PathOf(c.file), table, writing);
        // Undone before any check, since a fatal one returns from the test and would leave the
        // lowered limit and ignored signal to the rest of the process.
        c.after();
        EXPECT_FALSE(written);
        ASSERT_TRUE(writing.failure);
        EXPECT_EQ(writing.failure->kind, c.kind);
        EXPECT_EQ(writing.failure->error, c.error);
        EXPECT_EQ(ReadRaw(PathOf("foods.sapd")), oldContent);
        EXPECT_EQ(Listing(dir), listing); // no temporary file left behind
    }
}
