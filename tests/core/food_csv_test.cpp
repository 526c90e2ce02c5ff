// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and file subcommands of sapidora-foods, run in-process on small tables.

#include "cli/food_check.h"
#include "cli/food_csv.h"
#include "cli/foods_commands.h"

#include "files/food_file.h"
#include "model/program_state.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Record(const char* latin1Name, std::int32_t group, float c, float p, float f, float q)
{
    const FoodRecordBytes record =
        EncodeRecord(wxString(latin1Name, wxConvISO8859_1), NutrientValues{group, c, p, f, q});
    return std::string(record.begin(), record.end());
}

// The French spreadsheet of the README: semicolons, decimal commas, a byte-order mark,
// French headers with accents, group names and codes, a column the catalogue does not
// keep, a quantity of 50 g, CR LF line ends.
const char* const kFrenchTable =
    "\xEF\xBB\xBF"
    "Nom;Groupe;Glucides;Prot\xC3\xA9ines;Lipides;Quantit\xC3\xA9;Fibres\r\n"
    "Pomme;crudit\xC3\xA9s;11,6;0,3;0,2;100;2,4\r\n"
    "\"Fromage blanc; 20 %\";laitages;3,9;7,5;3;100;0\r\n"
    "Beurre doux;3;0,5;0,7;82;100;0\r\n"
    "Riz cuit;f\xC3\xA9\x63ulents;14;1,35;0,15;50;0,2\r\n";

class FoodCsvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        dir = m_temp.Path();
    }
    void TearDown() override { ResetProgramState(); }

    std::string PathOf(const std::string& name) const { return dir + "/" + name; }
    std::string Fixture(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }
    static Outcome Foods(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        const int status = RunFoodsCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    TemporaryDirectory m_temp{"food_csv"};
    std::string dir;
};
} // namespace

// A file the program wrote comes back byte for byte through CSV: names with the
// delimiter, quotes, Latin-1 letters and leading blanks, and floats whose shortest
// text must read back to the same bits (denormal, largest, negative zero).
TEST_F(FoodCsvTest, FileToCsvToFileGivesTheSameBytes)
{
    FoodTable table;
    table.Insert(L" lead", NutrientValues{0, 0.1f, 1e-7f, std::numeric_limits<float>::denorm_min(), 100});
    table.Insert(L"a,b \"c\"", NutrientValues{7, 33.333332f, 0.3f, -0.0f, 100});
    table.Insert(L"Cr\u00E8me fra\u00EEche", NutrientValues{1, 2.7f, 2.2f, 30.0f, 100});
    ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(PathOf("in.sapd")), table));
    for (const char* lang : {"fr", "en", "es"})
    {
        SCOPED_TRACE(lang);
        const Outcome exported = Foods({"export", "--lang", lang, "-o", PathOf("t.csv"), PathOf("in.sapd")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "");
        const Outcome imported = Foods({"import", "-o", PathOf("out.sapd"), PathOf("t.csv")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.out, "3 foods written to " + PathOf("out.sapd") + "\n");
        EXPECT_EQ(Slurp(PathOf("out.sapd")), Slurp(PathOf("in.sapd")));
    }
    const Outcome exported = Foods({"export", "-o", PathOf("t.csv"), PathOf("in.sapd")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(Slurp(PathOf("t.csv")),
              "name,group,group_name,carbohydrate,protein,fat,quantity\r\n"
              "\" lead\",0,aliments protidiques,0.1,1e-07,1e-45,100\r\n"
              "Cr\xC3\xA8me fra\xC3\xAE\x63he,1,laitages,2.7,2.2,30,100\r\n"
              "\"a,b \"\"c\"\"\",7,Tous les groupes,33.333332,0.3,-0,100\r\n");
}

// The README's example: imported, stored for 100 g, listed, and exported again with
// the same values (the 50 g of rice doubled).
TEST_F(FoodCsvTest, FrenchSpreadsheetIsImportedAndExportedWithTheSameValues)
{
    const Outcome imported = Foods({"import", "--delimiter", ";", "--decimal-comma", "-o",
                                    PathOf("t.sapd"), Fixture("t.csv", kFrenchTable)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const Outcome checked = Foods({"check", PathOf("t.sapd")});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, PathOf("t.sapd") + ": current layout, 4 foods\n");
    const Outcome exported = Foods({"export", PathOf("t.sapd")});
    EXPECT_EQ(exported.out,
              "name,group,group_name,carbohydrate,protein,fat,quantity\r\n"
              "Beurre doux,3,corps gras,0.5,0.7,82,100\r\n"
              "Fromage blanc; 20 %,1,laitages,3.9,7.5,3,100\r\n"
              "Pomme,4,crudit\xC3\xA9s,11.6,0.3,0.2,100\r\n"
              "Riz cuit,2,f\xC3\xA9\x63ulents,28,2.7,0.3,100\r\n");
}

// Headers are taken in the three languages, case and accents ignored, in any order.
TEST_F(FoodCsvTest, HeadersInEachLanguageAreRecognised)
{
    const char* const headers[] = {
        "name,group,group_name,carbohydrate,protein,fat,quantity",
        "NOM,GROUPE,x,GLUCIDES,PROTIDES,LIPIDES,QT\xC3\x89",
        "Nombre,Grupo,x,Gl\xC3\xBA\x63idos,Prote\xC3\xADnas,L\xC3\xADpidos,Cantidad",
        "Name,Group,x,Carbohydrates,Proteins,Fat,Qty",
    };
    for (const char* header : headers)
    {
        SCOPED_TRACE(header);
        const std::string csv = std::string(header) + "\nPain,Grain, bread & cereals,,40,8,1,50\n";
        // The unquoted comma in the group name splits the field: the header decides.
        FoodCsvImport result = ImportFoodCsv(csv, FoodCsvOptions{});
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].line, 2u);
        const std::string quoted = std::string(header) + "\nPain,\"Grain, bread & cereals\",,40,8,1,50\n";
        result = ImportFoodCsv(quoted, FoodCsvOptions{});
        ASSERT_TRUE(result.problems.empty()) << result.problems[0].text;
        ASSERT_EQ(result.table.Size(), 1u);
        EXPECT_EQ(*result.table.begin(), FoodEntry(L"Pain", 80, 16, 2, 100, 2));
    }
}

// Each problem is told with the line its record starts on, and nothing is written.
TEST_F(FoodCsvTest, EachProblemIsToldWithItsLineAndNothingIsWritten)
{
    const std::string header = "name,group,carbohydrate,protein,fat,quantity\n";
    const struct
    {
        const char* name;
        std::string csv;
        std::string message; // "LINE: text" as reported
    } cases[] = {
        {"name over 20 characters", header + "ok,1,1,1,1,100\nA name of twenty-one c,1,1,1,1,100\n",
         "3: name \"A name of twenty-one c\" is over 20 characters"},
        {"character outside ISO 8859-1", header + "\xC5\x92uf,1,1,1,1,100\n",
         "2: name \"\xC5\x92uf\" has characters outside ISO 8859-1"},
        {"names equal once cut",
         header + "Twenty characters ok,1,1,1,1,100\nTwenty characters ok!,1,1,1,1,100\n",
         "3: name \"Twenty characters ok!\" becomes \"Twenty characters ok\" in the file, as on line 2"},
        {"same name twice", header + "pain,1,1,1,1,100\n\npain,1,1,1,1,100\n", "4: name \"pain\" is already on line 2"},
        {"missing name", header + ",1,1,1,1,100\n", "2: no name"},
        {"missing value", header + "pain,1,1,,1,100\n", "2: no protein"},
        {"not a number", header + "pain,1,1,1,abc,100\n", "2: fat \"abc\" is not a number"},
        {"decimal comma without the option", header + "pain,1,\"1,5\",1,1,100\n",
         "2: carbohydrate \"1,5\" is not a number"},
        {"infinite", header + "pain,1,inf,1,1,100\n", "2: carbohydrate \"inf\" is not a finite"},
        {"beyond single precision", header + "pain,1,1e39,1,1,100\n", "2: carbohydrate \"1e39\" is not a finite"},
        {"negative", header + "pain,1,1,-2,1,100\n", "2: protein -2 is negative"},
        {"zero quantity", header + "pain,1,1,1,1,0\n", "2: quantity 0 is not above 0 g"},
        {"nutrients over 100 g per 100 g", header + "pain,1,30,20,3,50\n",
         "2: carbohydrate, protein and fat come to 106 g per 100 g"},
        {"group code out of range", header + "pain,8,1,1,1,100\n", "2: group code 8 is outside 0-7"},
        {"unknown group name", header + "pain,bread,1,1,1,100\n", "2: group \"bread\" is neither"},
        {"too few fields", header + "pain,1,1,1,1\n", "2: 5 fields, fewer than the 6 of the header"},
        {"too many fields", header + "pain,1,1,1,1,100,7\n", "2: 7 fields, more than the 6 of the header"},
        {"line after a quoted line break",
         header + "\"two\nlines\",1,1,1,1,100\npain,1,1,1,1\n", "4: 5 fields, fewer"},
        {"quote inside an unquoted field", header + "ok,1,1,1,1,100\npa\"in,1,1,1,1,100\n",
         "3: the quotes do not pair up"},
        {"quoted field never closed", header + "ok,1,1,1,1,100\n\"pain,1,1,1,1,100\n",
         "3: the quotes do not pair up"},
        {"missing column", "name,group,carbohydrate,protein\npain,1,1,1\n", "1: no column for the fat"},
        {"missing group column", "name,carbohydrate,protein,fat\npain,1,1,1\n", "1: no column for the group"},
        {"column given twice", "name,group,fat,carbohydrate,protein,lipides\n",
         "1: columns 3 \"fat\" and 6 \"lipides\" are both the fat (--column fat=HEADER chooses one)"},
        {"empty table", "", "1: no header line"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome r = Foods({"import", "-o", PathOf("out.sapd"), Fixture("t.csv", c.csv)});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("sapidora-foods: " + PathOf("t.csv") + ":" + c.message), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(PathOf("out.sapd")));
    }
}

// --force cuts and spells as the writer does, keeps the later of two names made equal
// under a name of its own, says what it changed, and still stops on any other problem.
TEST_F(FoodCsvTest, ForceMendsNamesKeepsEveryFoodAndSaysWhatChanged)
{
    const std::string csv = "name,group,carbohydrate,protein,fat\n"
                            "A name of twenty-one c,1,1,1,1\n"
                            "A name of twenty-one d,2,2,2,2\n"
                            "\xC5\x92uf,3,3,3,3\n";
    const Outcome r = Foods({"import", "--force", "-o", PathOf("out.sapd"), Fixture("t.csv", csv)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3 foods written to " + PathOf("out.sapd") + "\n");
    const std::string where = "sapidora-foods: " + PathOf("t.csv") + ":";
    EXPECT_EQ(r.err, where + "2: changed: name \"A name of twenty-one c\" is over 20 characters (the file keeps \"A name of twenty-one\")\n" +
                         where + "3: changed: name \"A name of twenty-one d\" becomes \"A name of twenty-one\" in the file, as on line 2: kept as \"A name of twenty-o~2\"\n" +
                         where + "4: changed: name \"\xC5\x92uf\" has characters outside ISO 8859-1 (the file keeps \"OEuf\")\n");
    FoodTable read;
    ASSERT_EQ(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read), FoodFileLayout::Current);
    EXPECT_EQ(std::vector<FoodEntry>(read.begin(), read.end()),
              (std::vector<FoodEntry>{FoodEntry(L"A name of twenty-one", 1, 1, 1, 100, 1),
                                      FoodEntry(L"A name of twenty-o~2", 2, 2, 2, 100, 2),
                                      FoodEntry(L"OEuf", 3, 3, 3, 100, 3)}));

    const Outcome stopped = Foods({"import", "--force", "-o", PathOf("other.sapd"),
                                   Fixture("t.csv", csv + "bad,1,x,1,1\n")});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_FALSE(fs::exists(PathOf("other.sapd")));
}

// Quoted fields keep delimiters, doubled quotes and line breaks; a tab-separated table
// keeps its blanks apart from its delimiter.
TEST_F(FoodCsvTest, QuotedFieldsKeepDelimitersQuotesAndLineBreaks)
{
    const struct
    {
        char delimiter;
        std::string csv;
    } cases[] = {
        {';', "nom;groupe;glucides;protides;lipides\n\"a;b\";1;1;1;1\n\"say \"\"hi\"\"\";1;1;1;1\n\"two\r\nlines\";1;1;1;1\n"},
        {'\t', "nom\tgroupe\tglucides\tprotides\tlipides\n a;b \t1\t1\t1\t1\n\"say \"\"hi\"\"\"\t1\t1\t1\t1\n\"two\r\nlines\"\t 1\t1\t1\t1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delimiter);
        FoodCsvOptions options;
        options.delimiter = c.delimiter;
        const FoodCsvImport result = ImportFoodCsv(c.csv, options);
        ASSERT_TRUE(result.problems.empty()) << result.problems[0].line << result.problems[0].text;
        std::vector<wxString> names;
        for (auto it = result.table.begin(); it != result.table.end(); ++it)
            names.push_back(it.Name());
        EXPECT_EQ(names, (std::vector<wxString>{"a;b", "say \"hi\"", "two\r\nlines"}));
    }
}

// In a tab-separated table a line of tabs is a record of empty fields, not a blank
// line: its problems are told on its own line (they were told on the record before,
// or on line 0 for the header).
TEST_F(FoodCsvTest, LineOfTabsIsToldOnItsOwnLine)
{
    const struct
    {
        std::string csv;
        std::size_t line;
        std::string text;
    } cases[] = {
        {"\t\n", 1, "no column for the name (--column name=HEADER names one)"},
        {"\n\n\t\t\t\t\n", 3, "no column for the name (--column name=HEADER names one)"},
        {"nom\tgroupe\tglucides\tprotides\tlipides\npain\t1\t1\t1\t1\n\t\t\t\t\n", 3, "no name"},
        {"nom\tgroupe\tglucides\tprotides\tlipides\npain\t1\t1\t1\t1\n\n \t\t\t\t\r\n", 4, "no name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.csv);
        FoodCsvOptions options;
        options.delimiter = '\t';
        const FoodCsvImport result = ImportFoodCsv(c.csv, options);
        ASSERT_FALSE(result.problems.empty());
        EXPECT_EQ(result.problems[0].line, c.line);
        EXPECT_EQ(result.problems[0].text, c.text);
    }
}

// convert writes an older-layout file in the current layout; check tells the layouts.
TEST_F(FoodCsvTest, OlderLayoutIsConverted)
{
    // Older layout: name, four floats, group byte, three unused bytes.
    const std::string legacy =
        std::string("beurre", 6) + std::string(14, ' ') +
        std::string("\x00\x00\x00\x3F\x33\x33\x33\x3F\x00\x00\xA4\x42\x00\x00\xC8\x42\x03\xFF\xFF\xFF", 20);
    const std::string in = Fixture("old.sapd", legacy);
    EXPECT_EQ(Foods({"check", in}).out, in + ": legacy layout, 1 food\n");
    const Outcome r = Foods({"convert", "-o", PathOf("new.sapd"), in});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, in + ": legacy layout, 1 foods written in the current layout to " + PathOf("new.sapd") + "\n");
    EXPECT_EQ(Slurp(PathOf("new.sapd")), Record("beurre", 3, 0.5f, 0.7f, 82, 100));
    EXPECT_EQ(Foods({"check", PathOf("new.sapd")}).status, 0);
}

// check: each problem with its record; status 1 when there is one.
TEST_F(FoodCsvTest, CheckTellsEachProblemWithItsRecord)
{
    const std::string good = Record("glu", 1, 10, 0, 0, 100) + Record("lip", 1, 0, 0, 10, 100);
    const struct
    {
        const char* name;
        std::string file;
        std::string problem; // empty: none
    } cases[] = {
        {"sound file", good, ""},
        {"empty file", "", ""},
        {"partial trailing record", good + "abc", "record 3: the last 3 bytes are a partial record"},
        {"duplicate name", good + Record("glu", 2, 1, 1, 1, 100),
         "record 3 (\"glu\"): same name as record 1, which the program keeps instead"},
        {"group code", good + Record("x", 9, 1, 1, 1, 100), "record 3 (\"x\"): group code 9 is outside 0-7"},
        {"negative value", good + Record("x", 1, 1, -1, 1, 100), "record 3 (\"x\"): protein -1 is negative"},
        {"not finite", good + Record("x", 1, 1, 1, std::numeric_limits<float>::infinity(), 100),
         "record 3 (\"x\"): fat inf is not a finite number"},
        {"nutrients over the quantity", good + Record("x", 1, 60, 30, 20, 100),
         "record 3 (\"x\"): carbohydrate, protein and fat come to 110 g in 100 g"},
        {"first food not at 100 g", Record("glu", 1, 10, 0, 0, 50) + good.substr(40),
         "record 1 (\"glu\"): holds 50 g, not 100 g, so the program takes this file for the older layout"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Fixture("f.sapd", c.file);
        const Outcome r = Foods({"check", path});
        EXPECT_EQ(r.status, c.problem.empty() ? 0 : 1);
        if (c.problem.empty())
            EXPECT_EQ(r.out.find("problem"), std::string::npos) << r.out;
        else
            EXPECT_NE(r.out.find(path + ": " + c.problem), std::string::npos) << r.out;
    }
}

// The import command writes the file straight from the table's lines: the same notes as
// ImportFoodCsv, and byte for byte what WriteFoodFile writes for its table, whatever the
// names (order by character code, control characters, cut and replaced names, blanks
// and no-break spaces at the end, duplicates kept out, bytes that are not UTF-8).
TEST_F(FoodCsvTest, ImportedFileIsWhatTheWriterWritesForTheTable)
{
    const std::string header = "name,group,carbohydrate,protein,fat,quantity\n";
    const struct
    {
        const char* name;
        bool force;
        std::string csv;
    } cases[] = {
        {"order by character code", false,
         header + "Z,1,1,1,1,100\na,2,2,2,2,50\nab,3,3,3,3,100\n\"ab\x01\",4,1,1,1,100\nab!,5,1,1,1,100\n"
                  "\xC3\xA9pice,6,1,1,1,100\n\xC3\xBF,7,1,1,1,100\n\"two\r\nlines\",0,1,1,1,100\n"
                  "\"two\nlines\",0,1,1,1,100\ntwo,0,1,1,1,100\n\"\ttab\",1,1,1,1,100\n"},
        {"the README's table", false,
         std::string("Nom,Groupe,Glucides,Prot\xC3\xA9ines,Lipides,Quantit\xC3\xA9\n"
                     "Pomme,crudit\xC3\xA9s,11.6,0.3,0.2,100\nRiz cuit,f\xC3\xA9\x63ulents,14,1.35,0.15,50\n")},
        {"names mended by --force", true,
         header + "A name of twenty-one c,1,1,1,1,100\n\xC5\x92uf,2,2,2,2,100\n"
                  "\"Twenty characters    x\",3,3,3,3,100\n\"nbsp\xC2\xA0\",4,1,1,1,100\n"
                  "\"next line\xC2\x85\",4,1,1,1,100\n\"   \",5,1,1,1,100\n" +
                  std::string("\"a\0b\",6,1,1,1,100\n", 18) + "\"trailing \",6,1,1,1,100\n"},
        {"duplicates left out by --force", true,
         header + "pain,1,1,1,1,100\npain,2,2,2,2,100\nTwenty characters ok,1,1,1,1,100\n"
                  "Twenty characters ok!,2,2,2,2,100\n\xC5\x92uf,1,1,1,1,100\n\xC5\x93uf,1,1,1,1,100\n?uf,1,1,1,1,100\n"},
        {"duplicates stop the import", false, header + "pain,1,1,1,1,100\npain,2,2,2,2,100\n"},
        {"names that are not UTF-8", true, header + "\xFF,1,1,1,1,100\n\xC1\x81,1,1,1,1,100\nok,1,1,1,1,100\n"},
        {"a problem after a duplicate", true, header + "pain,1,1,1,1,100\npain,1,x,1,1,100\n"},
        {"no food", false, header},
    };
    const auto notes = [](const std::vector<FoodCsvNote>& list) {
        std::string text;
        for (const FoodCsvNote& note : list)
            text += std::to_string(note.line) + ": " + note.text + "\n";
        return text;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoodCsvOptions options;
        options.force = c.force;
        const FoodCsvImport table = ImportFoodCsv(c.csv, options);
        const FoodCsvFile file = ImportFoodCsvFile(c.csv, options);
        EXPECT_EQ(notes(file.problems), notes(table.problems));
        EXPECT_EQ(notes(file.changes), notes(table.changes));
        EXPECT_EQ(file.foods, table.table.Size());
        if (!table.problems.empty())
        {
            EXPECT_TRUE(file.records.empty());
            continue;
        }
        ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(PathOf("table.sapd")), table.table));
        std::string bytes;
        for (const FoodRecordBytes& record : file.records)
            bytes.append(record.begin(), record.end());
        EXPECT_EQ(bytes, Slurp(PathOf("table.sapd")));
    }
}

// Damaged tables (bytes changed, removed, doubled, cut) never crash the reader: a
// bounded run from a fixed seed, meant for the sanitizer build as well.
TEST(FoodCsvFuzz, DamagedTablesAreReadWithoutACrash)
{
    const std::string base = std::string(kFrenchTable) + "\"Cr\xC3\xA8me \"\"A\"\"\n;x\";1;2,5;3;4;100;\r\n";
    const char alphabet[] = ";,\"\r\n \t0123456789,.-eE\xC3\xA9\xEF\xBB\xBF\x00x";
    std::mt19937 random(20261216);
    for (int run = 0; run < 3000; ++run)
    {
        std::string csv = base;
        const int mutations = 1 + static_cast<int>(random() % 8);
        for (int m = 0; m < mutations && !csv.empty(); ++m)
        {
            const std::size_t at = random() % csv.size();
            switch (random() % 4)
            {
            case 0:
                csv[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                csv.erase(at, 1 + random() % 4);
                break;
            case 2:
                csv.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            default:
                csv.resize(at);
            }
        }
        FoodCsvOptions options;
        options.delimiter = random() % 2 ? ';' : ',';
        options.decimalComma = random() % 2;
        options.force = random() % 2;
        const FoodCsvImport result = ImportFoodCsv(csv, options);
        for (const FoodCsvNote& note : result.problems)
            ASSERT_GE(note.line, 1u);
        ASSERT_LE(result.table.Size(), 6u);
    }
}
