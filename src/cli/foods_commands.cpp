#include "cli/foods_commands.h"

#include "model/food_table.h"
#include "model/nutrients.h"

#include <CLI/CLI.hpp>

#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace
{
// UTF-8 where the bytes are UTF-8, and any other byte kept as it is, both ways.
wxMBConvUTF8& FileNameConversion()
{
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

// Sends the toolkit's log messages (such as a file that cannot be opened) to the
// command's error stream while it lives, one line each.
class LogToStream : public wxLog
{
public:
    explicit LogToStream(std::ostream& err) : m_err(err), m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogToStream() override { wxLog::SetActiveTarget(m_previous); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_err << "sapidora-foods: " << message.utf8_string() << '\n';
    }

private:
    std::ostream& m_err;
    wxLog* m_previous;
};

void AppendEscapedName(std::string& line, const wxString& name)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    for (std::size_t i = 0; i < utf8.length(); ++i)
    {
        const char c = utf8.data()[i];
        switch (c)
        {
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\\':
            line += "\\\\";
            break;
        default:
            line += c;
        }
    }
}

void AppendNumber(std::string& line, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "\t%.9g", value);
    line += text;
}

// list -----------------------------------------------------------------------------

void DeclareList(CLI::App& parser, FoodsArguments& arguments)
{
    parser.add_option("--unit", arguments.unit)->check(CLI::IsMember({"kJ", "kcal"}));
    parser.add_option("--basis", arguments.basis)->check(CLI::IsMember({"energy", "mass"}));
    parser.add_option("FILE", arguments.file)->required();
}

int RunList(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    EnergyUnit() = arguments.unit == "kcal" ? kUnitKcal : kUnitKJ;
    PercentageBasis() = arguments.basis == "mass" ? kBasisMass : kBasisEnergy;
    FoodTable table;
    const std::optional<FoodFileLayout> layout = ReadFoodFile(FileNameArgument(arguments.file), table);
    if (!layout)
        return kFoodsDataProblem; // the loader's message names the file
    streams.out << "layout\t" << LayoutName(*layout) << '\n';
    for (auto it = table.begin(); it != table.end(); ++it)
        streams.out << ListLine(*it);
    return kFoodsSuccess;
}

const char* const kListHelp =
    "Reads the food file FILE as Sapidora does (the older record layout is\n"
    "recognised and converted; no balance food is added) and prints on standard\n"
    "output the line \"layout<TAB>current\", \"layout<TAB>legacy\" or\n"
    "\"layout<TAB>empty\", then one line per food in catalogue order with these\n"
    "tab-separated fields:\n"
    "  name, group code, carbohydrate, protein, fat, quantity, energy,\n"
    "  carbohydrate share, protein share, fat share\n"
    "Names are UTF-8, with a tab, line feed or backslash written as \\t, \\n, \\\\.\n"
    "Numbers are printed with %.9g.\n"
    "\n"
    "options:\n"
    "  --unit kJ|kcal        unit of the energy (default kJ)\n"
    "  --basis energy|mass   shares of the energy or of the nutrient mass\n"
    "                        (default energy)\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 success, 1 FILE cannot be read (or the listing cannot be\n"
    "written), 2 bad arguments.\n";

// The parser and its output ----------------------------------------------------------

void PrintUsage(std::ostream& stream, const FoodsSubcommand* only)
{
    const char* lead = "usage: ";
    for (const FoodsSubcommand& sub : FoodsSubcommands())
    {
        if (only && only != &sub)
            continue;
        stream << lead << "sapidora-foods " << sub.usage << '\n';
        lead = "       ";
    }
}

int BadUsage(std::ostream& err, const std::string& problem, const FoodsSubcommand* sub)
{
    err << "sapidora-foods: " << problem << '\n';
    PrintUsage(err, sub);
    return kFoodsBadUsage;
}
} // namespace

const std::vector<FoodsSubcommand>& FoodsSubcommands()
{
    static const std::vector<FoodsSubcommand> table = {
        {"list", "list [--unit kJ|kcal] [--basis energy|mass] FILE", kListHelp, DeclareList, RunList},
    };
    return table;
}

int RunFoodsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    FoodsArguments arguments;
    CLI::App parser("", "sapidora-foods");
    parser.set_help_flag("-h,--help");
    std::vector<CLI::App*> parsers;
    for (const FoodsSubcommand& sub : FoodsSubcommands())
    {
        CLI::App* subParser = parser.add_subcommand(sub.name);
        subParser->set_help_flag("-h,--help");
        sub.declare(*subParser, arguments);
        parsers.push_back(subParser);
    }

    // The parser takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    const FoodsSubcommand* chosen = nullptr;
    auto chosenNow = [&] {
        for (std::size_t i = 0; i < parsers.size(); ++i)
            if (parsers[i]->parsed())
                return &FoodsSubcommands()[i];
        return static_cast<const FoodsSubcommand*>(nullptr);
    };
    try
    {
        parser.parse(reversed);
        chosen = chosenNow();
    }
    catch (const CLI::CallForHelp&)
    {
        chosen = chosenNow();
        PrintUsage(out, chosen);
        if (chosen)
            out << '\n' << chosen->help;
        else
            out << "\nRun \"sapidora-foods COMMAND --help\" for what a command does.\n";
        return kFoodsSuccess;
    }
    catch (const CLI::ParseError& e)
    {
        return BadUsage(err, e.what(), chosenNow());
    }
    if (!chosen)
        return BadUsage(err, args.empty() ? "no command given" : "unknown command '" + args[0] + "'",
                        nullptr);

    LogToStream log(err);
    const FoodsStreams streams{out, err};
    return chosen->run(arguments, streams);
}

wxString FileNameArgument(const std::string& bytes)
{
    return wxString(bytes.data(), FileNameConversion(), bytes.size());
}

void UseFileNamesAsGiven()
{
    wxConvFileName = &FileNameConversion();
}

const char* LayoutName(FoodFileLayout layout)
{
    switch (layout)
    {
    case FoodFileLayout::Current:
        return "current";
    case FoodFileLayout::Legacy:
        return "legacy";
    case FoodFileLayout::Empty:
        break;
    }
    return "empty";
}

std::string ListLine(const FoodEntry& food)
{
    std::string line;
    AppendEscapedName(line, food.GetName());
    line += '\t';
    line += std::to_string(food.GetGroup());
    AppendNumber(line, food.GetCarbohydrate());
    AppendNumber(line, food.GetProtein());
    AppendNumber(line, food.GetFat());
    AppendNumber(line, food.GetQuantity());
    AppendNumber(line, Energy(food));
    AppendNumber(line, CarbohydrateShare(food));
    AppendNumber(line, ProteinShare(food));
    AppendNumber(line, FatShare(food));
    line += '\n';
    return line;
}
