// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the installed companion command on small food files and reads what it prints.

#include "files/food_file.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Result
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Record(const char* latin1Name, std::int32_t group, float c, float p, float f, float q)
{
    // The name bytes are given as they stand in the file, Latin-1 included.
    const FoodRecordBytes record = EncodeRecord(wxString(latin1Name, wxConvISO8859_1),
                                                NutrientValues{group, c, p, f, q});
    return std::string(record.begin(), record.end());
}

class SapidoraFoodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        dir = m_temp.Path();
    }

    std::string Fixture(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Runs the program in the test's folder with its output in files, so a long
    // listing cannot block a pipe; environment holds NAME=VALUE settings for it, or a
    // NAME to leave out.
    Result Run(const std::vector<std::string>& args, std::string outPath = std::string(),
               const std::vector<std::string>& environment = {}) const
    {
        const bool ownOutput = outPath.empty();
        if (ownOutput)
            outPath = dir + "/stdout";
        const std::string errPath = dir + "/stderr";
        std::vector<char*> argv;
        std::string program = SAPIDORA_FOODS_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0)
        {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (::chdir(dir.c_str()) != 0)
                ::_exit(126);
            for (const std::string& setting : environment)
            {
                const std::size_t equals = setting.find('=');
                if (equals == std::string::npos)
                    ::unsetenv(setting.c_str());
                else
                    ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Result result;
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        if (ownOutput) // a device such as /dev/full reads without end
            result.out = Slurp(outPath);
        result.err = Slurp(errPath);
        return result;
    }

    TemporaryDirectory m_temp{"sapidora_foods"};
    std::string dir;
};

// A command line as a shell splits it: blanks between words, quotes around blanks.
std::vector<std::string> ShellWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (quote != 0 && c == quote)
            quote = 0;
        else if (quote == '"' && c == '\\' && i + 1 < line.size())
            word += line[++i];
        else if (quote != 0)
            word += c;
        else if (c == '\'' || c == '"')
        {
            quote = c;
            inWord = true;
        }
        else if (c == ' ')
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// UTF-8 text in Windows-1252, as a spreadsheet saves it (the characters the README's
// tables use).
std::string InWindows1252(const std::string& utf8)
{
    const wxString text = wxString::FromUTF8(utf8);
    std::string bytes;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 c = (*it).GetValue();
        if (c <= 0xFF)
            bytes += static_cast<char>(c);
        else if (c == 0x0153)
            bytes += '\x9C';
        else if (c == 0x0152)
            bytes += '\x8C';
        else
            ADD_FAILURE() << "no Windows-1252 byte for U+" << std::hex << c;
    }
    return bytes;
}

// The default catalogue's bytes.
std::string DefaultFile()
{
    return Record("Equilibre", 1, 61.4f, 20.4f, 18.2f, 100) + Record("glu", 1, 10, 0, 0, 100) +
           Record("lip", 1, 0, 0, 10, 100) + Record("pro", 1, 0, 10, 0, 100);
}
} // namespace

// Expected energies and shares: 4, 4 and 9 kcal per gram, times 4.18 for kJ, plus
// 0.01, in single precision (so "Equilibre" is 2052.39 kJ, 491.01 kcal, by energy
// 50.02 / 16.62 / 33.36 %, by mass 61.39 / 20.40 / 18.20 %), printed with %.9g.
TEST_F(SapidoraFoodsTest, ListsEveryFoodWithItsFigures)
{
    // Older layout: name, four floats, group byte, three unused bytes.
    const std::string legacy =
        std::string("beurre", 6) + std::string(14, ' ') +
        std::string("\x00\x00\x00\x3F\x33\x33\x33\x3F\x00\x00\xA4\x42\x00\x00\xC8\x42\x03\xFF\xFF\xFF", 20) +
        std::string("zz", 2) + std::string(18, ' ') +
        std::string("\x00\x00\x80\x3F\x00\x00\x00\x40\x00\x00\x40\x40\x00\x00\xC8\x42\xC8\x00\x00\x00", 20);

    struct Case
    {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"defaults: kJ, shares of energy", DefaultFile(), {},
         {"layout\tcurrent",
          "Equilibre\t1\t61.4000015\t20.3999996\t18.2000008\t100\t2052.38989\t50.0201225\t16.6190624\t33.3603325",
          "glu\t1\t10\t0\t0\t100\t167.209991\t99.9940262\t0\t0",
          "lip\t1\t0\t0\t10\t100\t376.210022\t0\t0\t99.9973373",
          "pro\t1\t0\t10\t0\t100\t167.209991\t0\t99.9940262\t0"}},
        {"kcal, shares of mass", DefaultFile(), {"--unit", "kcal", "--basis", "mass"},
         {"layout\tcurrent",
          "Equilibre\t1\t61.4000015\t20.3999996\t18.2000008\t100\t491.01001\t61.3938599\t20.3979607\t18.1981812",
          "glu\t1\t10\t0\t0\t100\t40.0099983\t99.9001007\t0\t0",
          "lip\t1\t0\t0\t10\t100\t90.0100021\t0\t0\t99.9001007",
          "pro\t1\t0\t10\t0\t100\t40.0099983\t0\t99.9001007\t0"}},
        {"options after the file, with =", Record("glu", 1, 10, 0, 0, 100), {"FILE-FIRST", "--unit=kcal"},
         {"layout\tcurrent", "glu\t1\t10\t0\t0\t100\t40.0099983\t99.9750137\t0\t0"}},
        {"older layout converted, group byte above 7 kept", legacy, {},
         {"layout\tlegacy",
          "beurre\t3\t0.5\t0.699999988\t82\t100\t3104.91406\t0.269250602\t0.37695083\t99.3534775",
          "zz\t200\t1\t2\t3\t100\t163.029999\t10.2557802\t20.5115604\t69.2265244"}},
        {"no record", "", {}, {"layout\tempty"}},
        // Tab, line feed and backslash escaped; Latin-1 bytes E8 and EE come out as UTF-8.
        {"names escaped, UTF-8",
         Record("a\tb\\c\nd", 3, 1, 2, 3, 100) + Record("Cr\xE8me fra\xEE" "che", 2, 1, 2, 3, 100), {},
         {"layout\tcurrent",
          "Cr\xC3\xA8me fra\xC3\xAE" "che\t2\t1\t2\t3\t100\t163.029999\t10.2557802\t20.5115604\t69.2265244",
          "a\\tb\\\\c\\nd\t3\t1\t2\t3\t100\t163.029999\t10.2557802\t20.5115604\t69.2265244"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Fixture("foods.sapd", c.file);
        std::vector<std::string> args = {"list"};
        if (!c.options.empty() && c.options.front() == "FILE-FIRST")
        {
            args.push_back(path);
            args.insert(args.end(), c.options.begin() + 1, c.options.end());
        }
        else
        {
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.push_back(path);
        }
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Lines(r.out), c.lines);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(SapidoraFoodsTest, UnreadableFileIsNamedOnOneLine)
{
    const std::string paths[] = {dir + "/missing.sapd", dir};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        const Result r = Run({"list", path});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    }
}

// A file whose last record is cut is listed without it, and that is said on standard
// error, apart from the listing; check keeps its own report of it.
TEST_F(SapidoraFoodsTest, ACutLastRecordIsToldApartFromTheListing)
{
    const std::string path = Fixture("cut.sapd", DefaultFile() + Record("sel", 6, 0, 0, 0, 100).substr(0, 13));
    const Result list = Run({"list", path});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(Lines(list.out).size(), 5u) << list.out;
    EXPECT_EQ(list.err, "sapidora-foods: " + path + ": the last 13 bytes are not a whole food and are left out\n");

    const Result check = Run({"check", path});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("partial record"), std::string::npos) << check.out;
    EXPECT_EQ(check.err, "");
}

// Each failure of the reader or the writer is one line of the command's own: the file,
// what failed and the system's reason, and nothing from the toolkit.
TEST_F(SapidoraFoodsTest, EachFailureIsOneLineOfItsOwn)
{
    const std::string foods = Fixture("foods.sapd", DefaultFile());
    const std::string csv = Fixture("table.csv", "nom,groupe,glucides,proteines,lipides\nPain,2,50,8,2\n");
    const std::string nowhere = dir + "/no folder/out.sapd";
    struct Case
    {
        std::vector<std::string> args;
        std::string told;
    };
    const Case cases[] = {
        {{"list", dir + "/missing.sapd"}, dir + "/missing.sapd: cannot be read: No such file or directory"},
        {{"check", dir + "/missing.sapd"}, dir + "/missing.sapd: cannot be read: No such file or directory"},
        {{"import", "-o", foods, dir + "/missing.csv"},
         dir + "/missing.csv: cannot be read: No such file or directory"},
        {{"list", dir}, dir + ": cannot be read: Is a directory"},
        {{"convert", "-o", nowhere, foods}, nowhere + ": cannot be written: No such file or directory"},
        {{"import", "-o", nowhere, csv}, nowhere + ": cannot be written: No such file or directory"},
        {{"export", "-o", dir, foods}, dir + ": not written: it is a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "sapidora-foods: " + c.told + "\n");
    }
}

// A picture or any other file opened by mistake is told for what it is by every
// command, from its first records: the 1 GB file here (sparse, random bytes first) is
// never read whole, and nothing is written.
TEST_F(SapidoraFoodsTest, AFileThatIsNoFoodFileIsRefusedAtOnce)
{
    std::string start;
    std::uint32_t state = 99;
    while (start.size() < 4096)
    {
        state = state * 1103515245u + 12345u;
        start.push_back(static_cast<char>(state >> 16));
    }
    const std::string path = Fixture("photo.png", start);
    ASSERT_EQ(::truncate(path.c_str(), off_t(1) << 30), 0);
    const std::string out = dir + "/out.sapd";
    struct Case
    {
        std::vector<std::string> args;
        bool toStandardOutput;
    };
    const Case cases[] = {
        {{"check", path}, true},
        {{"list", path}, false},
        {{"export", path}, false},
        {{"convert", "-o", out, path}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.front());
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 1);
        const std::string& told = c.toStandardOutput ? r.out : r.err;
        EXPECT_NE(told.find("not a food file"), std::string::npos) << r.out << r.err;
        EXPECT_NE(told.find(path), std::string::npos) << told;
        EXPECT_EQ(Lines(told).size(), 1u) << told;
        EXPECT_FALSE(fs::exists(out));
    }
}

// The name's bytes go to the system unconverted, under any locale (tests also run
// with LANG=C): UTF-8 "crème" and Latin-1 "laté".
TEST_F(SapidoraFoodsTest, FileNamesArePassedAsTheyAre)
{
    const char* const names[] = {"cr\xC3\xA8me.sapd", "lat\xE9.sapd"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const Result r = Run({"list", Fixture(name, Record("glu", 1, 10, 0, 0, 100))});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Lines(r.out).size(), 2u) << r.out << r.err;
    }
}

TEST_F(SapidoraFoodsTest, BadArgumentsGiveTheUsage)
{
    const std::string file = Fixture("foods.sapd", DefaultFile());
    const std::vector<std::string> cases[] = {
        {},
        {"show", file},
        {"list"},
        {"list", file, file},
        {"list", "--unit", "J", file},
        {"list", "--basis", "volume", file},
        {"list", file, "--basis"},
        {"list", "--verbose", file},
    };
    for (const auto& args : cases)
    {
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: sapidora-foods list"), std::string::npos) << r.err;
    }
}

TEST_F(SapidoraFoodsTest, HelpDescribesTheCommand)
{
    const std::vector<std::string> cases[] = {{"--help"}, {"list", "--help"}};
    for (const auto& args : cases)
    {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: sapidora-foods list [--unit kJ|kcal] [--basis energy|mass] FILE", 0), 0u)
            << r.out;
        EXPECT_NE(r.out.find("--basis energy|mass"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

// A listing that cannot be written (here a full disk) is a failure, said on stderr.
TEST_F(SapidoraFoodsTest, UnwritableListingFails)
{
    const Result r = Run({"list", Fixture("foods.sapd", DefaultFile())}, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
}

// The README's worked examples run as written: each table it shows is saved under the
// name the text gives it (in the encoding the text says), or for the meals is the file
// of the repository's examples it shows, each command it shows runs in that folder
// (in the environment it gives, LANG=C otherwise), and prints exactly what the README
// shows after it.
TEST_F(SapidoraFoodsTest, ReadmeExamplesRunAsWritten)
{
    struct Table
    {
        const char* name;
        bool windows1252;
    };
    const struct
    {
        const char* heading;
        std::vector<Table> tables; // in the order the section shows them
        bool examples;             // the tables are files of the repository's examples
    } sections[] = {
        {"### Worked example: a French spreadsheet", {{"aliments.csv", false}, {"faute.csv", false}}, false},
        {"### Worked example: a national food composition table", {{"table-nationale.csv", true}}, false},
        {"### Worked example: a day of meals and a recipe", {{"petit-dejeuner.csv", false}}, true},
    };
    const std::string readme = Slurp(SAPIDORA_README);
    ASSERT_FALSE(readme.empty());
    for (const auto& section : sections)
    {
        SCOPED_TRACE(section.heading);
        const std::size_t start = readme.find(std::string("\n") + section.heading + "\n");
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = readme.find("\n#", start + 1);
        // Its code blocks: the lines indented by four blanks, between blank lines.
        std::vector<std::vector<std::string>> blocks;
        bool inBlock = false;
        for (const std::string& line : Lines(readme.substr(start, end - start)))
        {
            const bool code = line.rfind("    ", 0) == 0;
            if (code && !inBlock)
                blocks.emplace_back();
            if (code)
                blocks.back().push_back(line.substr(4));
            inBlock = code;
        }
        if (section.examples)
            for (const auto& example : fs::directory_iterator(SAPIDORA_EXAMPLES))
                fs::copy_file(example.path(), dir + "/" + example.path().filename().string(),
                              fs::copy_options::overwrite_existing);
        std::size_t tables = 0;
        std::size_t commands = 0;
        for (const std::vector<std::string>& block : blocks)
        {
            if (block.front().rfind("$ ", 0) != 0)
            {
                ASSERT_LT(tables, section.tables.size()) << block.front();
                std::string text;
                for (const std::string& line : block)
                    text += line + "\n";
                const Table& table = section.tables[tables++];
                if (!section.examples)
                    Fixture(table.name, table.windows1252 ? InWindows1252(text) : text);
                else
                {
                    std::string file = Slurp(dir + "/" + table.name);
                    file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
                    EXPECT_EQ(text, file) << table.name;
                }
                continue;
            }
            for (std::size_t i = 0; i < block.size();)
            {
                std::string command = block[i++].substr(2);
                while (!command.empty() && command.back() == '\\' && i < block.size())
                    command = command.substr(0, command.size() - 1) + block[i++];
                std::string shown;
                for (; i < block.size() && block[i].rfind("$ ", 0) != 0; ++i)
                    shown += block[i] + "\n";
                SCOPED_TRACE(command);
                std::vector<std::string> args = ShellWords(command);
                std::vector<std::string> environment = {"LANG=C"};
                while (!args.empty() && args.front().find('=') != std::string::npos)
                {
                    environment.push_back(args.front());
                    args.erase(args.begin());
                }
                ASSERT_FALSE(args.empty());
                ASSERT_EQ(args.front(), "sapidora-foods");
                args.erase(args.begin());
                const Result r = Run(args, std::string(), environment);
                std::string printed = r.err + r.out; // as a terminal shows them: the notes come first
                printed.erase(std::remove(printed.begin(), printed.end(), '\r'), printed.end());
                EXPECT_EQ(printed, shown);
                EXPECT_EQ(r.status, shown.find(", nothing written to ") == std::string::npos ? 0 : 1);
                ++commands;
            }
        }
        EXPECT_EQ(tables, section.tables.size());
        EXPECT_GT(commands, 0u);
    }
}

// The meal's balance is the window's, in the language LANG selects as the program
// does at start: English for "en...", Spanish for "es...", French for anything else.
TEST_F(SapidoraFoodsTest, MealIsPrintedInTheLanguageOfLang)
{
    const std::string meal = Fixture("repas.csv", "name,group,group_name,carbohydrate,protein,fat,quantity\r\n"
                                                  "Pomme,4,crudit\xC3\xA9s,17.4,0.45,0.3,150\r\n"
                                                  "Baguette,2,f\xC3\xA9\x63ulents,34.2,5.34,0.78,60\r\n");
    struct Case
    {
        const char* lang; // nullptr: not set
        std::vector<std::string> lines;
    };
    const std::vector<std::string> french = {
        "\xC3\x89tat du menu en cours", "nom\tGlu\tPro\tLip\tQt\xC3\xA9", "Baguette\t34.2\t 5.3\t 0.8\t60.0",
        "Pomme\t17.4\t 0.4\t 0.3\t150.0", "", "Bilan repas pour le groupe Tous les groupes",
        "masse\t51.6\t 5.8\t 1.1\t210.0 gr", "Pourcentage de ", "\xC3\xA9nergie\t86.3\t9.7\t4.1\t239.3 kcal"};
    const Case cases[] = {
        {nullptr, french},
        {"C", french},
        {"fr_FR.UTF-8", french},
        {"EN_US", french}, // the program reads LANG as it is written
        {"en_GB.UTF-8",
         {"Current meal's state", "name\tCar\tPro\tFat\tQty", "Baguette\t34.2\t 5.3\t 0.8\t60.0",
          "Pomme\t17.4\t 0.4\t 0.3\t150.0", "", "Meal balance for the group All groups",
          "weight\t51.6\t 5.8\t 1.1\t210.0 gr", "Percent of ", "energy\t86.3\t9.7\t4.1\t239.3 kcal"}},
        {"es_ES.UTF-8",
         {"Corriente comida", "nombre\tGl\xC3\xBA\tPro\tL\xC3\xADp\tQtd", "Baguette\t34.2\t 5.3\t 0.8\t60.0",
          "Pomme\t17.4\t 0.4\t 0.3\t150.0", "", "Equilibrio de la comida para el grupo Todos grupos",
          "masa\t51.6\t 5.8\t 1.1\t210.0 gr", "Porcentaje de ", "energ\xC3\xAD\x61\t86.3\t9.7\t4.1\t239.3 kcal"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang ? c.lang : "LANG not set");
        // LANG as the case gives it, whatever the tests run under.
        const Result r = Run({"meal", "--unit", "kcal", meal}, std::string(),
                             {c.lang ? std::string("LANG=") + c.lang : std::string("LANG")});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Lines(r.out), c.lines);
        EXPECT_EQ(r.err, "");
    }
}

// A file that is no meal stops the command with one line that names it (and the line
// of the table at fault), and prints no balance.
TEST_F(SapidoraFoodsTest, MealRefusesWhatIsNoMealInOneLine)
{
    const std::string header = "name,group,group_name,carbohydrate,protein,fat,quantity\n";
    const std::string good = Fixture("bon.csv", header + "Pomme,4,,17.4,0.45,0.3,150\n");
    struct Case
    {
        const char* name;
        std::string file;
        std::string told; // what the line says after the file's name
    };
    const Case cases[] = {
        {"a food file", Fixture("aliments.sapd", DefaultFile()), ": not a meal: it is a food file (a meal is a CSV"},
        {"a picture", Fixture("photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16)),
         ": not a meal: it is not text (a meal is a CSV"},
        {"a food table", Fixture("table.csv", "Nom;Glucides;Protides;Lipides\nPomme;11,6;0,3;0,2\n"),
         ":1: not a meal: no columns for the group and quantity (a meal is a CSV"},
        {"a line at fault", Fixture("faute.csv", header + "Pomme,4,,17.4,0.45,0.3,150\nLait,1,,4.7,3.3,beaucoup,250\n"),
         ":3: not a meal: fat \"beaucoup\" is not a number\n"},
        {"a file that is not there", dir + "/absent.csv", ": cannot be read: No such file or directory\n"},
        {"a folder", dir, ": cannot be read: Is a directory\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Result r = Run({"meal", good, c.file}, std::string(), {"LC_ALL=C"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("sapidora-foods: " + c.file + c.told, 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}
