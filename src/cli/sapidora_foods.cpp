// sapidora-foods: prints what the program reads from a food file, for scripts and
// for checking files without starting the windows.

#include "files/food_file.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

namespace
{
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: sapidora-foods list [--unit kJ|kcal] [--basis energy|mass] FILE\n";

const char* const kHelp =
    "usage: sapidora-foods list [--unit kJ|kcal] [--basis energy|mass] FILE\n"
    "\n"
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

struct Options
{
    const wchar_t* unit = kUnitKJ;
    const wchar_t* basis = kBasisEnergy;
    const char* file = nullptr;
};

enum class Parse
{
    Run,
    Help,
    Bad,
};

int Usage(const char* problem)
{
    std::fprintf(stderr, "sapidora-foods: %s\n%s", problem, kUsage);
    return kExitUsage;
}

// Takes "--name value" or "--name=value"; advances i past what it used.
bool TakeValue(int argc, char** argv, int& i, const char* name, const char*& value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argv[i], name, length) != 0)
        return false;
    if (argv[i][length] == '=')
    {
        value = argv[i] + length + 1;
        return true;
    }
    if (argv[i][length] != '\0')
        return false;
    value = i + 1 < argc ? argv[++i] : nullptr;
    return true;
}

Parse ParseArguments(int argc, char** argv, Options& options, std::string& problem)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Parse::Help;
    }
    if (argc < 2)
    {
        problem = "no command given";
        return Parse::Bad;
    }
    if (std::strcmp(argv[1], "list") != 0)
    {
        problem = std::string("unknown command '") + argv[1] + "'";
        return Parse::Bad;
    }
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i)
    {
        const char* value = nullptr;
        if (!optionsEnded && std::strcmp(argv[i], "--") == 0)
        {
            optionsEnded = true;
        }
        else if (!optionsEnded && TakeValue(argc, argv, i, "--unit", value))
        {
            if (value && std::strcmp(value, "kJ") == 0)
                options.unit = kUnitKJ;
            else if (value && std::strcmp(value, "kcal") == 0)
                options.unit = kUnitKcal;
            else
            {
                problem = "--unit takes kJ or kcal";
                return Parse::Bad;
            }
        }
        else if (!optionsEnded && TakeValue(argc, argv, i, "--basis", value))
        {
            if (value && std::strcmp(value, "energy") == 0)
                options.basis = kBasisEnergy;
            else if (value && std::strcmp(value, "mass") == 0)
                options.basis = kBasisMass;
            else
            {
                problem = "--basis takes energy or mass";
                return Parse::Bad;
            }
        }
        else if (!optionsEnded && argv[i][0] == '-' && argv[i][1] != '\0')
        {
            problem = std::string("unknown option '") + argv[i] + "'";
            return Parse::Bad;
        }
        else if (options.file)
        {
            problem = "only one FILE can be listed";
            return Parse::Bad;
        }
        else
        {
            options.file = argv[i];
        }
    }
    if (!options.file)
    {
        problem = "no FILE given";
        return Parse::Bad;
    }
    return Parse::Run;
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

// Keeps one food per line and the fields apart whatever the name holds.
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

int CannotRead(const char* file, int error)
{
    std::fprintf(stderr, "sapidora-foods: cannot read '%s': %s\n", file, std::strerror(error));
    return kExitUnreadable;
}

int List(const Options& options)
{
    EnergyUnit() = options.unit;
    PercentageBasis() = options.basis;

    // Opened here so that the name's bytes reach the system as given, whatever
    // the locale; reading and decoding are the program's own.
    const int fd = ::open(options.file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CannotRead(options.file, errno);
    wxFile file(fd); // closes it
    std::vector<std::uint8_t> bytes;
    {
        wxLogNull quiet; // our own message below names the file once
        if (!ReadOpenFileBytes(file, wxString(options.file), bytes))
            return CannotRead(options.file, EISDIR); // the one file it refuses
    }
    FoodTable table;
    const FoodFileLayout layout = DecodeFoodFile(bytes, table);

    std::string line;
    std::printf("layout\t%s\n", LayoutName(layout));
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const FoodEntry food = *it;
        line.clear();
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
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    if (std::fflush(stdout) != 0)
    {
        std::fprintf(stderr, "sapidora-foods: cannot write the listing: %s\n",
                     std::strerror(errno));
        return kExitUnreadable;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string problem;
    switch (ParseArguments(argc, argv, options, problem))
    {
    case Parse::Help:
        std::fputs(kHelp, stdout);
        return 0;
    case Parse::Bad:
        return Usage(problem.c_str());
    case Parse::Run:
        break;
    }
    return List(options);
}
