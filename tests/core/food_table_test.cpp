// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_entry.h"
#include "model/food_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
std::vector<wxString> Names(const FoodTable& table)
{
    std::vector<wxString> names;
    for (const FoodEntry& e : table)
        names.push_back(e.GetName());
    return names;
}
} // namespace

// Keys compare by character code with no collation and no case folding:
// capitals (65-90) < small letters (97-122) < capital E acute (201) < small e acute
// (233) < oe ligature (339).
TEST(FoodTable, KeysSortByCharacterCode)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> inserted;
        std::vector<wxString> expected;
    };
    const Case cases[] = {
        {"capitals before small letters",
         {L"pro", L"lip", L"glu", L"Equilibre"},
         {L"Equilibre", L"glu", L"lip", L"pro"}},
        {"accented letters after every unaccented one",
         {L"\u00E9pinards", L"abricot", L"Zeste"},
         {L"Zeste", L"abricot", L"\u00E9pinards"}},
        {"accented capital after small z",
         {L"\u00C9pinards", L"zeste"},
         {L"zeste", L"\u00C9pinards"}},
        {"code point order, not alphabet order", {L"\u0153uf", L"\u00E9pinards"},
         {L"\u00E9pinards", L"\u0153uf"}},
        {"same word in two cases is two foods", {L"pomme", L"Pomme"}, {L"Pomme", L"pomme"}},
        {"a prefix sorts first, then by the next character",
         {L"Pommes", L"Pomme ", L"Pomme"},
         {L"Pomme", L"Pomme ", L"Pommes"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodTable table;
        for (const wxString& name : c.inserted)
            EXPECT_TRUE(table.Insert(FoodEntry(name, 1.0f, 2.0f, 3.0f, 100.0f, 0)));
        EXPECT_EQ(Names(table), c.expected);
    }
}

TEST(FoodTable, FindIsExactAndCaseSensitive)
{
    FoodTable table;
    table.Insert(FoodEntry(L"Pomme", 12.0f, 0.3f, 0.2f, 100.0f, 4));
    ASSERT_NE(table.Find(L"Pomme"), nullptr);
    EXPECT_EQ(table.Find(L"Pomme")->carbohydrate, 12.0f);
    EXPECT_EQ(table.Find(L"pomme"), nullptr);
    EXPECT_EQ(table.Find(L"Pomme "), nullptr);
    EXPECT_EQ(table.Find(L"Pom"), nullptr);
}

// A food file with two records of the same name keeps the first one.
TEST(FoodTable, InsertKeepsTheFirstValues)
{
    FoodTable table;
    const NutrientValues first{4, 12.0f, 0.3f, 0.2f, 100.0f};
    const NutrientValues second{5, 1.0f, 1.0f, 1.0f, 100.0f};
    EXPECT_TRUE(table.Insert(L"Pomme", first));
    EXPECT_FALSE(table.Insert(L"Pomme", second));
    EXPECT_FALSE(table.Insert(FoodEntry(L"Pomme", second)));
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(*table.Find(L"Pomme"), first);
}

TEST(FoodTable, AccessOrCreate)
{
    FoodTable table;
    const NutrientValues pomme{4, 12.0f, 0.3f, 0.2f, 100.0f};
    table.Insert(L"Pomme", pomme);

    // Absent: default values (group 7, zeros) and one more entry.
    NutrientValues& created = table.AccessOrCreate(L"Poire");
    EXPECT_EQ(created, NutrientValues());
    EXPECT_EQ(created.group, 7);
    EXPECT_EQ(table.Size(), 2u);

    // Present: the stored values, writable in place.
    NutrientValues& existing = table.AccessOrCreate(L"Pomme");
    EXPECT_EQ(existing, pomme);
    existing.quantity = 150.0f;
    EXPECT_EQ(table.Find(L"Pomme")->quantity, 150.0f);
    EXPECT_EQ(table.Size(), 2u);
}

TEST(FoodTable, EraseReturnsHowManyWereRemoved)
{
    FoodTable table;
    table.Insert(FoodEntry(L"Pomme", 12.0f, 0.3f, 0.2f, 100.0f, 4));
    EXPECT_EQ(table.Erase(L"pomme"), 0u);
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Erase(L"Pomme"), 1u);
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Erase(L"Pomme"), 0u);
}

TEST(FoodTable, FirstIsTheSmallestKeyOrTheDefaultEntry)
{
    FoodTable table;
    EXPECT_EQ(table.First(), FoodEntry());
    EXPECT_EQ(table.First().GetName(), wxString(L"Inconnu"));

    table.Insert(FoodEntry(L"abricot", 10.0f, 1.0f, 0.0f, 100.0f, 4));
    table.Insert(FoodEntry(L"Zeste", 16.0f, 1.5f, 0.3f, 100.0f, 4));
    EXPECT_EQ(table.First(), FoodEntry(L"Zeste", 16.0f, 1.5f, 0.3f, 100.0f, 4));

    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.First(), FoodEntry());
}

TEST(FoodTable, IterationYieldsEntriesWithTheirValuesInKeyOrder)
{
    FoodTable table;
    table.Insert(FoodEntry(L"pro", 0.0f, 10.0f, 0.0f, 100.0f, 1));
    table.Insert(FoodEntry(L"Equilibre", 61.4f, 20.4f, 18.2f, 100.0f, 1));
    table.Insert(FoodEntry(L"\u00E9pinards", 1.1f, 3.0f, 0.3f, 100.0f, 5));

    std::vector<FoodEntry> entries;
    for (const FoodEntry& e : table)
        entries.push_back(e);
    const std::vector<FoodEntry> expected = {
        FoodEntry(L"Equilibre", 61.4f, 20.4f, 18.2f, 100.0f, 1),
        FoodEntry(L"pro", 0.0f, 10.0f, 0.0f, 100.0f, 1),
        FoodEntry(L"\u00E9pinards", 1.1f, 3.0f, 0.3f, 100.0f, 5),
    };
    EXPECT_EQ(entries, expected);
}

// The last name that begins with a prefix, character for character: the names of a
// prefix lie together in key order, and the search must stop at both ends of that
// run, at the ends of the table, and at names shorter than the prefix.
TEST(FoodTable, LastStartingWithFindsTheLastNameOfThePrefix)
{
    FoodTable table;
    for (const wchar_t* name :
         {L"Pain", L"Pain complet", L"Painbis", L"Pait", L"Pa", L"Pomme", L"pain", L"Eau",
          L"Equilibre", L"Zeste", L"\u00C9pinards", L"\u00C9pinards crus", L"\u00E9pi"})
        table.Insert(name, NutrientValues());
    struct Case
    {
        const wchar_t* prefix;
        const wchar_t* last; // nullptr: no name begins with prefix
    };
    const Case cases[] = {
        {L"Pain", L"Painbis"},            // the run ends before "Pait"
        {L"Pai", L"Pait"},
        {L"Pa", L"Pait"},                 // "Pa" itself begins the run
        {L"Pain ", L"Pain complet"},
        {L"Pain complet", L"Pain complet"},
        {L"Pain complets", nullptr},      // longer than every name it could be
        {L"P", L"Pomme"},
        {L"pain", L"pain"},               // case-sensitive
        {L"PAIN", nullptr},
        {L"E", L"Equilibre"},             // capital E acute is another character
        {L"\u00C9", L"\u00C9pinards crus"},
        {L"\u00E9", L"\u00E9pi"},         // the last name of the table
        {L"Eau", L"Eau"},                 // the first name of the table
        {L"A", nullptr},                  // before every name
        {L"\u00FF", nullptr},             // after every name
        {L"Pb", nullptr},                 // between two runs
        {L"", L"\u00E9pi"},               // every name begins with nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.prefix).utf8_string());
        const auto found = table.LastStartingWith(c.prefix);
        const wxString name = found == table.end() ? wxString("(none)") : found.Name();
        EXPECT_EQ(name, c.last ? wxString(c.last) : wxString("(none)"));
    }
    const FoodTable empty;
    EXPECT_TRUE(empty.LastStartingWith(L"P") == empty.end());
}

// What is worked out from the names of a table (the search over them) is worked out
// again when this stamp changes.
TEST(FoodTable, NamesStampChangesWithTheNamesOnly)
{
    FoodTable table;
    table.Insert(L"Pomme", NutrientValues{});
    auto stamp = table.NamesStamp();
    const auto changes = [&table, &stamp] {
        const bool changed = table.NamesStamp() != stamp;
        stamp = table.NamesStamp();
        return changed;
    };
    EXPECT_FALSE(table.Insert(L"Pomme", NutrientValues{}));
    table.Find(L"Pomme")->carbohydrate = 12.0f;
    table.AccessOrCreate(L"Pomme").fat = 1.0f;
    EXPECT_EQ(table.Erase(L"Poire"), 0u);
    EXPECT_FALSE(changes()) << "values changed, no name";
    table.Insert(L"Abricot", NutrientValues{});
    EXPECT_TRUE(changes()) << "insert";
    table.Insert(L"Zeste", NutrientValues{});
    EXPECT_TRUE(changes()) << "insert at the end";
    table.AccessOrCreate(L"Kiwi");
    EXPECT_TRUE(changes()) << "access-or-create";
    table.Erase(L"Kiwi");
    EXPECT_TRUE(changes()) << "erase";
    FoodTable copy = table;
    EXPECT_NE(copy.NamesStamp(), table.NamesStamp()) << "a copy has nodes of its own";
    FoodTable moved = std::move(copy);
    EXPECT_NE(moved.NamesStamp(), copy.NamesStamp());
    table = moved;
    EXPECT_TRUE(changes()) << "assigned";
    table.Clear();
    EXPECT_TRUE(changes()) << "cleared";
}

// A filler sorts once what it was given in any order, and keeps what Insert one food
// at a time would have kept: the first of a name, and a name already in the table.
TEST(FoodTable, AFillerKeepsWhatInsertWouldKeep)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> before; // in the table before the filler
        std::vector<wxString> added;
    };
    const Case cases[] = {
        {"in order", {}, {L"a", L"b", L"c"}},
        {"reversed", {}, {L"c", L"b", L"a"}},
        {"a name twice in a row", {}, {L"a", L"a", L"b"}},
        {"a name twice apart", {}, {L"b", L"a", L"c", L"b", L"a"}},
        {"names already there win", {L"b", L"d"}, {L"d", L"a", L"b", L"c"}},
        {"out of order after a long run", {}, {L"a", L"b", L"c", L"d", L"e", L"b", L"\u00E9", L"A"}},
        {"an empty name and a name past the basic plane", {}, {L"z", L"", L"\U0001F34E pomme", L""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodTable byInsert;
        FoodTable byFiller;
        float value = 1.0f;
        for (const wxString& name : c.before)
        {
            const NutrientValues values{1, value, 0.0f, 0.0f, 100.0f};
            value += 1.0f;
            byInsert.Insert(name, values);
            byFiller.Insert(name, values);
        }
        {
            FoodTable::Filler filler(byFiller);
            for (const wxString& name : c.added)
            {
                const NutrientValues values{1, value, 0.0f, 0.0f, 100.0f};
                value += 1.0f;
                byInsert.Insert(name, values);
                filler.Add(name.utf8_string(), values);
            }
        }
        ASSERT_EQ(Names(byFiller), Names(byInsert));
        for (auto it = byInsert.begin(); it != byInsert.end(); ++it)
        {
            SCOPED_TRACE(it.Name().utf8_string());
            const NutrientValues* filled = byFiller.Find(it.Name());
            ASSERT_NE(filled, nullptr);
            EXPECT_EQ(filled->carbohydrate, it.Values().carbohydrate);
        }
    }
}

// Names erased leave their bytes until they are half the table's names, which are then
// laid out again: every name left must still read as it was, and take new ones after.
TEST(FoodTable, NamesStayWholeAcrossManyErasures)
{
    FoodTable table;
    const auto nameOf = [](int i) { return wxString::Format(L"aliment n\u00B0 %05d", i); };
    for (int i = 0; i < 3000; ++i)
        table.Insert(nameOf(i), NutrientValues{1, static_cast<float>(i), 0.0f, 0.0f, 100.0f});
    const std::size_t full = table.MemoryUse();
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0)
        {
            EXPECT_EQ(table.Erase(nameOf(i)), 1u);
        }
    table.Insert(L"zeste", NutrientValues{});
    table.Insert(L"abricot", NutrientValues{});
    ASSERT_EQ(table.Size(), 1002u);
    EXPECT_EQ(table.First().GetName(), L"abricot");
    auto it = table.begin();
    ++it;
    for (int i = 0; i < 3000; i += 3, ++it)
    {
        ASSERT_EQ(it.Name(), nameOf(i));
        EXPECT_EQ(it.Values().carbohydrate, static_cast<float>(i));
    }
    EXPECT_EQ(it.Name(), L"zeste");
    EXPECT_LE(table.MemoryUse(), full);
}
