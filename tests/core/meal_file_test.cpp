// SPDX-License-Identifier: GPL-3.0-or-later
// Meal files: written in the export's layout, read back to the same bits, read as
// spreadsheets save them, and refused, with what is wrong, when they are no meal.

#include "files/meal_file.h"

#include "files/food_csv.h"
#include "files/food_file.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include "log_capture.h"
#include "temporary_directory.h"

#include "meal_problem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A catalogue food (values per 100 g) put into a meal as the program does it: chosen
// (0.001 g), then given its quantity.
FoodEntry Composed(const wchar_t* name, float c, float p, float f, std::int32_t group, float quantity)
{
    // The group comes before the quantity in this helper's parameters, the reverse of FoodEntry's
    // constructor, so Composed(L"Pomme", 11.6f, 0.3f, 0.2f, 4, 137) is group 4 and 137 g. Both are
    // numbers, and swapping them would still compile.
    FoodEntry food(name, c, p, f, 100.0f, group);
    // The detour through the smallest quantity matters: scaling down and up again rounds the
    // floats as in the program, which gives the round-trip tests values that are not neat
    // decimals.
    SetQuantity(food, 0.0f);
    SetQuantity(food, quantity);
    return food;
}

FoodTable TableOf(const std::vector<FoodEntry>& foods)
{
    // The table orders the foods by name, whatever their order in the vector, and a second food of
    // the same name would be dropped, because Insert keeps the first.
    FoodTable table;
    for (const FoodEntry& food : foods)
        table.Insert(food);
    return table;
}

bool SameBits(const NutrientValues& a, const NutrientValues& b)
{
    // Comparing bytes is stricter than ==: 0 and -0 count as different, and a NaN equals an
    // identical NaN. It also takes in any padding, so it relies on NutrientValues being nothing
    // but its packed values.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Equal names, and values to the bit.
::testing::AssertionResult SameMeal(const FoodTable& expected, const FoodTable& actual)
{
    // The loop below tests e alone against its end, so unequal sizes must be turned away first or
    // a could run past the end of its table.
    if (expected.Size() != actual.Size())
        return ::testing::AssertionFailure() << expected.Size() << " foods expected, " << actual.Size() << " read";
    // Both tables iterate in key order, so walking them in step pairs equal names; the first pair
    // that differs in name or in any bit ends the comparison.
    for (auto e = expected.begin(), a = actual.begin(); e != expected.end(); ++e, ++a)
        if (e.Name() != a.Name() || !SameBits(e.Values(), a.Values()))
            return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(*e) << ", read "
                                                 << ::testing::PrintToString(*a);
    return ::testing::AssertionSuccess();
}

std::string Bytes(const FoodRecordBytes& record)
{
    // Built from the iterator range, so zero bytes within the record are kept; a construction from
    // a C string would stop at the first one.
    return std::string(record.begin(), record.end());
}

const char* const kHeader = "name,group,group_name,carbohydrate,protein,fat,quantity\r\n";
} // namespace

// What the program holds, written and read again, comes back to the bit: the foods the
// balance lists, with any name and any group code, in each language of group names.
TEST(MealFile, WrittenMealsReadBackToTheSameBits)
{
    struct Case
    {
        const char* name;
        std::vector<FoodEntry> foods;
    };
    // The values sit at the edges of float: 16777217 is stored as 16777216, since whole numbers
    // above 2^24 are 2 apart, 1e-40 is below the smallest normal float, and FLT_MAX is the largest
    // finite one. Each food must also satisfy the reader's own rules: nutrients adding up to no
    // more than the quantity, and a quantity above 0.1 g, which is why 0.1000001 is used where 0.1
    // would not be written at all.
    const Case cases[] = {
        {"foods composed in the program",
         {Composed(L"Pomme", 11.6f, 0.3f, 0.2f, 4, 137), Composed(L"Lait demi-\u00E9cr\u00E9m\u00E9", 4.7f, 3.3f, 1.55f, 1, 250),
          Composed(L"Riz cuit", 28, 2.7f, 0.3f, 2, 180.5f), Composed(L"Huile d'olive", 0, 0, 100, 3, 12)}},
        {"numbers with no short decimal form",
         {FoodEntry(L"Tiers", 1.0f / 3, 2.0f / 3, 0.1f, 1.0f / 3 + 1, 0),
          FoodEntry(L"Presque cent", std::nextafter(100.0f, 0.0f), 0, 0, 100, 6),
          FoodEntry(L"Entier impair", 16777215.0f, 0, 0, 16777217.0f, 2),
          FoodEntry(L"Minuscule", 1e-30f, FLT_MIN, 0, 0.1000001f, 5),
          FoodEntry(L"Sous-normal", 1e-40f, 0, 0, 0.2f, 5),
          FoodEntry(L"Immense", 1e38f, 1e38f, 0, FLT_MAX, 1)}},
        {"names of any length and characters",
         {FoodEntry(L"Pommes de terre \u00E0 chair ferme, cuites \u00E0 l'eau, sans sel", 20, 2, 0.1f, 150, 2),
          FoodEntry(L"\u0152ufs brouill\u00E9s", 1.2f, 12, 11, 120, 0),
          FoodEntry(L"\u5BFF\u53F8 \U0001F363", 30, 6, 1, 90, 2),
          FoodEntry(L"Fromage \"frais\", 20 %", 3.9f, 7.5f, 3, 100, 1),
          FoodEntry(L"  espaces autour  ", 1, 1, 1, 10, 4),
          FoodEntry(L"Deux\r\nlignes", 1, 1, 1, 10, 4),
          FoodEntry(L"Point;virgule\tet tab", 1, 1, 1, 10, 4)}},
        {"group codes the program may hold", {FoodEntry(L"Z\u00E9ro", 1, 1, 1, 10, 0), FoodEntry(L"Sept", 1, 1, 1, 10, 7),
                                              FoodEntry(L"Deux cents", 1, 1, 1, 10, 200),
                                              FoodEntry(L"N\u00E9gatif", 1, 1, 1, 10, -3)}},
        {"nothing listed", {}},
    };
    for (const Case& c : cases)
    {
        // The language changes the group_name column, while the reader is not told which language
        // was used: the file must read back the same from its contents alone.
        for (Language language : {kFrench, kEnglish, kSpanish})
        {
            SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(language));
            const FoodTable meal = TableOf(c.foods);
            const std::string csv = MealCsv(meal, language);
            const MealCsvRead read = ReadMealCsv(csv);
            // A default MealProblem stands for no problem. This holds for the empty meal too,
            // whose file still has to be a valid meal.
            EXPECT_EQ(read.problem, MealProblem());
            EXPECT_TRUE(SameMeal(meal, read.meal)) << csv;
        }
    }
}

// The listing's rule: a food just chosen, or stepped down to the floor, is not written.
TEST(MealFile, OnlyTheFoodsTheBalanceListsAreWritten)
{
    // Quantities of 0, 0.001, 0.1 and 150 g: the last alone is expected in the file, so exactly
    // 0.1 g still counts as not listed.
    FoodTable meal;
    meal.Insert(FoodEntry(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4));
    meal.Insert(FoodEntry(L"Choisi", 0, 0, 0, 0, 7));            // just chosen
    meal.Insert(FoodEntry(L"Au plancher", 1e-5f, 0, 0, 0.001f, 2)); // "-" down to the floor
    meal.Insert(FoodEntry(L"Un dixi\u00E8me", 0.01f, 0, 0, 0.1f, 2));
    // Group 4 is written as the same code in both languages, with only its name translated. The
    // bytes C3 A9 are the UTF-8 form of e acute.
    EXPECT_EQ(MealCsv(meal, kFrench), std::string(kHeader) + "Pomme,4,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n");
    EXPECT_EQ(MealCsv(meal, kEnglish), std::string(kHeader) + "Pomme,4,fruits,17.4,0.45,0.3,150\r\n");
}

// However a spreadsheet saves the meal again (its locale's delimiter and decimal mark,
// its encoding, its own headers), it opens.
TEST(MealFile, MealsSavedByASpreadsheetAreRead)
{
    // These are the values of the whole 150 g and not per 100 g: a meal file is read without any
    // scaling.
    const FoodEntry apple(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4);
    const FoodEntry cream(L"Cr\u00E8me fra\u00EEche", 0.6f, 0.48f, 6, 20, 1);
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<FoodEntry> foods;
    };
    // Several cases carry a small calculation. The two lines of one food add up: 10 + 7.4 = 17.4
    // carbohydrate, 0.25 + 0.2 = 0.45 protein, 0.25 + 0.05 = 0.3 fat, 100 + 50 = 150 g. "traces"
    // reads as 0 and "< 0.6" as half its bound, 0.3. The letter c is spelled \x63 after \xEE and
    // \xAE because a hexadecimal escape takes in every hex digit that follows, and a plain c is
    // one.
    const Case cases[] = {
        {"semicolons and decimal commas",
         "name;group;group_name;carbohydrate;protein;fat;quantity\r\n"
         "Pomme;4;crudit\xC3\xA9s;17,4;0,45;0,3;150\r\n",
         {apple}},
        {"Windows-1252",
         "name;group;group_name;carbohydrate;protein;fat;quantity\r\n"
         "Cr\xE8me fra\xEE\x63he;1;laitages;0,6;0,48;6;20\r\n",
         {cream}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" "name,group,group_name,carbohydrate,protein,fat,quantity\n"
         "Cr\xC3\xA8me fra\xC3\xAE\x63he,1,laitages,0.6,0.48,6,20\n",
         {cream}},
        {"tabs", "name\tgroup\tgroup_name\tcarbohydrate\tprotein\tfat\tquantity\nPomme\t4\tfruits\t17.4\t0.45\t0.3\t150\n",
         {apple}},
        {"decimal commas quoted between commas", std::string(kHeader) + "Pomme,4,crudit\xC3\xA9s,\"17,4\",\"0,45\",\"0,3\",150\r\n",
         {apple}},
        {"French headers, a group name, a column more",
         "Nom;Groupe;Glucides (g);Prot\xC3\xA9ines (g);Lipides (g);Quantit\xC3\xA9 (g);Fibres\r\n"
         "Pomme;fruits;17,4;0,45;0,3;150;3,6\r\n",
         {apple}},
        {"the export's group code left empty", std::string(kHeader) + "Pomme,,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n", {apple}},
        {"the same food on two lines is one food",
         std::string(kHeader) + "Pomme,4,crudit\xC3\xA9s,10,0.25,0.25,100\r\nPomme,4,crudit\xC3\xA9s,7.4,0.2,0.05,50\r\n",
         {FoodEntry(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4)}},
        {"notations of published tables", std::string(kHeader) + "Pomme,4,crudit\xC3\xA9s,17.4,traces,< 0.6,150\r\n",
         {FoodEntry(L"Pomme", 17.4f, 0, 0.3f, 150, 4)}},
        {"blank lines", std::string("\r\n") + kHeader + "\r\nPomme,4,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n\r\n", {apple}},
        {"the header alone: a meal with nothing in it", kHeader, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MealCsvRead read = ReadMealCsv(c.bytes);
        EXPECT_EQ(read.problem, MealProblem());
        FoodTable expected;
        for (const FoodEntry& food : c.foods)
            expected.Insert(food);
        // Fatal on purpose: the loop below advances both iterators but checks the end of the
        // expected table only.
        ASSERT_EQ(read.meal.Size(), expected.Size());
        for (auto e = expected.begin(), a = read.meal.begin(); e != expected.end(); ++e, ++a)
        {
            EXPECT_EQ(a.Name(), e.Name());
            // Compared within a few units in the last place and not to the bit, because values
            // added from two lines, such as 10 + 7.4, need not round to the same float as 17.4
            // written directly.
            EXPECT_FLOAT_EQ(a.Values().carbohydrate, e.Values().carbohydrate);
            EXPECT_FLOAT_EQ(a.Values().protein, e.Values().protein);
            EXPECT_FLOAT_EQ(a.Values().fat, e.Values().fat);
            EXPECT_FLOAT_EQ(a.Values().quantity, e.Values().quantity);
            EXPECT_EQ(a.Values().group, e.Values().group);
        }
    }
}

// What is no meal is refused with what it is, or with the line that is no food of a
// meal and what is wrong with it; nothing is read.
TEST(MealFile, WhatIsNoMealIsRefusedWithWhatIsWrong)
{
    // The length, 29, is given because the literal contains zero bytes; without it the string
    // would end at the first of them, after the 8-byte PNG signature.
    const std::string picture = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29);
    // Two encoded records end to end, with no text header before them. The refusal must name it a
    // food file, a more precise answer than not being text.
    const std::string foodFile = Bytes(EncodeRecord(L"Equilibre", NutrientValues{1, 61.4f, 20.4f, 18.2f, 100})) +
                                 Bytes(EncodeRecord(L"glu", NutrientValues{1, 10, 0, 0, 100}));
    // The first three fields of a sound line, ending in a comma, so that a case appends just the
    // four numbers it wants to get wrong.
    const std::string row = "Pomme,4,crudit\xC3\xA9s,";
    // What a file with none of the columns must be told it lacks: the whole list, in the order of
    // kMealColumns.
    const std::vector<FoodCsvField> all(std::begin(kMealColumns), std::end(kMealColumns));
    struct Case
    {
        const char* name;
        std::string bytes;
        MealProblem expected;
    };
    const Case cases[] = {
        {"a picture", picture, Problem(MealProblemKind::NotText, 0)},
        {"a food file", foodFile, Problem(MealProblemKind::FoodFile, 0)},
        {"nothing", "", Problem(MealProblemKind::Empty, 0)},
        {"blank lines", "\r\n  \r\n", Problem(MealProblemKind::Empty, 0)},
        {"a food table without quantities",
         "name,group,group_name,carbohydrate,protein,fat\r\nPomme,4,crudit\xC3\xA9s,11.6,0.3,0.2\r\n",
         Problem(MealProblemKind::MissingColumns, 1, kFieldName, "", {kFieldQuantity})},
        {"a text", "Liste des courses\nPommes\nLait\n", Problem(MealProblemKind::MissingColumns, 1, kFieldName, "", all)},
        {"two protein columns",
         "Nom;Groupe;Prot\xC3\xA9ines;Protides;Glucides;Lipides;Quantit\xC3\xA9\r\nPomme;4;0,3;0,3;11,6;0,2;100\r\n",
         Problem(MealProblemKind::SameFieldTwice, 1, kFieldProtein)},
        {"quotes that do not pair", std::string(kHeader) + "\"Pomme,4,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n",
         Problem(MealProblemKind::BrokenQuotes, 2)},
        {"a field too few", std::string(kHeader) + row + "17.4,0.45,0.3,150\r\n" + row + "1,1,1\r\n",
         Problem(MealProblemKind::FieldCount, 3)},
        {"no name", std::string(kHeader) + ",4,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n", Problem(MealProblemKind::NoName, 2)},
        {"a group that is none", std::string(kHeader) + "Pomme,fruit rouge,,17.4,0.45,0.3,150\r\n",
         Problem(MealProblemKind::BadGroup, 2, kFieldGroup, "fruit rouge")},
        {"no group at all", "name,group_name,carbohydrate,protein,fat,quantity\r\nPomme,,17.4,0.45,0.3,150\r\n",
         Problem(MealProblemKind::BadGroup, 2, kFieldGroupName, "")},
        {"a value not given", std::string(kHeader) + row + "17.4,0.45,-,150\r\n",
         Problem(MealProblemKind::MissingValue, 2, kFieldFat, "-")},
        {"a value that is no number", std::string(kHeader) + row + "17.4,beaucoup,0.3,150\r\n",
         Problem(MealProblemKind::NotANumber, 2, kFieldProtein, "beaucoup")},
        {"a value beyond single precision", std::string(kHeader) + row + "1e39,0.45,0.3,150\r\n",
         Problem(MealProblemKind::NotFinite, 2, kFieldCarbohydrate, "1e39")},
        {"a negative value", std::string(kHeader) + row + "17.4,0.45,-0.3,150\r\n",
         Problem(MealProblemKind::Negative, 2, kFieldFat, "-0.3")},
        {"no quantity", std::string(kHeader) + row + "17.4,0.45,0.3,0\r\n",
         Problem(MealProblemKind::NoQuantity, 2, kFieldQuantity, "0")},
        {"a quantity as traces", std::string(kHeader) + row + "17.4,0.45,0.3,traces\r\n",
         Problem(MealProblemKind::NotANumber, 2, kFieldQuantity, "traces")},
        {"a quantity not given", std::string(kHeader) + row + "17.4,0.45,0.3,\r\n",
         Problem(MealProblemKind::MissingValue, 2, kFieldQuantity, "")},
        {"more nutrients than food", std::string(kHeader) + row + "60,30,20,100\r\n",
         Problem(MealProblemKind::OverQuantity, 2)},
        {"the same food twice, beyond single precision together",
         std::string(kHeader) + row + "3e38,0,0,3e38\r\n" + row + "1,0,0,3e38\r\n",
         Problem(MealProblemKind::NotFinite, 3, kFieldQuantity, "3e38")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MealCsvRead read = ReadMealCsv(c.bytes);
        // The whole problem is compared: its kind, line, field, the text quoted from the file, and
        // the missing columns.
        EXPECT_EQ(read.problem, c.expected);
        // Reading is all or nothing: where a sound line comes before the faulty one, its food must
        // not be left in the meal.
        EXPECT_TRUE(read.meal.Empty());
    }
}

// The import takes a meal file as a table given per quantity: its foods come per 100 g.
TEST(MealFile, TheImportGivesAMealsFoodsPer100g)
{
    const FoodEntry apple(L"Pomme", 11.6f, 0.3f, 0.2f, 100, 4);
    const FoodEntry rice(L"Riz cuit", 28, 2.7f, 0.3f, 100, 2);
    // The same two foods at 137 g and 180 g. Pomme's 11.6 g of carbohydrate per 100 g becomes
    // about 15.89 g in the file, and the import has to bring it back to 11.6.
    const FoodTable meal = TableOf({Composed(L"Pomme", 11.6f, 0.3f, 0.2f, 4, 137), Composed(L"Riz cuit", 28, 2.7f, 0.3f, 2, 180)});
    const FoodCsvImport imported = ImportFoodCsv(MealCsv(meal, kFrench), FoodCsvOptions());
    // This check and the next are fatal because the loop below takes two foods from the table
    // without testing for its end.
    ASSERT_TRUE(imported.problems.empty());
    ASSERT_EQ(imported.table.Size(), 2u);
    auto it = imported.table.begin();
    // Listed in key order, "Pomme" before "Riz cuit", to match the order in which the table is
    // walked.
    for (const FoodEntry& expected : {apple, rice})
    {
        SCOPED_TRACE(expected.GetName().utf8_string());
        const FoodEntry food = *it++;
        EXPECT_EQ(food.GetName(), expected.GetName());
        EXPECT_EQ(food.GetGroup(), expected.GetGroup());
        // The quantity is set to exactly 100, while the nutrients have been scaled up and back
        // down through rounded floats, hence the tolerance on them.
        EXPECT_EQ(food.GetQuantity(), 100.0f);
        EXPECT_NEAR(food.GetCarbohydrate(), expected.GetCarbohydrate(), 1e-4);
        EXPECT_NEAR(food.GetProtein(), expected.GetProtein(), 1e-4);
        EXPECT_NEAR(food.GetFat(), expected.GetFat(), 1e-4);
    }
}

// Tests that touch the disk. GoogleTest builds a new fixture object for each test, so each has its
// own directory and may reuse a name such as repas.csv.
class MealFileOnDisk : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty path, PathOf would
    // give "/repas.csv" and the test would work in the root directory.
    void SetUp() override { ASSERT_FALSE(m_temp.Path().empty()); }
    wxString PathOf(const std::string& name) const { return wxString::FromUTF8(m_temp.Path() + "/" + name); }

    TemporaryDirectory m_temp{"meal_file"};
};

TEST_F(MealFileOnDisk, AMealSavedOpensAsItWas)
{
    const FoodTable meal =
        TableOf({Composed(L"Pomme", 11.6f, 0.3f, 0.2f, 4, 137), Composed(L"\u0152ufs brouill\u00E9s", 1.2f, 12, 11, 0, 120)});
    // Put in place before the first file operation, so that errors logged by the writing or the
    // reading are both caught.
    LogCapture log;
    const MealFileOutcome written = WriteMealFile(PathOf("repas.csv"), meal, kSpanish);
    EXPECT_EQ(written.status, MealFileStatus::Done);
    const MealFile read = ReadMealFile(PathOf("repas.csv"));
    EXPECT_EQ(read.outcome.status, MealFileStatus::Done);
    EXPECT_TRUE(SameMeal(meal, read.meal));
    EXPECT_TRUE(log.errors.empty());
}

// Failures come back as values, with the system's error number and the path, for the
// caller to word; the toolkit's log says nothing.
TEST_F(MealFileOnDisk, FailuresAreReturnedWithTheirErrorAndPath)
{
    {
        // Each temporary stream is closed at the end of its statement, so the contents are on disk
        // before anything opens the files. "fichier" is a plain file, which makes a path below it
        // fail with ENOTDIR.
        std::ofstream(m_temp.Path() + "/fichier") << "x";
        // Opened as binary and given its length, 11, so that the zero bytes after the signature
        // are written as well.
        std::ofstream(m_temp.Path() + "/photo.png", std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\0\0\0", 11);
    }
    const FoodTable meal = TableOf({FoodEntry(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4)});
    // Listens down to informational messages, further than the default of errors: a mere warning
    // from the toolkit would fail the test too.
    LogCapture log(wxLOG_Info);
    struct Case
    {
        const char* name;
        std::string file;
        bool write;
        MealFileStatus status;
        int error;
    };
    // "." is the temporary directory itself, a folder sure to exist for both reading and writing.
    // The picture has error 0, because the system read it without trouble and its contents are
    // what is refused.
    const Case cases[] = {
        {"reading a file that is not there", "absent.csv", false, MealFileStatus::CannotRead, ENOENT},
        {"reading a folder", ".", false, MealFileStatus::CannotRead, EISDIR},
        {"reading a picture", "photo.png", false, MealFileStatus::NotAMeal, 0},
        {"writing into a folder that is not there", "absent/repas.csv", true, MealFileStatus::CannotWrite, ENOENT},
        {"writing under a file", "fichier/repas.csv", true, MealFileStatus::CannotWrite, ENOTDIR},
        {"writing over a folder", ".", true, MealFileStatus::CannotWrite, EISDIR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = PathOf(c.file);
        const MealFileOutcome outcome = c.write ? WriteMealFile(path, meal, kFrench) : ReadMealFile(path).outcome;
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.error, c.error) << std::strerror(outcome.error);
        // The path comes back as it was given, with nothing resolved or shortened, even for "."
        // and for folders that do not exist.
        EXPECT_EQ(outcome.path, path);
    }
    EXPECT_EQ(ReadMealFile(PathOf("photo.png")).outcome.problem, Problem(MealProblemKind::NotText, 0));
    // The streamed message is evaluated on failure only, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A large file that is no text is judged from its first bytes: the 1 GB picture here
// (sparse, its first bytes those of a picture) is never read whole.
TEST_F(MealFileOnDisk, ALargePictureIsRefusedAtOnce)
{
    const std::string path = m_temp.Path() + "/video.mkv";
    std::ofstream(path, std::ios::binary) << std::string("\x1A\x45\xDF\xA3\0\0\0\0\0\0\0\x1F", 12);
    // Extending a file with truncate adds zeros without writing them, so the test needs little
    // disk space. The shift is done in off_t, the type truncate takes. The check is fatal because
    // a file of 12 bytes would not exercise the large case.
    ASSERT_EQ(::truncate(path.c_str(), off_t(1) << 30), 0);
    const MealFile read = ReadMealFile(wxString::FromUTF8(path));
    EXPECT_EQ(read.outcome.status, MealFileStatus::NotAMeal);
    EXPECT_EQ(read.outcome.problem.kind, MealProblemKind::NotText);
}

// What the guard against a file changed on disk needs: the stamp of the file as read
// and as written, which another writing of the file changes.
TEST_F(MealFileOnDisk, ReadingAndWritingGiveTheFilesStamp)
{
    const wxString path = PathOf("repas.csv");
    const FoodTable meal = TableOf({FoodEntry(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4)});
    const MealFileOutcome written = WriteMealFile(path, meal, kFrench);
    // Fatal, since the stamp checked from here on means something only if the file was written.
    ASSERT_EQ(written.status, MealFileStatus::Done);
    ASSERT_TRUE(written.stamp);
    // The stamp handed back must describe the finished file: taken at any earlier stage, it would
    // make the program's own writing look like someone else's change.
    EXPECT_EQ(written.stamp, StampOfFile(path));
    EXPECT_FALSE(FileChangedSince(path, written.stamp));

    const MealFile read = ReadMealFile(path);
    // Reading without a change in between gives the stamp of the writing, so a meal just saved and
    // a meal just opened are guarded alike.
    EXPECT_EQ(read.outcome.stamp, written.stamp);

    // A spreadsheet saves it again.
    std::ofstream(m_temp.Path() + "/repas.csv", std::ios::app) << "Poire,4,,10,0.4,0.1,100\r\n";
    // Compared with the stamp from the reading: the line added since makes the file differ from
    // what the program holds.
    EXPECT_TRUE(FileChangedSince(path, read.outcome.stamp));
    // Gone, or never read: nothing to lose by writing it.
    EXPECT_FALSE(FileChangedSince(path, std::nullopt));
    // Here the stamp is a real one and the file is missing, the opposite of the check above, where
    // the file exists and the stamp is absent. Neither counts as a change.
    EXPECT_FALSE(FileChangedSince(PathOf("absent.csv"), written.stamp));
}

// A failed writing says what failed in the words of a food file's failures.
TEST_F(MealFileOnDisk, AFailedWritingSaysWhatFailed)
{
    const FoodTable meal = TableOf({FoodEntry(L"Pomme", 17.4f, 0.45f, 0.3f, 150, 4)});
    // The kind is finer than the status, which is CannotWrite for both: a folder in the file's
    // place is told apart from a writing that failed for want of its directory.
    const struct
    {
        const char* file;
        FileFailureKind kind;
    } cases[] = {
        {"absent/repas.csv", FileFailureKind::Write},
        {".", FileFailureKind::NotRegularFile},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const MealFileOutcome outcome = WriteMealFile(PathOf(c.file), meal, kFrench);
        EXPECT_EQ(outcome.status, MealFileStatus::CannotWrite);
        EXPECT_EQ(outcome.failureKind, c.kind);
        // No stamp may come from a failed writing, or a later check would compare the file with a
        // state it never had.
        EXPECT_FALSE(outcome.stamp);
    }
}

TEST(MealFile, ANameTypedWithoutExtensionGetsCsv)
{
    // An extension already typed is kept, even one other than csv. Just a dot inside the last part
    // of the path counts: in "/m.d/.repas" one dot belongs to the folder and the other begins the
    // name, so .csv is still added.
    const struct
    {
        const char* typed;
        const char* path;
    } cases[] = {
        {"/m/lundi", "/m/lundi.csv"},
        {"/m/lundi.csv", "/m/lundi.csv"},
        {"/m/lundi.txt", "/m/lundi.txt"},
        {"/m.d/.repas", "/m.d/.repas.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithMealFileExtension(c.typed), c.path) << c.typed;
}
