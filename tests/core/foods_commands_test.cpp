// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of sapidora-foods run in-process: the table, its help and usage.

#include "cli/foods_commands.h"

#include "files/food_file.h"
#include "model/food_table.h"
#include "model/program_state.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

Outcome Foods(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunFoodsCommand(args, out, err);
    ResetProgramState(); // list sets the process-wide unit and basis
    return {status, out.str(), err.str()};
}
} // namespace

TEST(FoodsCommands, EachSubcommandHasItsHelpAndItsUsage)
{
    ASSERT_FALSE(FoodsSubcommands().empty());
    for (const FoodsSubcommand& sub : FoodsSubcommands())
    {
        SCOPED_TRACE(sub.name);
        const std::string usage = std::string("usage: sapidora-foods ") + sub.usage + "\n";
        EXPECT_EQ(std::string(sub.usage).rfind(sub.name, 0), 0u);
        for (const char* flag : {"--help", "-h"})
        {
            const Outcome r = Foods({sub.name, flag});
            EXPECT_EQ(r.status, kFoodsSuccess);
            EXPECT_EQ(r.out, usage + "\n" + sub.help);
            EXPECT_EQ(r.err, "");
        }
        // Without its arguments, the command names the problem and shows its usage alone.
        const Outcome bad = Foods({sub.name});
        EXPECT_EQ(bad.status, kFoodsBadUsage);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind("sapidora-foods: ", 0), 0u) << bad.err;
        EXPECT_NE(bad.err.find("\n" + usage), std::string::npos) << bad.err;
    }
    // The general help lists every usage line.
    const Outcome help = Foods({"--help"});
    EXPECT_EQ(help.status, kFoodsSuccess);
    for (const FoodsSubcommand& sub : FoodsSubcommands())
        EXPECT_NE(help.out.find(std::string("sapidora-foods ") + sub.usage + "\n"), std::string::npos);
}

// "--" ends the options, so that a file may be named like one.
TEST(FoodsCommands, ListTakesAFileAfterTheEndOfOptions)
{
    TemporaryDirectory temp("foods_commands");
    ASSERT_FALSE(temp.Path().empty());
    const std::string path = temp.Path() + "/--unit";
    FoodTable table;
    table.Insert(FoodEntry(L"glu", 10, 0, 0, 100, 1));
    ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(path), table));
    const Outcome r = Foods({"list", "--unit=kcal", "--", path});
    EXPECT_EQ(r.status, kFoodsSuccess) << r.err;
    EXPECT_EQ(r.out, "layout\tcurrent\nglu\t1\t10\t0\t0\t100\t40.0099983\t99.9750137\t0\t0\n");
}

// The import's help cannot be read as "FILE is written only when there is no FILE": it
// says what the import does to an existing FILE, and does it.
TEST(FoodsCommands, ImportReplacesAnExistingFileAsItsHelpSays)
{
    const Outcome help = Foods({"import", "--help"});
    EXPECT_NE(help.out.find("An existing FILE is replaced: afterwards it holds the table's foods and\n"
                            "nothing of what it held before."),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("Nothing at all is written, and an existing\nFILE stays as it was, when a "
                            "problem stops the import."),
              std::string::npos)
        << help.out;
    EXPECT_EQ(help.out.find("only written when there is none"), std::string::npos);

    TemporaryDirectory temp("foods_commands");
    ASSERT_FALSE(temp.Path().empty());
    const std::string file = temp.Path() + "/catalogue.sapd";
    FoodTable three;
    for (const char* name : {"Abricot", "Banane", "Cerise"})
        three.Insert(FoodEntry(name, 10, 1, 0, 100, 4));
    ASSERT_TRUE(WriteFoodFile(wxString::FromUTF8(file), three));
    auto csv = [&temp](const char* name, const char* text) {
        const std::string path = temp.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    };
    const std::string faulty = csv("faute.csv", "nom,glucides,proteines,lipides\nPain,50,8,x\n");
    EXPECT_EQ(Foods({"import", "-o", file, faulty}).status, kFoodsDataProblem);
    FoodTable read;
    ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(file), read));
    EXPECT_EQ(read.Size(), 3u);

    const std::string one = csv("un.csv", "nom,glucides,proteines,lipides\nPain,50,8,2\n");
    EXPECT_EQ(Foods({"import", "--group", "2", "-o", file, one}).status, kFoodsSuccess);
    read.Clear();
    ASSERT_TRUE(ReadFoodFile(wxString::FromUTF8(file), read));
    EXPECT_EQ(read.Size(), 1u);
    EXPECT_TRUE(read.Contains("Pain"));
}
