// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_search.h"
#include "model/food_table.h"
#include "text/text_fold.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Names as national tables and users write them: accents, capitals, ligatures spelt
// out or not, qualifiers after commas, the same word at the start or inside.
FoodTable SearchCatalogue()
{
    FoodTable table;
    for (const wchar_t* name :
         {L"B\u0153uf hach\u00E9", L"Chana dal, cooked", L"Cr\u00E8me fra\u00EEche", L"Dal makhani",
          L"Dalia", L"Jalape\u00F1o", L"Lentil dal", L"Milk, skimmed, cow", L"Milk, whole, Cow",
          L"Moong dal", L"OEuf, dur", L"Pomme", L"Pomm\u00E9", L"P\u00E2tes, cuites", L"Rice flour",
          L"Rice, raw, milled", L"Ricebean", L"Soupe fa\u00E7on grand-m\u00E8re", L"Wei\u00DFwurst",
          L"Wild rice", L"pomme", L"p\u00E2t\u00E9 de campagne", L"\u00C6bleskiver", L"\u00C9pinards",
          L"\u00C9pinards, cuits"})
        table.Insert(name, NutrientValues{});
    return table;
}
} // namespace

// Every comparison of names folds them this way: the search, the editor's call-up, the
// import's column headers (which keep their punctuation).
TEST(FoldText, FoldsCaseAccentsLigaturesAndPunctuation)
{
    struct Case
    {
        const wchar_t* text;
        const char* words; // FoldSeparators::AsOneBlank, UTF-8
        const char* kept;  // FoldSeparators::Kept, UTF-8
    };
    const Case cases[] = {
        {L"\u00C9pinards", u8"epinards", u8"epinards"},
        {L"OEuf, dur", u8"oeuf dur", u8"oeuf, dur"},
        {L"\u0152uf  dur.", u8"oeuf dur", u8"oeuf  dur."},
        {L"\u00C6bleskiver", u8"aebleskiver", u8"aebleskiver"},
        {L"Wei\u00DFwurst \u1E9E", u8"weisswurst ss", u8"weisswurst ss"},
        {L"Gar\u00E7on, Jalape\u00D1o", u8"garcon jalapeno", u8"garcon, jalapeno"},
        {L"\u00C0\u00C2\u00C4\u00E0\u00E2\u00E4 \u00C8\u00C9\u00CA\u00CB \u00CE\u00CF "
         L"\u00D4\u00D6\u00D8 \u00D9\u00DB\u00DC \u00FF",
         u8"aaaaaa eeee ii ooo uuu y", u8"aaaaaa eeee ii ooo uuu y"},
        {L"\u0141\u00F3d\u017A, \u0150, \u010Cevap\u010Di\u0107i", u8"lodz o cevapcici",
         u8"lodz, o, cevapcici"},
        // Thorn has no plain spelling; the signs among the Latin-1 letters are no letters.
        {L"\u00DEorn 2\u00D73", u8"\u00FEorn 2 3", u8"\u00FEorn 2\u00D73"},
        // Punctuation between words, at either end, and typographic signs.
        {L"  --Milk, whole;Cow !! ", u8"milk whole cow", u8"  --milk, whole;cow !! "},
        {L"d'agneau \u00AB bio \u00BB \u2013 frais\u2026", u8"d agneau bio frais",
         u8"d'agneau \u00AB bio \u00BB \u2013 frais\u2026"},
        // Digits are part of words; decomposed accents and soft hyphens vanish.
        {L"Lait 1/2 \u00E9cr\u00E9m\u00E9, 2\u00B3", u8"lait 1 2 ecreme 23", u8"lait 1/2 ecreme, 23"},
        {L"Cre\u0300me pom\u00ADme", u8"creme pomme", u8"creme pomme"},
        // Greek and Cyrillic capitals become small letters.
        {L"\u0391\u03B8\u0397\u039D\u0391 \u041C\u043E\u0421\u041A\u0412\u0410",
         u8"\u03B1\u03B8\u03B7\u03BD\u03B1 \u043C\u043E\u0441\u043A\u0432\u0430",
         u8"\u03B1\u03B8\u03B7\u03BD\u03B1 \u043C\u043E\u0441\u043A\u0432\u0430"},
        {L"", u8"", u8""},
        {L" ,;- ", u8"", u8" ,;- "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(FoldText(c.text), c.words);
        EXPECT_EQ(FoldText(c.text, FoldSeparators::Kept), c.kept);
        // The catalogue's names are folded from their UTF-8, alike.
        const std::string utf8 = wxString(c.text).utf8_string();
        std::string words = "before ";
        FoldUtf8(utf8, words);
        EXPECT_EQ(words, std::string("before ") + c.words);
        std::string kept;
        FoldUtf8(utf8, kept, FoldSeparators::Kept);
        EXPECT_EQ(kept, c.kept);
    }
}

// What the chooser's list shows for a text: the names it matches, best first, and how
// many match in all.
TEST(FoodSearch, FindsNamesByAnyWordsIgnoringCaseAccentsAndPunctuation)
{
    struct Case
    {
        const wchar_t* typed;
        std::vector<wxString> best;
        std::size_t matching;
    };
    const Case cases[] = {
        // A word inside the name: names that begin with it first, then the shorter.
        {L"dal", {L"Dal makhani", L"Dalia", L"Moong dal", L"Lentil dal", L"Chana dal, cooked"}, 5},
        {L"DAL", {L"Dal makhani", L"Dalia", L"Moong dal", L"Lentil dal", L"Chana dal, cooked"}, 5},
        // Accents and capitals typed or not.
        {L"epinards", {L"\u00C9pinards", L"\u00C9pinards, cuits"}, 2},
        {L"\u00C9PINARDS", {L"\u00C9pinards", L"\u00C9pinards, cuits"}, 2},
        {L"pates", {L"P\u00E2tes, cuites"}, 1},
        {L"pate", {L"P\u00E2tes, cuites", L"p\u00E2t\u00E9 de campagne"}, 2},
        {L"creme fraiche", {L"Cr\u00E8me fra\u00EEche"}, 1},
        {L"jalapeno", {L"Jalape\u00F1o"}, 1},
        // Ligatures, spelt out in the name or in the text.
        {L"oeuf", {L"OEuf, dur"}, 1},
        {L"\u0153uf", {L"OEuf, dur"}, 1},
        {L"boeuf", {L"B\u0153uf hach\u00E9"}, 1},
        {L"weisswurst", {L"Wei\u00DFwurst"}, 1},
        {L"aeble", {L"\u00C6bleskiver"}, 1},
        // Words in any order; a whole word beats a longer one; the name equal comes first.
        {L"rice raw", {L"Rice, raw, milled"}, 1},
        {L"raw rice", {L"Rice, raw, milled"}, 1},
        {L"rice", {L"Rice flour", L"Rice, raw, milled", L"Ricebean", L"Wild rice"}, 4},
        {L"cuits epin", {L"\u00C9pinards, cuits"}, 1},
        {L"pomme", {L"Pomme", L"Pomm\u00E9", L"pomme"}, 3},
        // Punctuation between words ignored.
        {L"milk, whole, cow", {L"Milk, whole, Cow"}, 1},
        {L"milk cow", {L"Milk, whole, Cow", L"Milk, skimmed, cow"}, 2},
        {L"grand-m\u00E8re", {L"Soupe fa\u00E7on grand-m\u00E8re"}, 1},
        {L"grand mere facon", {L"Soupe fa\u00E7on grand-m\u00E8re"}, 1},
        // Every typed word must begin a word of the name.
        {L"cuits pates", {}, 0},
        {L"ice", {}, 0},
        {L"xyz", {}, 0},
        // Nothing to look for.
        {L"", {}, 0},
        {L" ,;- ", {}, 0},
    };
    const FoodTable table = SearchCatalogue();
    FoodSearch search;
    search.Follow(table);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.typed).utf8_string());
        const FoodSearchResult found = search.Find(c.typed, 50);
        EXPECT_EQ(found.best, c.best);
        EXPECT_EQ(found.matching, c.matching);
    }
}

TEST(FoodSearch, KeepsTheBestUpToTheLimitAndCountsTheRest)
{
    const FoodTable table = SearchCatalogue();
    FoodSearch search;
    search.Follow(table);
    // "d" begins a word of seven names: the two that begin with it, then the shorter.
    const FoodSearchResult found = search.Find("d", 3);
    EXPECT_EQ(found.best, (std::vector<wxString>{L"Dal makhani", L"Dalia", L"OEuf, dur"}));
    EXPECT_EQ(found.matching, 7u);
    const FoodSearchResult all = search.Find("d", 50);
    EXPECT_EQ(all.best, (std::vector<wxString>{L"Dal makhani", L"Dalia", L"OEuf, dur",
                                                L"Moong dal", L"Lentil dal", L"Chana dal, cooked",
                                                L"p\u00E2t\u00E9 de campagne"}));
    EXPECT_TRUE(search.Find("d", 0).best.empty());
    EXPECT_EQ(search.Find("d", 0).matching, 7u);
}

TEST(FoodSearch, FindsTheNamesEqualIgnoringCaseAccentsAndPunctuation)
{
    const FoodTable table = SearchCatalogue();
    FoodSearch search;
    search.Follow(table);
    EXPECT_EQ(search.NamesEqualTo(L"POMME"), (std::vector<wxString>{L"Pomme", L"Pomm\u00E9", L"pomme"}));
    EXPECT_EQ(search.NamesEqualTo(L"epinards"), (std::vector<wxString>{L"\u00C9pinards"}));
    EXPECT_EQ(search.NamesEqualTo(L"milk whole cow"), (std::vector<wxString>{L"Milk, whole, Cow"}));
    EXPECT_TRUE(search.NamesEqualTo(L"milk whole").empty());
    EXPECT_TRUE(search.NamesEqualTo(L"").empty());
}

// The search is built again when the names change, and only then.
TEST(FoodSearch, FollowsTheNamesOfItsTable)
{
    FoodTable table = SearchCatalogue();
    FoodSearch search;
    search.Follow(table);
    EXPECT_EQ(search.Find("lentil", 50).matching, 1u);

    table.Insert(L"Lentilles vertes", NutrientValues{});
    search.Follow(table);
    EXPECT_EQ(search.Find("lentil", 50).best,
              (std::vector<wxString>{L"Lentil dal", L"Lentilles vertes"}));

    table.Erase(L"Lentil dal");
    table.AccessOrCreate(L"Dal, lentil");
    search.Follow(table);
    EXPECT_EQ(search.Find("lentil", 50).best,
              (std::vector<wxString>{L"Lentilles vertes", L"Dal, lentil"}));
    EXPECT_EQ(search.Size(), table.Size());

    // Another table as a whole, even one of the same names.
    FoodTable other;
    other.Insert(L"Lentil soup", NutrientValues{});
    table = other;
    search.Follow(table);
    EXPECT_EQ(search.Find("lentil", 50).best, (std::vector<wxString>{L"Lentil soup"}));
}
