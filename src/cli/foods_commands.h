// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The subcommands of sapidora-foods as a library: the command's main() and the tests
// both run them through RunFoodsCommand, with the output in any stream.

#include "files/food_file.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI
{
class App;
}

/// Exit statuses: success, a problem with the data (or a file that cannot be read or
/// written), bad usage.
constexpr int kFoodsSuccess = 0;
constexpr int kFoodsDataProblem = 1;
constexpr int kFoodsBadUsage = 2;

/// Every option of every subcommand; each subcommand declares the ones it takes.
struct FoodsArguments
{
    std::string file;
    std::vector<std::string> files; ///< of the commands that take several
    std::string output;
    std::string unit = "kJ";
    std::string basis = "energy";
    std::string language = "fr";
    std::string delimiter = ",";
    bool decimalComma = false;
    bool force = false;
    std::string encoding;             ///< empty: told by the bytes
    std::vector<std::string> columns; ///< each FIELD=HEADER
    std::string group;                ///< empty: none given
};

/// Where a subcommand writes: out for its result, err for messages (each line
/// starting with "sapidora-foods: ").
struct FoodsStreams
{
    std::ostream& out;
    std::ostream& err;
};

/// One subcommand: its name, its usage line (after "sapidora-foods "), the text of its
/// --help after that line, the options it declares on its parser, and what it runs
/// once they are parsed (returning the exit status).
struct FoodsSubcommand
{
    const char* name;
    const char* usage;
    const char* help;
    void (*declare)(CLI::App& parser, FoodsArguments& arguments);
    int (*run)(const FoodsArguments& arguments, const FoodsStreams& streams);
};

/// The table of subcommands, in the order the help lists them.
const std::vector<FoodsSubcommand>& FoodsSubcommands();

/// Runs "sapidora-foods args...": parses the arguments (args holds no program name),
/// runs the subcommand, and returns the exit status. Messages of the toolkit's log
/// raised meanwhile go to err, one line each.
int RunFoodsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The file name given on the command line, as the file functions take it: its bytes
/// reach the system unchanged, whatever the locale (see UseFileNamesAsGiven).
wxString FileNameArgument(const std::string& bytes);
/// Makes the toolkit pass file names' bytes through unchanged, UTF-8 or not; the
/// command's main() calls it once.
void UseFileNamesAsGiven();

/// "current", "legacy" or "empty".
const char* LayoutName(FoodFileLayout layout);
/// One food as "list" prints it: name (UTF-8; tab, line feed and backslash escaped),
/// group code, carbohydrate, protein, fat, quantity, energy and the three shares in
/// the current unit and basis, tab-separated, numbers with %.9g, ending with a line feed.
std::string ListLine(const FoodEntry& food);
