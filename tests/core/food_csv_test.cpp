// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and file subcommands of sapidora-foods, run in-process on small tables.

#include "cli/food_check.h"
#include "files/food_csv.h"
#include "cli/foods_commands.h"

#include "files/food_file.h"
#include "model/program_state.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// Runs the food commands inside the test process on small tables and checks their exit status,
// their messages and the bytes they write. A test typically puts its input in a temporary
// directory with Fixture, passes arguments to Foods, which captures both output streams in an
// Outcome, and then reads the result back with Slurp or ReadFoodFile. Other tests call
// ImportFoodCsv directly to look at its notes and its table before any file exists. The cases
// looped over inside one test share one directory, so a file written for one case is still there
// for the next unless the loop removes it. The last test feeds damaged tables to the same importer
// from a fixed random seed.
struct Outcome
{
    // The tests expect 0 for success, 1 when the table or file has a problem, and 2 when an option
    // is not understood or does not fit the table.
    int status;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file, so a test
// comparing two results of Slurp must first assert that the files were written.
std::string Slurp(const std::string& path)
{
    // Binary mode keeps CR LF pairs and control bytes as they are; text mode would translate line
    // ends on Windows and spoil the byte comparisons.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The values come as carbohydrate, protein, fat and quantity, after the group. FoodEntry takes the
// same four in the same order but wants the group last, which is easy to mix up when adding a
// case.
std::string Record(const char* latin1Name, std::int32_t group, float c, float p, float f, float q)
{
    // The bytes come from the program's own EncodeRecord, so a test that compares with them checks
    // agreement with the encoder and not the layout itself. The name is read as ISO 8859-1, one
    // byte for each character.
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

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// directory, while the cases looped over inside a test do not.
class FoodCsvTest : public ::testing::Test
{
protected:
    // With an empty path PathOf would give names at the root, such as /t.csv. The fatal assertion
    // here makes GoogleTest skip the test body, so nothing is written there.
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        dir = m_temp.Path();
    }
    // GoogleTest calls this after a failed test too, so what the commands leave in the program's
    // state within this process does not carry over to the next test. It does not run between the
    // cases of one loop.
    void TearDown() override { ResetProgramState(); }

    std::string PathOf(const std::string& name) const { return dir + "/" + name; }
    // Writes the bytes untranslated, replacing any file of that name, and returns the full path so
    // that the call can stand directly in an argument list.
    std::string Fixture(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before its path is handed to a command that opens it.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }
    // The arguments start with the subcommand, without a program name. Output and error text are
    // kept apart because the tests check which of the two a message goes to: import reports
    // problems on the error stream, check on the output.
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
    // All three foods hold 100 g: the import stores values for 100 g, so a food at another
    // quantity would come back rescaled and the byte comparison would fail. The smallest denormal
    // is exported as 1e-45, which is enough digits to round back to the same float.
    table.Insert(L" lead", NutrientValues{0, 0.1f, 1e-7f, std::numeric_limits<float>::denorm_min(), 100});
    // Negative zero compares equal to zero, so it does not count as a negative value, yet its sign
    // bit differs from that of plain zero. Only the comparison of bytes shows that the sign
    // survives the trip.
    table.Insert(L"a,b \"c\"", NutrientValues{7, 33.333332f, 0.3f, -0.0f, 100});
    table.Insert(L"Cr\u00E8me fra\u00EEche", NutrientValues{1, 2.7f, 2.2f, 30.0f, 100});
    ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(PathOf("in.sapd")), table));
    // The import gets no language option, so it must recognise by itself what the export wrote in
    // any of the three. Each turn writes over t.csv and out.sapd.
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
    // The loop ended with Spanish, yet this export without --lang gives French group names: the
    // option of one run must not stick for the next run in the same process.
    const Outcome exported = Foods({"export", "-o", PathOf("t.csv"), PathOf("in.sapd")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The rows follow character codes and not the order of insertion: the blank (0x20) comes
    // before C (0x43) and a (0x61). The leading blank makes the export quote the name, since an
    // unquoted one would be trimmed on the way back.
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
    // An empty error stream shows that the Fibres column is passed over without a note, and that
    // neither the byte-order mark nor the group names draw one.
    EXPECT_EQ(imported.err, "");
    const Outcome checked = Foods({"check", PathOf("t.sapd")});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, PathOf("t.sapd") + ": current layout, 4 foods\n");
    const Outcome exported = Foods({"export", PathOf("t.sapd")});
    // The rice is given for 50 g, so 14, 1.35 and 0.15 become 28, 2.7 and 0.3. The export
    // separates with commas, so the semicolon in the Fromage blanc name no longer needs quotes,
    // and butter, given by group code 3, gains its group name.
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
    // Each header has seven columns in the same places, so one data row serves them all. The third
    // is headed x in three of them, a word the import does not know and must pass over.
    const char* const headers[] = {
        "name,group,group_name,carbohydrate,protein,fat,quantity",
        "NOM,GROUPE,x,GLUCIDES,PROTIDES,LIPIDES,QT\xC3\x89",
        "Nombre,Grupo,x,Gl\xC3\xBA\x63idos,Prote\xC3\xADnas,L\xC3\xADpidos,Cantidad",
        "Name,Group,x,Carbohydrates,Proteins,Fat,Qty",
    };
    for (const char* header : headers)
    {
        SCOPED_TRACE(header);
        // Here the row splits into eight fields against seven in the header. Exactly one problem
        // is expected: the count alone is told, without a second complaint about a group called
        // Grain.
        const std::string csv = std::string(header) + "\nPain,Grain, bread & cereals,,40,8,1,50\n";
        // The unquoted comma in the group name splits the field: the header decides.
        FoodCsvImport result = ImportFoodCsv(csv, FoodCsvOptions{});
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].line, 2u);
        const std::string quoted = std::string(header) + "\nPain,\"Grain, bread & cereals\",,40,8,1,50\n";
        result = ImportFoodCsv(quoted, FoodCsvOptions{});
        ASSERT_TRUE(result.problems.empty()) << result.problems[0].text;
        ASSERT_EQ(result.table.Size(), 1u);
        // The row gives 40, 8 and 1 for 50 g, hence 80, 16 and 2 for 100 g. The last argument, 2,
        // is the group code found from the quoted group name.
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
        {"another delimiter", "Nom;Groupe;Glucides;Protides;Lipides\npain;2;50;8;1\n",
         "1: the header is a single field: is the delimiter ';'? (--delimiter)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome r = Foods({"import", "-o", PathOf("out.sapd"), Fixture("t.csv", c.csv)});
        EXPECT_EQ(r.status, 1);
        // The expected text is looked for right after the path and its colon, so the line number
        // is checked exactly, while the end of a message may be left off, as in the case that
        // stops at: is neither.
        EXPECT_NE(r.err.find("sapidora-foods: " + PathOf("t.csv") + ":" + c.message), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        // This works across the loop because no case here is meant to write the file. A case that
        // succeeded would leave it behind and make the later ones fail as well.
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
    // Both long names cut to the 20 characters of A name of twenty-one. The second is then
    // shortened to 18 characters to make room for ~2, which gives A name of twenty-o~2, again 20
    // long.
    const Outcome r = Foods({"import", "--force", "-o", PathOf("out.sapd"), Fixture("t.csv", csv)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3 foods written to " + PathOf("out.sapd") + "\n");
    const std::string where = "sapidora-foods: " + PathOf("t.csv") + ":";
    // The whole error text is compared, so the test fixes the number and order of the notes: one
    // for each line changed, in the order of the lines, with the name as given and the name as
    // kept.
    EXPECT_EQ(r.err, where + "2: changed: name \"A name of twenty-one c\" is over 20 characters (the file keeps \"A name of twenty-one\")\n" +
                         where + "3: changed: name \"A name of twenty-one d\" becomes \"A name of twenty-one\" in the file, as on line 2: kept as \"A name of twenty-o~2\"\n" +
                         where + "4: changed: name \"\xC5\x92uf\" has characters outside ISO 8859-1 (the file keeps \"OEuf\")\n");
    FoodTable read;
    ASSERT_EQ(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read), FoodFileLayout::Current);
    EXPECT_EQ(std::vector<FoodEntry>(read.begin(), read.end()),
              (std::vector<FoodEntry>{FoodEntry(L"A name of twenty-one", 1, 1, 1, 100, 1),
                                      FoodEntry(L"A name of twenty-o~2", 2, 2, 2, 100, 2),
                                      FoodEntry(L"OEuf", 3, 3, 3, 100, 3)}));

    // The added row has x for its carbohydrate, which --force does not mend, so the names it could
    // mend are not written either. A second output name is needed because the first import has
    // already created out.sapd.
    const Outcome stopped = Foods({"import", "--force", "-o", PathOf("other.sapd"),
                                   Fixture("t.csv", csv + "bad,1,x,1,1\n")});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_FALSE(fs::exists(PathOf("other.sapd")));
}

// Quoted fields keep delimiters, doubled quotes and line breaks; a tab-separated table
// keeps its blanks apart from its delimiter.
TEST_F(FoodCsvTest, QuotedFieldsKeepDelimitersQuotesAndLineBreaks)
{
    // The tab case has blanks around the unquoted a;b and before one of the numbers; they are
    // trimmed, but the tab beside them must still separate fields. In both cases the CR LF inside
    // quotes stays in the name, though the records themselves end in a lone LF.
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
        // The names come in the table's order, by character code. The rows are listed in that same
        // order, so a new case must be sorted too or have its expectation rearranged.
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
        // Only the first problem is compared, since a record of empty fields lacks its nutrient
        // values as well as its name.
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
    // The explicit lengths keep the zero bytes, at which a plain C string would end. The record is
    // 6 + 14 + 20 = 40 bytes, the same size as a current one, so the file's size cannot tell the
    // layouts apart; the 100 g expected in the first record of a current file does, as the check
    // test shows.
    const std::string in = Fixture("old.sapd", legacy);
    EXPECT_EQ(Foods({"check", in}).out, in + ": legacy layout, 1 food\n");
    const Outcome r = Foods({"convert", "-o", PathOf("new.sapd"), in});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, in + ": legacy layout, 1 foods written in the current layout to " + PathOf("new.sapd") + "\n");
    // Comparing with a freshly encoded record shows that the values and the group moved to their
    // current places and that nothing else of the old record came along.
    EXPECT_EQ(Slurp(PathOf("new.sapd")), Record("beurre", 3, 0.5f, 0.7f, 82, 100));
    EXPECT_EQ(Foods({"check", PathOf("new.sapd")}).status, 0);
}

// check: each problem with its record; status 1 when there is one.
TEST_F(FoodCsvTest, CheckTellsEachProblemWithItsRecord)
{
    // Two sound records, numbered from 1, so whatever a case appends is record 3. Each is 40
    // bytes, which is why substr(40) in the last case drops the first one and puts a 50 g record
    // in its place.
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
        // A file without problems, the empty one included, must not print the word problem
        // anywhere. For the others the text is sought on the output stream, where check reports,
        // and not on the error stream.
        if (c.problem.empty())
            EXPECT_EQ(r.out.find("problem"), std::string::npos) << r.out;
        else
            EXPECT_NE(r.out.find(path + ": " + c.problem), std::string::npos) << r.out;
    }
}

// The import command writes the file straight from the table's lines: the same notes as
// ImportFoodCsv, and byte for byte what WriteFoodFile writes for its table, whatever the
// names (order by character code, control characters, cut and replaced names, blanks
// and no-break spaces at the end, duplicates kept out or made distinct, bytes that are
// not UTF-8, read as such or as Windows-1252), and whatever --force mends.
TEST_F(FoodCsvTest, ImportedFileIsWhatTheWriterWritesForTheTable)
{
    const std::string header = "name,group,carbohydrate,protein,fat,quantity\n";
    // The name holding a NUL is built with its length, 18 bytes, because a C string would stop at
    // that NUL. Control characters have codes below the blank, and accented letters codes above
    // ASCII, so the first case puts a strain on the sort order where one name begins another, such
    // as two and the names with a line break after it.
    const struct
    {
        const char* name;
        bool force;
        std::string csv;
        FoodCsvEncoding encoding = FoodCsvEncoding::Detect;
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
        {"duplicates made distinct by --force", true,
         header + "pain,1,1,1,1,100\npain,2,2,2,2,100\nTwenty characters ok,1,1,1,1,100\n"
                  "Twenty characters ok!,2,2,2,2,100\n\xC5\x92uf,1,1,1,1,100\n\xC5\x93uf,1,1,1,1,100\n?uf,1,1,1,1,100\n"
                  "pain~2,3,3,3,3,100\npain,4,4,4,4,100\n\"\x01\",5,1,1,1,100\n\"\x01\",6,1,1,1,100\n"},
        {"duplicates stop the import", false, header + "pain,1,1,1,1,100\npain,2,2,2,2,100\n"},
        {"names that are not UTF-8", true, header + "\xFF,1,1,1,1,100\n\xC1\x81,1,1,1,1,100\nok,1,1,1,1,100\n",
         FoodCsvEncoding::Utf8},
        {"names read as Windows-1252", true, header + "\xFF,1,1,1,1,100\n\x9C,1,1,1,1,100\noe,1,1,1,1,100\n"},
        {"values mended by --force", true,
         header + "oil,3,0,0,100.01,100\nhalf,1,25,25,0.004,50\nmissing,1,-,nd,N,100\nsmall,1,< 1,traces,tr,100\n"},
        {"a problem after a duplicate", true, header + "pain,1,1,1,1,100\npain,1,x,1,1,100\n"},
        {"no food", false, header},
    };
    // Joins line numbers and texts into one string, so a single comparison covers the count, the
    // order and the wording of the notes, and a failure prints both lists in full.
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
        options.encoding = c.encoding;
        const FoodCsvImport table = ImportFoodCsv(c.csv, options);
        const FoodCsvFile file = ImportFoodCsvFile(c.csv, options);
        EXPECT_EQ(notes(file.problems), notes(table.problems));
        EXPECT_EQ(notes(file.changes), notes(table.changes));
        // Checked before the problems are looked at, so the two ways must agree on the number of
        // foods even when the import is refused.
        EXPECT_EQ(file.foods, table.table.Size());
        // With a problem, the direct way must give no records at all, not those of the sound
        // lines, and there is then no file to compare.
        if (!table.problems.empty())
        {
            EXPECT_TRUE(file.records.empty());
            continue;
        }
        // The assertion matters for the table without foods: both sides are then empty, and Slurp
        // would give the same empty string had the file not been written.
        ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(PathOf("table.sapd")), table.table));
        std::string bytes;
        // The records are joined in the order they were returned, so the comparison also proves
        // that they are sorted as the writer sorts its table.
        for (const FoodRecordBytes& record : file.records)
            bytes.append(record.begin(), record.end());
        EXPECT_EQ(bytes, Slurp(PathOf("table.sapd")));
    }
}

// The columns of a table in the French national table's layout: a name column whose
// header is not a word of ours, two protein columns, units in every header, no group.
const char* const kNationalHeader =
    "alim_code;alim_nom_fr;Prot\xC3\xA9ines, N x facteur de Jones (g/100 g);Prot\xC3\xA9ines, N x 6.25 "
    "(g/100 g);Glucides (g/100 g);Lipides (g/100 g)\n";
// The part after the equals sign repeats the third header of kNationalHeader and must stay
// identical to it, since chosen headers are matched exactly, letter case included. Change both
// together.
const char* const kJones = "protein=Prot\xC3\xA9ines, N x facteur de Jones (g/100 g)";

// --column chooses between columns of one field and names columns we do not recognise;
// --group gives a table without a group column its group; either one that does not
// fit the table, or is not understood, is bad usage (status 2) and writes nothing.
TEST_F(FoodCsvTest, OptionsChooseColumnsAndGiveTheGroup)
{
    // The two protein columns hold 3,3 and 3,4, so the stored value tells which of them was read.
    const std::string national = std::string(kNationalHeader) + "1;Lait;3,3;3,4;4,7;3,6\n";
    // The Groupe column holds 9, outside the codes 0-7, and Nom holds x. A case that chooses
    // Catégorie and Libellé can therefore pass only if the recognised columns are really set
    // aside. Another case uses the 9 as a name to show that a chosen column is not read as the
    // group as well.
    const std::string grouped = "Nom;Libell\xC3\xA9;Cat\xC3\xA9gorie;Groupe;Glucides;Protides;Lipides\n"
                                "x;Lait;laitages;9;4,7;3,3;3,6\n";
    const struct
    {
        const char* name;
        std::string csv;
        std::vector<std::string> options;
        // A table that merely lacks a column, or has two for one field, gives 1 and a hint about
        // the option to use; an option that was given but does not fit gives 2.
        int status;
        std::string said;                 // in the messages
        std::vector<FoodEntry> foods = {}; // read back when written
    } cases[] = {
        {"two protein columns, no name, no group", national, {}, 1,
         ":1: columns 3 \"Prot\xC3\xA9ines, N x facteur de Jones (g/100 g)\" and 4 \"Prot\xC3\xA9ines, N x 6.25 "
         "(g/100 g)\" are both the protein (--column protein=HEADER chooses one)\n"},
        {"no name column: how to name one", national, {"--column", kJones, "--group", "1"}, 1,
         ":1: no column for the name (--column name=HEADER names one)\n"},
        {"no group column: how to give one", national, {"--column", kJones, "--column", "name=alim_nom_fr"}, 1,
         ":1: no column for the group (its code or its name; --group gives every food one)\n"},
        {"the Jones protein, a group code", national,
         {"--column", kJones, "--column", "name=alim_nom_fr", "--group", "1"}, 0, "",
         {FoodEntry(L"Lait", 4.7f, 3.3f, 3.6f, 100, 1)}},
        {"the other protein, a group name in English", national,
         {"--column", "protein=Prot\xC3\xA9ines, N x 6.25 (g/100 g)", "--column", "name=alim_nom_fr", "--group",
          "Milk & milk products"},
         0, "", {FoodEntry(L"Lait", 4.7f, 3.4f, 3.6f, 100, 1)}},
        {"chosen name and group over the recognised ones", grouped,
         {"--column", "name=Libell\xC3\xA9", "--column", "group=Cat\xC3\xA9gorie"}, 0, "",
         {FoodEntry(L"Lait", 4.7f, 3.3f, 3.6f, 100, 1)}},
        {"a column chosen for a field is not read for another", grouped,
         {"--column", "name=Groupe", "--column", "group=Cat\xC3\xA9gorie"}, 0, "",
         {FoodEntry(L"9", 4.7f, 3.3f, 3.6f, 100, 1)}},
        // Bad usage.
        {"unknown field", national, {"--column", "nom=alim_nom_fr"}, 2,
         "--column: unknown field 'nom' (one of name, group, carbohydrate, protein, fat, quantity)\nusage: "},
        {"no FIELD=HEADER", national, {"--column", "alim_nom_fr"}, 2, "'alim_nom_fr' is not FIELD=HEADER\nusage: "},
        {"header not in the table", national, {"--column", "name=alim_nom", "--column", kJones, "--group", "1"}, 2,
         ":1: --column name=alim_nom: no column is headed \"alim_nom\"\n"},
        {"headers are exact", national, {"--column", "name=ALIM_NOM_FR", "--column", kJones, "--group", "1"}, 2,
         ":1: --column name=ALIM_NOM_FR: no column is headed \"ALIM_NOM_FR\"\n"},
        {"two columns headed alike", "n;n;Groupe;Glucides;Protides;Lipides\na;b;1;1;1;1\n",
         {"--column", "name=n"}, 2, ":1: --column name=n: columns 1 and 2 are both headed so\n"},
        {"a field given twice", national, {"--column", "name=alim_nom_fr", "--column", "name=alim_code"}, 2,
         "--column name is given twice\nusage: "},
        {"a column given for two fields", national, {"--column", "name=alim_code", "--column", "group=alim_code"}, 2,
         "the column headed \"alim_code\" is given for both the name and the group\nusage: "},
        {"--group for a table with a group column", grouped, {"--group", "1"}, 2,
         ":1: --group is for a table without a group column, and column 4 \"Groupe\" is the group\n"},
        {"--group chosen as a column", grouped, {"--group", "1", "--column", "group=Cat\xC3\xA9gorie"}, 2,
         ":1: --group is for a table without a group column, and column 3 \"Cat\xC3\xA9gorie\" is the group\n"},
        {"--group not a group", national, {"--group", "pain"}, 2,
         "'pain' is neither a code 0-7 nor a group name\nusage: "},
        {"--group out of range", national, {"--group", "8"}, 2, "'8' is neither a code 0-7 nor a group name\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case's options go after the fixed ones and before the table's path, which comes
        // last.
        std::vector<std::string> args = {"import", "--delimiter", ";", "--decimal-comma", "-o", PathOf("out.sapd")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(Fixture("t.csv", c.csv));
        const Outcome r = Foods(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Searching for an empty text succeeds at position 0, so the cases that leave the message
        // empty are judged by their status and foods alone.
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        ASSERT_EQ(fs::exists(PathOf("out.sapd")), c.status == 0);
        if (c.status != 0)
            continue;
        FoodTable read;
        ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read));
        EXPECT_EQ(std::vector<FoodEntry>(read.begin(), read.end()), c.foods);
        // Without this, the cases that must write nothing would find the file of an earlier
        // success and fail the check of its absence.
        fs::remove(PathOf("out.sapd"));
    }
}

// "traces", "< x" and the marks of a value not given, in the nutrient columns; the
// quantity takes none of them.
TEST_F(FoodCsvTest, NotationsOfPublishedTablesAreReadAndTold)
{
    const std::string header = "Nom;Groupe;Glucides;Prot\xC3\xA9ines;Lipides;Quantit\xC3\xA9\n";
    // In the case of half a limit, < 1 in 50 g counts as 0.5 and is then doubled to 1 for 100 g,
    // while < 0,5 in 100 g stays at 0.25. The notes count values and not lines: two in the first
    // row and one in the second make 3.
    const struct
    {
        const char* name;
        std::string rows;
        bool force;
        int status;
        std::vector<std::string> said; // each in the messages
        std::vector<FoodEntry> foods = {};
    } cases[] = {
        {"traces and tr are 0", "a;1;traces;tr;TR;100\n", false, 0,
         {": 3 values \"traces\" or \"tr\" read as 0\n"}, {FoodEntry(L"a", 0, 0, 0, 100, 1)}},
        {"below a limit is half of it", "a;1;< 0,5;<2;3;100\nb;1;1;1;< 1;50\n", false, 0,
         {": 3 values \"< x\" read as x/2, half the limit\n"},
         {FoodEntry(L"a", 0.25f, 1, 3, 100, 1), FoodEntry(L"b", 2, 2, 1, 100, 1)}},
        {"one of each, counted apart", "a;1;traces;< 1;2;100\n", false, 0,
         {": 1 value \"traces\" or \"tr\" read as 0\n", ": 1 value \"< x\" read as x/2, half the limit\n"},
         {FoodEntry(L"a", 0, 0.5f, 2, 100, 1)}},
        {"not given: a problem for each", "a;1;-;N;nd;100\nb;1;;1;1;100\n", false, 1,
         {":2: no carbohydrate (\"-\")\n", ":2: no protein (\"N\")\n", ":2: no fat (\"nd\")\n", ":3: no carbohydrate\n",
          "4 problems, nothing written to " + PathOf("out.sapd") + " (--force mends 4 of them)\n"}},
        {"not given: 0 with --force, each told", "a;1;-;N;nd;100\nb;1;;1;1;100\n", true, 0,
         {":2: changed: no carbohydrate (\"-\"): taken as 0\n", ":2: changed: no fat (\"nd\"): taken as 0\n",
          ":3: changed: no carbohydrate: taken as 0\n"},
         {FoodEntry(L"a", 0, 0, 0, 100, 1), FoodEntry(L"b", 0, 1, 1, 100, 1)}},
        {"below a negative limit", "a;1;< -1;1;1;100\n", true, 1, {":2: carbohydrate < -1 is negative\n"}},
        {"a decimal comma without the option is told", "a;1;1,5;1;1;100\n", false, 1, {}},
        {"no notation for the quantity", "a;1;1;1;1;traces\nb;1;1;1;1;-\nc;1;1;1;1;\n", true, 1,
         {":2: quantity \"traces\" is not a number\n", ":3: quantity \"-\" is not a number\n", ":4: no quantity\n"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"import", "--delimiter", ";", "-o", PathOf("out.sapd")};
        // The words in the case's name decide whether the option is passed, so renaming that case,
        // or using the same words in another, changes what is tested.
        if (std::string(c.name).find("without the option") == std::string::npos)
            args.push_back("--decimal-comma");
        if (c.force)
            args.push_back("--force");
        args.push_back(Fixture("t.csv", header + c.rows));
        const Outcome r = Foods(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A text that starts with a colon belongs to the table and is expected after its path. The
        // others, such as the final count of problems, follow the program's name directly.
        for (const std::string& said : c.said)
            EXPECT_NE(r.err.find("sapidora-foods: " + (said[0] == ':' ? PathOf("t.csv") : "") + said), std::string::npos)
                << said << "\n" << r.err;
        if (c.status != 0)
        {
            EXPECT_FALSE(fs::exists(PathOf("out.sapd")));
            continue;
        }
        FoodTable read;
        ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read));
        EXPECT_EQ(std::vector<FoodEntry>(read.begin(), read.end()), c.foods);
        fs::remove(PathOf("out.sapd"));
    }
    // The table above checks only the status of a decimal comma without the option; this checks
    // the message and its hint. The number is quoted because the comma is the delimiter here.
    const Outcome comma = Foods({"import", "-o", PathOf("out.sapd"), Fixture("t.csv", "name,group,carbohydrate,protein,fat\na,1,\"1,5\",1,1\n")});
    EXPECT_NE(comma.err.find(":2: carbohydrate \"1,5\" is not a number (--decimal-comma reads decimal commas)"),
              std::string::npos)
        << comma.err;
}

// A table that is not UTF-8 is read as Windows-1252 and said so, with the line where it
// showed; --encoding reads either way whatever the bytes.
TEST_F(FoodCsvTest, TablesThatAreNotUtf8AreReadAsWindows1252)
{
    const std::string latin = "Nom;Groupe;Glucides;Prot\xE9ines;Lipides\nP\xE2te;2;25;5;1\n";
    const std::string utf8 = "Nom;Groupe;Glucides;Prot\xC3\xA9ines;Lipides\nP\xC3\xA2te;2;25;5;1\n";
    // The same with headers of plain ASCII, which read alike in either encoding.
    const std::string latinRows = "Nom;Groupe;Glucides;Protides;Lipides\nP\xE2te;2;25;5;1\n";
    // Read as Windows-1252 on purpose, the two bytes of the accented letter become two characters,
    // and the name is stored with five letters instead of four. An accented header would be
    // garbled in the same way and stop the import before any name was read.
    const std::string utf8Rows = "Nom;Groupe;Glucides;Protides;Lipides\nP\xC3\xA2te;2;25;5;1\n";
    const std::string note = ": not UTF-8: the whole table is read as Windows-1252 (--encoding chooses)\n";
    const struct
    {
        const char* name;
        std::string csv;
        const char* encoding; // nullptr: none given
        int status;
        std::string said; // in the messages; empty: nothing said
        // Left empty for the cases that fail, since the loop moves on before comparing names.
        std::vector<std::wstring> names = {};
    } cases[] = {
        {"Windows-1252 from the header on", latin, nullptr, 0, ":1" + note, {L"P\u00E2te"}},
        {"Windows-1252 from line 3 on", "Nom;Groupe;Glucides;Protides;Lipides\nPain;2;50;8;1\nP\xE2te;2;25;5;1\n",
         nullptr, 0, ":3" + note, {L"Pain", L"P\u00E2te"}},
        {"the ligature of Windows-1252 spelt", "Nom;Groupe;Glucides;Protides;Lipides\n\x8C\x75\x66;0;1;12;10\n",
         nullptr, 1, ":2: name \"\xC5\x92uf\" has characters outside ISO 8859-1 (the file keeps \"OEuf\")\n"},
        {"UTF-8", utf8, nullptr, 0, "", {L"P\u00E2te"}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, nullptr, 0, "", {L"P\u00E2te"}},
        {"Windows-1252 chosen", latin, "windows-1252", 0, "", {L"P\u00E2te"}},
        {"Windows-1252 chosen for UTF-8", utf8Rows, "windows-1252", 0, "", {L"P\u00C3\u00A2te"}},
        {"UTF-8 chosen for Windows-1252", latinRows, "utf-8", 1, ":2: the name is not UTF-8 text\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"import", "--delimiter", ";", "-o", PathOf("out.sapd")};
        if (c.encoding)
            args.insert(args.end(), {"--encoding", c.encoding});
        args.push_back(Fixture("t.csv", c.csv));
        const Outcome r = Foods(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Nothing at all may be said when the table is valid UTF-8 or when the encoding was chosen
        // by option; the note is only for an encoding the program had to settle by itself.
        if (c.said.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find("sapidora-foods: " + PathOf("t.csv") + c.said), std::string::npos) << r.err;
        if (c.status != 0)
            continue;
        // The file is not removed between these cases: a successful import writes over the one
        // before, and no case checks that it is absent.
        FoodTable read;
        ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read));
        std::vector<std::wstring> names;
        for (auto it = read.begin(); it != read.end(); ++it)
            names.push_back(it.Name().ToStdWstring());
        EXPECT_EQ(names, c.names);
    }
}

// --force leaves no food out: the later of names that the cut (or the table) makes
// equal end with "~2", "~3"... in the order of their lines, within the 20 characters,
// never taking a name the table has.
TEST_F(FoodCsvTest, ForceMakesEqualNamesDistinctWithinTwentyCharacters)
{
    const struct
    {
        const char* name;
        std::vector<std::string> names; // one line each, in this order
        std::vector<std::wstring> kept; // the names stored for those lines, in the same order
        std::size_t made;               // how many of them were made distinct
    } cases[] = {
        {"the same name three times", {"pain", "pain", "pain"}, {L"pain", L"pain~2", L"pain~3"}, 2},
        {"equal once cut",
         {"Fromage de ch\xC3\xA8vre frais, au lait cru", "Fromage de ch\xC3\xA8vre frais, au lait pasteuris\xC3\xA9"},
         {L"Fromage de ch\u00E8vre fr", L"Fromage de ch\u00E8vre ~2"}, 1},
        {"a blank kept before the number", {"Twenty characters ok", "Twenty characters ok!"},
         {L"Twenty characters ok", L"Twenty characters ~2"}, 1},
        {"a name of the table is not taken", {"pain", "pain", "pain~2"}, {L"pain", L"pain~3", L"pain~2"}, 1},
        {"equal once spelt", {"OEuf", "\xC5\x92uf", "\xC5\x92uf"}, {L"OEuf", L"OEuf~2", L"OEuf~3"}, 2},
        {"ten and more within 20 characters",
         std::vector<std::string>(11, "A name of twenty-one c"),
         {L"A name of twenty-one", L"A name of twenty-o~2", L"A name of twenty-o~3", L"A name of twenty-o~4",
          L"A name of twenty-o~5", L"A name of twenty-o~6", L"A name of twenty-o~7", L"A name of twenty-o~8",
          L"A name of twenty-o~9", L"A name of twenty-~10", L"A name of twenty-~11"},
         10},
        {"numbers go on across names", {"ab", "ab", "ab~2", "ab~2"}, {L"ab", L"ab~3", L"ab~2", L"ab~2~2"}, 2},
        {"names that keep the same start share the numbers",
         {"Twenty characters 01", "Twenty characters 01", "Twenty characters 02", "Twenty characters 02",
          "Twenty characters 01"},
         {L"Twenty characters 01", L"Twenty characters ~2", L"Twenty characters 02", L"Twenty characters ~3",
          L"Twenty characters ~4"},
         3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string csv = "name,group,carbohydrate,protein,fat\n";
        // The names are quoted because some contain a comma. The carbohydrate is the row's index,
        // from 0, which marks each food so that it can be traced after the table has been sorted.
        // There is no quantity column, and the index is stored unchanged.
        for (std::size_t i = 0; i < c.names.size(); ++i)
            csv += "\"" + c.names[i] + "\",1," + std::to_string(i) + ",0,0\n";
        FoodCsvOptions options;
        options.force = true;
        const FoodCsvImport result = ImportFoodCsv(csv, options);
        ASSERT_TRUE(result.problems.empty()) << result.problems[0].text;
        // As many foods as lines: none was dropped or merged with another of the same name.
        ASSERT_EQ(result.table.Size(), c.names.size());
        // Each line's food under its name: its carbohydrate is its place in the table.
        for (std::size_t i = 0; i < c.kept.size(); ++i)
        {
            SCOPED_TRACE(i);
            const NutrientValues* food = result.table.Find(c.kept[i]);
            ASSERT_NE(food, nullptr);
            EXPECT_EQ(food->carbohydrate, static_cast<float>(i));
        }
        // One note for each name made distinct, on its line, saying what it became.
        std::size_t told = 0;
        for (const FoodCsvNote& note : result.changes)
            if (note.text.find(": kept as ") != std::string::npos)
            {
                ++told;
                const wxString kept = c.kept[note.line - 2];
                EXPECT_NE(note.text.find(": kept as \"" + kept.utf8_string() + "\""), std::string::npos) << note.text;
            }
        EXPECT_EQ(told, c.made);
    }
}

// Published figures rounded up may give a little over 100 g per 100 g: --force scales
// them down to 100 g in their proportions, up to 101 g; above that, or without it, the
// line stays a problem.
TEST_F(FoodCsvTest, NutrientsALittleOverAHundredGramsAreScaledDownWithForce)
{
    // For the 50 g case, 25 + 25 + 0.004 is 50.004 g, doubled to 100.008 g, so the limits apply to
    // the amount per 100 g and not to the figures as given. The last case passes without --force
    // and without a note, so a total of 100.001 g is still within what is accepted as it stands,
    // while 100.008 g is not.
    const struct
    {
        const char* name;
        const char* values; // carbohydrate;protein;fat;quantity
        bool force;
        std::string said;   // in the messages
        bool written;
    } cases[] = {
        {"an oil at 100.01 g", "0;0;100,01;100", false,
         ":2: carbohydrate, protein and fat come to 100.01 g per 100 g\n", false},
        {"the oil with --force", "0;0;100,01;100", true,
         ":2: changed: carbohydrate, protein and fat come to 100.01 g per 100 g: scaled down to 100 g\n", true},
        {"101 g with --force", "60;30;11;100", true, ": scaled down to 100 g\n", true},
        {"given for 50 g", "25;25;0,004;50", true, "come to 100.008 g per 100 g: scaled down to 100 g\n", true},
        // Each nutrient scaled and rounded alone would add up to 100.000008 g.
        {"not a hair over 100 g", "79,87;18,74;1,47;100", true, ": scaled down to 100 g\n", true},
        {"over 101 g with --force", "60;30;11,5;100", true, ":2: carbohydrate, protein and fat come to 101.5 g per 100 g\n", false},
        {"120 g with --force", "60;40;20;100", true, ":2: carbohydrate, protein and fat come to 120 g per 100 g\n", false},
        {"100.001 g is taken as it is", "0;0;100,001;100", false, "", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"import", "--delimiter", ";", "--decimal-comma", "-o", PathOf("out.sapd")};
        if (c.force)
            args.push_back("--force");
        args.push_back(Fixture("t.csv", std::string("Nom;Groupe;Glucides;Protides;Lipides;Qt\xC3\xA9\nx;3;") +
                                             c.values + "\n"));
        const Outcome r = Foods(args);
        EXPECT_EQ(r.status, c.written ? 0 : 1) << r.err;
        if (c.said.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        ASSERT_EQ(fs::exists(PathOf("out.sapd")), c.written);
        if (!c.written)
            continue;
        // Stored at no more than 100 g, as close to it as single precision goes, each
        // nutrient in the proportion it was given.
        FoodTable read;
        ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(PathOf("out.sapd")), read));
        ASSERT_EQ(read.Size(), 1u);
        const NutrientValues v = read.begin().Values();
        // Added in single precision, as stored. Floats just above 100 are about 0.0000076 apart,
        // so one nutrient rounded up by a hair can carry the total to 100.000008, which the next
        // check refuses.
        const float total = v.carbohydrate + v.protein + v.fat;
        // The one case written without --force is the 100.001 g that is kept unscaled, hence its
        // slightly higher ceiling.
        EXPECT_LE(total, c.force ? 100.0f : 100.001f);
        EXPECT_GE(total, 99.999f);
        const std::string given(c.values);
        // Proportions are checked on this case only: 60 + 30 + 11 is 101, so each value is divided
        // by 1.01, giving about 59.406, 29.703 and 10.891.
        if (given == "60;30;11;100")
        {
            EXPECT_NEAR(v.carbohydrate, 60 / 1.01, 1e-4);
            EXPECT_NEAR(v.protein, 30 / 1.01, 1e-4);
            EXPECT_NEAR(v.fat, 11 / 1.01, 1e-4);
        }
        fs::remove(PathOf("out.sapd"));
    }
}

// Damaged tables (bytes changed, removed, doubled, cut) never crash the reader: a
// bounded run from a fixed seed, meant for the sanitizer build as well.
TEST(FoodCsvFuzz, DamagedTablesAreReadWithoutACrash)
{
    // The added row has doubled quotes, a line break and a delimiter inside one quoted field, so
    // that damage near it can open, close or split the field.
    const std::string base = std::string(kFrenchTable) + "\"Cr\xC3\xA8me \"\"A\"\"\n;x\";1;2,5;3;4;100;\r\n";
    // The array contains a NUL before its last letter. Subtracting 1 from sizeof leaves out the
    // terminating NUL only, whereas strlen would stop at the inner one and drop the rest.
    const char alphabet[] = ";,\"\r\n \t0123456789,.-eE\xC3\xA9\xEF\xBB\xBF\x00x";
    // The standard fixes the sequence of mt19937 for a given seed, and the draws are reduced with
    // % rather than with the library's distributions, whose results may differ between
    // implementations. A failing run can thus be repeated elsewhere, but adding or removing a draw
    // changes all the runs after it.
    std::mt19937 random(20261216);
    for (int run = 0; run < 3000; ++run)
    {
        std::string csv = base;
        const int mutations = 1 + static_cast<int>(random() % 8);
        // An empty table ends the damage, since the position below is taken modulo the size and a
        // size of 0 would divide by zero.
        for (int m = 0; m < mutations && !csv.empty(); ++m)
        {
            const std::size_t at = random() % csv.size();
            switch (random() % 4)
            {
            case 0:
                csv[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                // The count may reach past the end; std::string::erase then stops at the end of
                // the text.
                csv.erase(at, 1 + random() % 4);
                break;
            case 2:
                csv.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            default:
                // Cuts the table at the chosen position. Position 0 leaves it empty, and the empty
                // table is still given to the importer.
                csv.resize(at);
            }
        }
        FoodCsvOptions options;
        // The base table uses semicolons, so about half the runs read it with the wrong delimiter,
        // which also splits the numbers at their decimal commas.
        options.delimiter = random() % 2 ? ';' : ',';
        options.decimalComma = random() % 2;
        options.force = random() % 2;
        const FoodCsvImport result = ImportFoodCsv(csv, options);
        // Each problem must point to a real line, counted from 1, even when the table is empty or
        // its header was destroyed.
        for (const FoodCsvNote& note : result.problems)
            ASSERT_GE(note.line, 1u);
        // The undamaged table has five foods on six lines below its header, the last one spanning
        // two, so the bound allows one food for each of those lines.
        ASSERT_LE(result.table.Size(), 6u);
    }
}
