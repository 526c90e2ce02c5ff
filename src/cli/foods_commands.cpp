// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/foods_commands.h"

#include "balance/balance_text.h"
#include "cli/food_check.h"
#include "files/food_csv.h"
#include "files/food_csv_vocabulary.h"
#include "files/file_replacement.h"
#include "files/meal_file.h"
#include "i18n/language.h"
#include "model/food_table.h"
#include "model/meals.h"
#include "model/nutrients.h"

#include <CLI/CLI.hpp>

#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace
{
// Runs the sapidora-foods command line from its arguments to an exit status. One table row per
// command pairs its usage and help with a function that declares its options and one that runs it;
// the parser fills a single shared argument structure, and the chosen row's run function gets it
// with the output and error streams. The listing, export and conversion read a food table through
// one helper, while import and check work on raw bytes and meals have a reader of their own.
// Energy unit and percentage basis are process-wide settings, so a command sets them before it
// formats anything.
const char* const kNotFoodFileText =
    "not a food file (most of its first records hold values no food can have)";

// UTF-8 where the bytes are UTF-8, and any other byte kept as it is, both ways.
wxMBConvUTF8& FileNameConversion()
{
    // Static because UseFileNamesAsGiven hands out its address for the toolkit to keep: a local
    // object would leave wxConvFileName dangling. The flag gives a byte that is not valid UTF-8,
    // such as a lone 0xE9, a private-use character which the same object turns back into that
    // byte, so a name must be converted with this object in both directions.
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

// Sends whatever the toolkit itself still logs to the command's error stream while it
// lives, one line each; the reader's and the writer's failures are told by the command.
class LogToStream : public wxLog
{
public:
    // The object is the active log target as soon as the second initialiser runs. Members are
    // initialised in the order they are declared, so m_err has to stay declared before m_previous,
    // or a message could arrive while the stream is still unbound.
    explicit LogToStream(std::ostream& err) : m_err(err), m_previous(wxLog::SetActiveTarget(this)) {}
    // Puts back the target that was active at construction. Two of these alive at once must
    // therefore end in the reverse order of their creation, or a destroyed one would be made
    // active again.
    ~LogToStream() override { wxLog::SetActiveTarget(m_previous); }

protected:
    // wxWidgets numbers its levels from the most severe upwards (fatal error 0, error 1, warning
    // 2, message 3), so the comparison keeps warnings and worse and drops messages, status and
    // debug text.
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_err << "sapidora-foods: " << message.utf8_string() << '\n';
    }

private:
    // Only a reference: the stream has to outlive this object.
    std::ostream& m_err;
    wxLog* m_previous;
};

// One line of the command's own for a failure the reader or the writer returned; file
// is the name as the command was given it.
void TellFailure(std::ostream& err, const std::string& file, const FileFailure& failure)
{
    // The lead is written before the kind is looked at, so each case adds only the rest of the
    // sentence, without a line end; the last statement ends the line for all of them.
    err << "sapidora-foods: " << file << ": ";
    switch (failure.kind)
    {
    case FileFailureKind::NotFoodFile:
        err << kNotFoodFileText << ", nothing read";
        break;
    case FileFailureKind::Read:
        err << "cannot be read";
        break;
    case FileFailureKind::Write:
        err << "cannot be written";
        break;
    case FileFailureKind::NotRegularFile:
        // This kind alone uses the error number to choose its wording: EISDIR means that the
        // target is a folder, and any other number gets the general sentence.
        err << (failure.error == EISDIR ? "not written: it is a folder"
                                        : "not written: it is not a regular file");
        break;
    case FileFailureKind::ForeignLink:
        err << "not written: a symbolic link on its way belongs to another user, in a folder "
               "where everyone may create files";
        break;
    case FileFailureKind::ForeignFile:
        err << "not written: it belongs to another user, in a folder where everyone may create files";
        break;
    }
    // Only reading and writing failures get the system's reason, since the other kinds have
    // already said theirs in words. A number of 0 means no reason is known, and strerror(0) would
    // add a misleading text such as "Success". With ENOENT, a read failure ends in "cannot be
    // read: " and the system's text for a file that does not exist.
    if ((failure.kind == FileFailureKind::Read || failure.kind == FileFailureKind::Write) &&
        failure.error != 0)
        err << ": " << std::strerror(failure.error);
    err << '\n';
}

// The foods the writer stored under a name of their own, one line each.
void TellRenamed(std::ostream& err, const std::string& file, const std::vector<RenamedFood>& renamed)
{
    for (const RenamedFood& food : renamed)
        err << "sapidora-foods: " << file << ": the food \"" << food.name.utf8_string()
            << "\" is saved as \"" << food.stored.utf8_string()
            << "\": the file would store its name as that of another food\n";
}

// Keeps a name within one field of one line. The backslash is escaped as well, so that the result
// can be undone: a name holding a real tab between a and b gives a\tb, while one holding a
// backslash and a t gives a\\tb.
void AppendEscapedName(std::string& line, const wxString& name)
{
    // Held in a local so that the bytes last through the loop. Going byte by byte is sound in
    // UTF-8: every byte of a multi-byte character is 0x80 or above, so none can be taken for a
    // tab, a line feed or a backslash.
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

// Writes the separating tab itself, so callers add none. Nine significant digits are enough to
// tell any two single-precision values apart, at the price of showing their rounding: 0.1 held as
// a float is printed as 0.100000001.
void AppendNumber(std::string& line, double value)
{
    // Ample for the format: a tab, a sign, nine digits, a point and an exponent such as e-308 take
    // fewer than 20 characters.
    char text[48];
    std::snprintf(text, sizeof text, "\t%.9g", value);
    line += text;
}

// list -----------------------------------------------------------------------------

// The food file named by FILE, read as the program reads it; nothing when it cannot be
// read or is not a food file (told here). Bytes at its end that are not a whole food
// are told too: the listing, the table or the file written lacks them.
std::optional<FoodFileLayout> ReadFileArgument(const FoodsArguments& arguments,
                                               const FoodsStreams& streams, FoodTable& table)
{
    // Collects what the reader finds besides the foods: a failure, which ends the command, and the
    // count of leftover bytes, which is only told.
    FoodFileReading reading;
    const std::optional<FoodFileLayout> layout =
        ReadFoodFile(FileNameArgument(arguments.file), table, reading);
    // The failure is looked at before the layout, so that the user is told the reason; callers see
    // an empty result and return the data-problem status without a further message.
    if (reading.failure)
    {
        TellFailure(streams.err, arguments.file, *reading.failure);
        return std::nullopt;
    }
    // Leftover bytes are a note and not a failure: the layout is still returned, and the command
    // can end with success. The single byte has its own sentence for the sake of grammar.
    if (reading.partialBytes == 1)
        streams.err << "sapidora-foods: " << arguments.file
                    << ": the last byte is not a whole food and is left out\n";
    else if (reading.partialBytes != 0)
        streams.err << "sapidora-foods: " << arguments.file << ": the last " << reading.partialBytes
                    << " bytes are not a whole food and are left out\n";
    return layout;
}

void DeclareList(CLI::App& parser, FoodsArguments& arguments)
{
    // The accepted spellings matter to RunList, which tests only for "kcal" and takes anything
    // else as kJ; a third unit added here alone would silently be listed in kJ. The same holds for
    // the basis and "mass".
    parser.add_option("--unit", arguments.unit)->check(CLI::IsMember({"kJ", "kcal"}));
    parser.add_option("--basis", arguments.basis)->check(CLI::IsMember({"energy", "mass"}));
    parser.add_option("FILE", arguments.file)->required();
}

int RunList(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    // Both settings are assigned through the references these functions return and stay set after
    // the command. They must come before the first ListLine, which hands the energy and share
    // functions nothing but the food.
    EnergyUnit() = arguments.unit == "kcal" ? kUnitKcal : kUnitKJ;
    PercentageBasis() = arguments.basis == "mass" ? kBasisMass : kBasisEnergy;
    FoodTable table;
    // The layout is printed only once the whole file has been read, so a file that fails leaves
    // standard output empty.
    const std::optional<FoodFileLayout> layout = ReadFileArgument(arguments, streams, table);
    if (!layout)
        return kFoodsDataProblem;
    streams.out << "layout\t" << LayoutName(*layout) << '\n';
    for (auto it = table.begin(); it != table.end(); ++it)
        streams.out << ListLine(*it);
    return kFoodsSuccess;
}

// The field order described here is the order of the calls in ListLine, and the escapes are those
// of AppendEscapedName; a change to either has to be made in this text too. The text ends its own
// last line, as RunFoodsCommand adds nothing after it.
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

// Shared pieces of the other commands -------------------------------------------------

Language LanguageArgument(const std::string& code)
{
    // Anything but "en" and "es" gives French, an empty text included, so there is no failure to
    // report; unknown codes are stopped earlier by the check in DeclareLanguage.
    return code == "en" ? kEnglish : code == "es" ? kSpanish : kFrench;
}

void DeclareLanguage(CLI::App& parser, FoodsArguments& arguments)
{
    // A code added to this list also needs its branch in LanguageArgument, or it would be accepted
    // and then treated as French.
    parser.add_option("--lang", arguments.language)->check(CLI::IsMember({"fr", "en", "es"}));
}

// export ---------------------------------------------------------------------------

void DeclareExport(CLI::App& parser, FoodsArguments& arguments)
{
    // Not required, unlike the output of import and convert: RunExport takes an empty name as a
    // request for standard output.
    parser.add_option("-o,--output", arguments.output);
    DeclareLanguage(parser, arguments);
    parser.add_option("FILE", arguments.file)->required();
}

int RunExport(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    FoodTable table;
    if (!ReadFileArgument(arguments, streams, table))
        return kFoodsDataProblem;
    // The whole table is built in memory first. The output file can then be replaced in a single
    // call that already has the complete content, and its length is known without relying on a
    // terminating zero.
    const std::string csv = ExportFoodCsv(table, LanguageArgument(arguments.language));
    if (arguments.output.empty())
    {
        streams.out << csv;
        return kFoodsSuccess;
    }
    FileFailure failure;
    // The failure is filled in by the call and read only when it returns false. It is told under
    // the output's name, while reading failures were told under the input's.
    if (!ReplaceFileContent(FileNameArgument(arguments.output), csv.data(), csv.size(), &failure))
    {
        TellFailure(streams.err, arguments.output, failure);
        return kFoodsDataProblem;
    }
    return kFoodsSuccess;
}

const char* const kExportHelp =
    "Writes the foods of the food file FILE (read as Sapidora reads it) as a CSV\n"
    "table (RFC 4180, UTF-8, lines ending with CR LF) with the header\n"
    "  name,group,group_name,carbohydrate,protein,fat,quantity\n"
    "and one line per food in catalogue order: the group as its code 0-7 and its\n"
    "name, the nutrients in grams for the quantity in grams. Numbers are written\n"
    "with a point and as few digits as read back to the very same value.\n"
    "\n"
    "options:\n"
    "  -o, --output OUT.csv  write the table to OUT.csv (replaced safely) instead of\n"
    "                        standard output\n"
    "  --lang fr|en|es       language of the group names (default fr)\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 success, 1 FILE cannot be read or OUT.csv written, 2 bad\n"
    "arguments.\n";

// import ---------------------------------------------------------------------------

int BadUsage(std::ostream& err, const std::string& problem, const FoodsSubcommand* sub);

// --column FIELD=HEADER: nothing when it is one, else what is wrong (CLI11 puts the
// option's name before it).
std::string CheckColumnOption(const std::string& value)
{
    // The first equals sign divides the value, so a header may contain others: "fat=a=b" means the
    // field fat and the header "a=b". RunImport splits at the same place, and the two must stay in
    // step.
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos)
        return "'" + value + "' is not FIELD=HEADER";
    // Only the field is judged. Whether the table has a column with that header cannot be known
    // until the file is read.
    if (!FieldOfColumnOption(std::string_view(value).substr(0, equals)))
        return "unknown field '" + value.substr(0, equals) + "' (one of " + kColumnOptionFields + ")";
    return std::string();
}

void DeclareImport(CLI::App& parser, FoodsArguments& arguments)
{
    // Required, because the result is a binary food file and the command has no standard output
    // form for it.
    parser.add_option("-o,--output", arguments.output)->required();
    DeclareLanguage(parser, arguments);
    parser.add_option("--delimiter", arguments.delimiter)->check(CLI::IsMember({",", ";", "tab"}));
    parser.add_flag("--decimal-comma", arguments.decimalComma);
    // Left empty when the option is absent, which RunImport passes on as no choice at all; giving
    // it a default here would switch off the detection from the file's bytes.
    parser.add_option("--encoding", arguments.encoding)->check(CLI::IsMember({"utf-8", "windows-1252"}));
    // One FIELD=HEADER after each --column, so that the table's name is never taken for one.
    parser.add_option("--column", arguments.columns)
        ->allow_extra_args(false)
        ->check(CLI::Validator(CheckColumnOption, "FIELD=HEADER"));
    // Asks only whether the value names a group. The code found is thrown away, and RunImport
    // looks the value up again with the language of --lang tried first, which this check does not
    // have.
    parser.add_option("--group", arguments.group)
        ->check(CLI::Validator(
            [](const std::string& value) {
                return GroupOfCodeOrName(value, kFrench)
                           ? std::string()
                           : "'" + value + "' is neither a code 0-7 nor a group name";
            },
            "CODE|NAME"));
    parser.add_flag("--force", arguments.force);
    parser.add_option("CSV", arguments.file)->required();
}

void Report(std::string& text, const std::string& file, const std::vector<FoodCsvNote>& notes, const char* lead)
{
    // Appended piece by piece: a large table has tens of thousands of notes, and each
    // whole line built apart would be a string made and thrown away.
    char number[24];
    const std::size_t fixed =
        std::strlen("sapidora-foods: ") + file.size() + 1 + sizeof number + 2 + std::strlen(lead) + 1;
    // Starts from what the text already holds, since RunImport appends several reports to the same
    // string and reserve takes the total size, not the extra one.
    std::size_t size = text.size();
    for (const FoodCsvNote& note : notes)
        size += fixed + note.text.size();
    text.reserve(size);
    for (const FoodCsvNote& note : notes)
    {
        // The conversion cannot run out of room: a 64-bit count has at most 20 digits and the
        // buffer holds 24. It writes no terminating zero, so the append below is bounded by
        // written.ptr.
        const auto written = std::to_chars(number, number + sizeof number, note.line);
        text.append("sapidora-foods: ").append(file).append(1, ':');
        text.append(number, written.ptr).append(": ").append(lead).append(note.text).append(1, '\n');
    }
}

std::string Values(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

// For errors in the options that CLI11 cannot see, because they lie between two options. The row
// is looked up by name so that only the usage of import is printed; if no row had that name, the
// usage of every command would be.
int ImportUsageError(std::ostream& err, const std::string& problem)
{
    for (const FoodsSubcommand& sub : FoodsSubcommands())
        if (std::string(sub.name) == "import")
            return BadUsage(err, problem, &sub);
    return BadUsage(err, problem, nullptr);
}

int RunImport(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    FoodCsvOptions options;
    // Of the spellings the parser accepts only "tab" is longer than one character, so for the
    // others the first character is the delimiter itself. The text must not be empty here.
    options.delimiter = arguments.delimiter == "tab" ? '\t' : arguments.delimiter[0];
    options.decimalComma = arguments.decimalComma;
    options.force = arguments.force;
    options.language = LanguageArgument(arguments.language);
    // Without the option the encoding stays at its initial value, and the choice is left to the
    // reading of the table.
    if (!arguments.encoding.empty())
        options.encoding =
            arguments.encoding == "utf-8" ? FoodCsvEncoding::Utf8 : FoodCsvEncoding::Windows1252;
    // Likewise left alone without --group. The value has passed the option's check, so a group is
    // expected here; the language decides which one is meant if a name fits more than one.
    if (!arguments.group.empty())
        options.group = GroupOfCodeOrName(arguments.group, options.language);
    // Turns the texts of --column into pairs of field and header, refusing contradictions before
    // any file is opened. Each text has passed CheckColumnOption, which is why neither the search
    // for the equals sign nor the field lookup is tested again; calling this function with
    // unchecked arguments would break that.
    for (const std::string& column : arguments.columns)
    {
        const std::size_t equals = column.find('=');
        const FoodCsvField field = *FieldOfColumnOption(std::string_view(column).substr(0, equals));
        const std::string header = column.substr(equals + 1);
        // Compares with the choices accepted so far. The list stays short, as a repeated field
        // ends the command, so it can never hold more entries than there are fields.
        for (const FoodCsvColumnChoice& earlier : options.columns)
        {
            if (earlier.field == field)
                return ImportUsageError(streams.err, std::string("--column ") + FieldExportName(field) +
                                                         " is given twice");
            // One column cannot serve two fields: "protein=Total" followed by "fat=Total" is
            // refused. Headers are compared exactly here, case and accents included.
            if (earlier.header == header)
                return ImportUsageError(streams.err, "--column: the column headed \"" + header +
                                                         "\" is given for both the " + FieldWhat(earlier.field) +
                                                         " and the " + FieldWhat(field));
        }
        options.columns.push_back({field, header});
    }

    std::vector<std::uint8_t> bytes;
    FileFailure failure;
    if (!ReadFileBytes(FileNameArgument(arguments.file), bytes, &failure))
    {
        TellFailure(streams.err, arguments.file, failure);
        return kFoodsDataProblem;
    }
    // The file's bytes straight from the table's lines: no catalogue is built in between.
    const FoodCsvFile result =
        ImportFoodCsvFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options);
    // Told in one piece: the error stream writes at once whatever it is given, and a
    // large table may have tens of thousands of notes.
    const std::string& file = arguments.file;
    // Collects the notes in a fixed order: the encoding, the changes, the problems, then the
    // counts of values read from special notations. They are told whether or not the import goes
    // on.
    std::string told;
    // Lines are counted from 1, so 0 stands for no such line.
    if (result.firstNonUtf8Line != 0)
        told += "sapidora-foods: " + file + ':' + std::to_string(result.firstNonUtf8Line) +
                ": not UTF-8: the whole table is read as Windows-1252 (--encoding chooses)\n";
    Report(told, file, result.changes, "changed: ");
    Report(told, file, result.problems, "");
    if (result.traces != 0)
        told += "sapidora-foods: " + file + ": " + Values(result.traces) + " \"traces\" or \"tr\" read as 0\n";
    if (result.belowLimit != 0)
        told += "sapidora-foods: " + file + ": " + Values(result.belowLimit) + " \"< x\" read as x/2, half the limit\n";
    // One problem is enough to stop before the output is touched. The closing line gives the
    // number of problems and, where there are any, how many of them --force would mend.
    if (!result.problems.empty())
    {
        told += "sapidora-foods: " + std::to_string(result.problems.size()) +
                (result.problems.size() == 1 ? " problem" : " problems") + ", nothing written to " + arguments.output;
        if (result.mendable != 0)
            told += " (--force mends " + std::to_string(result.mendable) + " of them)";
        streams.err << told << '\n';
        // A single misfit makes this a usage error (status 2) even when ordinary problems of the
        // table are reported beside it; otherwise the status is 1.
        return result.misfits != 0 ? kFoodsBadUsage : kFoodsDataProblem;
    }
    // Written before the output file is attempted, so the changes are told even if the writing
    // then fails.
    streams.err << told;
    if (!WriteFoodRecords(FileNameArgument(arguments.output), result.records, &failure))
    {
        TellFailure(streams.err, arguments.output, failure);
        return kFoodsDataProblem;
    }
    streams.out << result.foods << " foods written to " << arguments.output << '\n';
    return kFoodsSuccess;
}

// The accepted values and defaults repeated in this text are set elsewhere, the values by the
// checks in DeclareImport; none of it is generated, so an option changed there has to be changed
// here and in the usage row of FoodsSubcommands.
const char* const kImportHelp =
    "Builds the food file FILE from the CSV table CSV, in UTF-8 (a byte-order mark\n"
    "is skipped) or, when its bytes are not UTF-8, in Windows-1252, as spreadsheets\n"
    "save \"CSV\" (a note says so). The first line names the columns, in French,\n"
    "English or Spanish; case, accents, units in parentheses and qualifiers after a\n"
    "comma are ignored (\"Glucides (g/100 g)\" is the carbohydrate): the name (nom,\n"
    "name, nombre), the group (groupe, group, grupo: a code 0-7 or a group name in\n"
    "any of the three languages; or group_name), carbohydrate (glucides,\n"
    "carbohydrate, glucidos), protein (protides, proteines, protein, proteinas), fat\n"
    "(lipides, fat, lipidos) and, optionally, the quantity in grams the values are\n"
    "given for (qte, quantite, quantity, qty, cantidad; 100 when absent). Other\n"
    "columns are ignored; two columns that read as the same field are a problem\n"
    "until --column chooses one. Foods are stored for 100 g, as the program keeps\n"
    "them.\n"
    "\n"
    "Carbohydrate, protein and fat are numbers or the notations of published\n"
    "tables: \"traces\" or \"tr\" is read as 0; \"< x\" (below x) is read as x/2,\n"
    "half the limit; \"-\", \"N\", \"nd\" or an empty field is a value not given, a\n"
    "problem that --force mends with 0. How many values were read as traces and as\n"
    "below a limit is said.\n"
    "\n"
    "Every line is checked before anything is written, and each problem is told\n"
    "with its line: names over 20 characters or with characters outside ISO 8859-1,\n"
    "names that the cut makes equal, missing, non-numeric or negative values,\n"
    "nutrients over 100 g per 100 g, lines with too few or too many fields.\n"
    "\n"
    "An existing FILE is replaced: afterwards it holds the table's foods and\n"
    "nothing of what it held before. Nothing at all is written, and an existing\n"
    "FILE stays as it was, when a problem stops the import. FILE is replaced\n"
    "safely: a failure while writing leaves the old file whole.\n"
    "\n"
    "options:\n"
    "  -o, --output FILE     the food file to write (required)\n"
    "  --delimiter ,|;|tab   the field separator (default ,)\n"
    "  --decimal-comma       numbers are written with a decimal comma (12,5)\n"
    "  --encoding utf-8|windows-1252\n"
    "                        read the table in this encoding, whatever its bytes\n"
    "  --column FIELD=HEADER the column whose header is exactly HEADER holds FIELD\n"
    "                        (name, group, carbohydrate, protein, fat or\n"
    "                        quantity): chooses between two columns of the same\n"
    "                        field, or names a column whose header is not\n"
    "                        recognised; may be given for each field\n"
    "  --group CODE|NAME     gives every food this group (a code 0-7 or a group\n"
    "                        name), for a table without a group column\n"
    "  --force               mend what the food file cannot take as it is, and\n"
    "                        report each change: cut names to 20 characters and\n"
    "                        spell the characters outside ISO 8859-1 plainly (oe for\n"
    "                        the ligature, '?' where there is none); end the later\n"
    "                        of names that become equal with \"~2\", \"~3\"... within\n"
    "                        the 20 characters, so that no food is left out; take a\n"
    "                        value not given as 0; scale carbohydrate, protein and\n"
    "                        fat that come to over 100 g, up to 101 g, per 100 g (the\n"
    "                        rounding of published figures) down to 100 g in the\n"
    "                        same proportions. Other problems still stop the import\n"
    "  --lang fr|en|es       language whose group names are tried first (default fr)\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 success, 1 a problem in the table (nothing written) or a file\n"
    "that cannot be read or written, 2 bad arguments (a --column header the table\n"
    "does not have and --group for a table with a group column included).\n";

// check ----------------------------------------------------------------------------

void DeclareCheck(CLI::App& parser, FoodsArguments& arguments)
{
    parser.add_option("FILE", arguments.file)->required();
}

int RunCheck(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    // Judged from its first records before the rest is read: a large file that is no
    // food file is told at once, in the report.
    std::vector<std::uint8_t> bytes;
    FileFailure failure;
    // Findings about the content go to standard output, being what the command was asked for; only
    // a file that cannot be read is told on the error stream. A file that is no food file counts
    // as a finding, yet both cases return the same status.
    if (!ReadFoodFileBytes(FileNameArgument(arguments.file), bytes, failure))
    {
        if (failure.kind == FileFailureKind::NotFoodFile)
            streams.out << arguments.file << ": " << kNotFoodFileText << '\n';
        else
            TellFailure(streams.err, arguments.file, failure);
        return kFoodsDataProblem;
    }
    const FoodFileCheck check = CheckFoodFile(bytes);
    streams.out << arguments.file << ": " << LayoutName(check.layout) << " layout, " << check.foods
                << (check.foods == 1 ? " food\n" : " foods\n");
    // One line per problem, each starting with the file's name. The count follows only if there
    // was at least one, so a file without problems gives exactly one line.
    for (const std::string& problem : check.problems)
        streams.out << arguments.file << ": " << problem << '\n';
    if (check.problems.empty())
        return kFoodsSuccess;
    streams.out << arguments.file << ": " << check.problems.size()
                << (check.problems.size() == 1 ? " problem\n" : " problems\n");
    // The check itself succeeded, but a script must be able to see from the status that the file
    // has problems.
    return kFoodsDataProblem;
}

const char* const kCheckHelp =
    "Checks the food file FILE and prints its layout (current, legacy for the\n"
    "older one, or empty), the number of foods the program gets from it, and each\n"
    "problem a user should know of, with its record number: a partial record at\n"
    "the end, names given twice (the program keeps the first), group codes outside\n"
    "0-7, values that are negative or not finite, carbohydrate, protein and fat\n"
    "over the food's quantity, and a first food not at 100 g that makes the\n"
    "program take a file of the current layout for the older one. A file most of\n"
    "whose first records hold values no food can have (a picture, a text, random\n"
    "bytes) is told as not a food file at once, as the program refuses it.\n"
    "\n"
    "options:\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 no problem, 1 a problem (or FILE cannot be read), 2 bad\n"
    "arguments.\n";

// convert --------------------------------------------------------------------------

void DeclareConvert(CLI::App& parser, FoodsArguments& arguments)
{
    parser.add_option("-o,--output", arguments.output)->required();
    parser.add_option("FILE", arguments.file)->required();
}

int RunConvert(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    FoodTable table;
    // The input is read completely into the table before the output is opened, which is what
    // allows both names to be the same file.
    const std::optional<FoodFileLayout> layout = ReadFileArgument(arguments, streams, table);
    if (!layout)
        return kFoodsDataProblem;
    FoodFileWriting writing;
    const bool written = WriteFoodFile(FileNameArgument(arguments.output), table, writing);
    // Told before the result is looked at, so the new names appear even when the writing then
    // fails.
    TellRenamed(streams.err, arguments.output, writing.renamed);
    if (!written)
    {
        // Relies on the writer setting a failure whenever it returns false; an empty one would be
        // dereferenced here.
        TellFailure(streams.err, arguments.output, *writing.failure);
        return kFoodsDataProblem;
    }
    // The layout named is that of the input. The count is the table's, so it gives the foods the
    // program got from the file, not the records the file holds.
    streams.out << arguments.file << ": " << LayoutName(*layout) << " layout, " << table.Size()
                << " foods written in the current layout to " << arguments.output << '\n';
    return kFoodsSuccess;
}

const char* const kConvertHelp =
    "Reads the food file FILE as Sapidora does (the older record layout is\n"
    "recognised and converted) and writes its foods to OUT in the current layout,\n"
    "replacing OUT safely (OUT may be FILE itself).\n"
    "\n"
    "options:\n"
    "  -o, --output OUT      the food file to write (required)\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 success, 1 FILE cannot be read or OUT written, 2 bad arguments.\n";

// meal -----------------------------------------------------------------------------

void DeclareMeal(CLI::App& parser, FoodsArguments& arguments)
{
    parser.add_option("--unit", arguments.unit)->check(CLI::IsMember({"kJ", "kcal"}));
    parser.add_option("--basis", arguments.basis)->check(CLI::IsMember({"energy", "mass"}));
    // Bound to the list of files, where the other commands bind the single name; being required,
    // it holds at least one, so RunMeal never prints the balance of no file.
    parser.add_option("FILE", arguments.files)->required();
}

// "name, group, ... and quantity"
std::string FieldList(const std::vector<FoodCsvField>& fields)
{
    // Joins the names with commas and puts "and" before the last: three fields give "a, b and c",
    // two give "a and b", one stands alone, and no field gives an empty text.
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            list += i + 1 == fields.size() ? " and " : ", ";
        list += FieldWhat(fields[i]);
    }
    return list;
}

// What makes a file no meal, after "not a meal: ".
std::string MealProblemText(const MealProblem& problem)
{
    // Both texts are prepared whatever the kind, so the field is looked up even for kinds that
    // have none to speak of, such as an empty file; it must always hold a valid value.
    const std::string what = FieldWhat(problem.field);
    const std::string quoted = "\"" + problem.text + "\"";
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a new kind. Until it is handled here it would give the empty text at the end, as None
    // does.
    switch (problem.kind)
    {
    case MealProblemKind::None:
        break;
    case MealProblemKind::NotText:
        return "it is not text";
    case MealProblemKind::FoodFile:
        return "it is a food file";
    case MealProblemKind::Empty:
        return "it is empty";
    case MealProblemKind::MissingColumns:
        return std::string(problem.missing.size() == 1 ? "no column for the " : "no columns for the ") +
               FieldList(problem.missing);
    case MealProblemKind::SameFieldTwice:
        return "two columns are the " + what;
    case MealProblemKind::BrokenQuotes:
        return "the quotes do not pair up";
    case MealProblemKind::FieldCount:
        return "not as many fields as the header has";
    case MealProblemKind::NoName:
        return "no name";
    case MealProblemKind::BadGroup:
        // An empty cell and an unknown name arrive as the same kind and are told apart by the
        // text, so that the message does not quote an empty group.
        return problem.text.empty() ? "no group" : "group " + quoted + " is neither a code nor a group name";
    case MealProblemKind::MissingValue:
        return "no " + what;
    case MealProblemKind::NotANumber:
        return what + " " + quoted + " is not a number";
    case MealProblemKind::NotFinite:
        return what + " " + quoted + " is not a finite single-precision number";
    case MealProblemKind::Negative:
        return what + " " + problem.text + " is negative";
    case MealProblemKind::NoQuantity:
        return "quantity " + problem.text + " is not above 0 g";
    case MealProblemKind::OverQuantity:
        return "carbohydrate, protein and fat come to more than the quantity";
    }
    return std::string();
}

// One line on the error stream for what kept a meal file from being read.
void TellMealFailure(const std::string& file, const MealFileOutcome& outcome, std::ostream& err)
{
    err << "sapidora-foods: " << file;
    // Every status but NotAMeal is taken for a reading failure, and only then is the error number
    // used; the problem's details are used only for NotAMeal.
    if (outcome.status != MealFileStatus::NotAMeal)
    {
        err << ": cannot be read: " << std::strerror(outcome.error) << '\n';
        return;
    }
    // A line of a table that is a meal but for that line needs no word on what a meal is.
    const bool wholeFile = outcome.problem.line <= 1 && outcome.problem.kind != MealProblemKind::BrokenQuotes;
    if (outcome.problem.line != 0)
        err << ':' << outcome.problem.line;
    err << ": not a meal: " << MealProblemText(outcome.problem);
    if (wholeFile)
        err << " (a meal is a CSV table with the columns "
            << FieldList({std::begin(kMealColumns), std::end(kMealColumns)}) << ", as Sapidora saves it)";
    err << '\n';
}

int RunMeal(const FoodsArguments& arguments, const FoodsStreams& streams)
{
    EnergyUnit() = arguments.unit == "kcal" ? kUnitKcal : kUnitKJ;
    PercentageBasis() = arguments.basis == "mass" ? kBasisMass : kBasisEnergy;
    // The balance text is given no language, so it must be chosen before BalanceText runs. This
    // command has no --lang option.
    LanguageFromEnvironment(); // as the program starts
    FoodTable meal;
    // Adds the files up in the order given. The first one that cannot be taken ends the command,
    // and as the balance is printed only after the loop, no partial sum ever reaches standard
    // output.
    for (const std::string& file : arguments.files)
    {
        const MealFile read = ReadMealFile(FileNameArgument(file));
        if (read.outcome.status != MealFileStatus::Done)
        {
            TellMealFailure(file, read.outcome, streams.err);
            return kFoodsDataProblem;
        }
        AddMeal(meal, read.meal);
    }
    streams.out << BalanceText(meal, kAllGroups, BalanceHeader(false /* the meal */, wxString())).utf8_string();
    return kFoodsSuccess;
}

const char* const kMealHelp =
    "Prints the balance of the meal in the meal file FILE as the meal balance\n"
    "window shows it for all groups, in the language LANG selects as the program\n"
    "does at start (French unless it begins with \"en\" or \"es\"): a header line,\n"
    "the columns' names, one line per food with its carbohydrate, protein, fat and\n"
    "quantity in grams, then the meal's totals, the shares of carbohydrate, protein\n"
    "and fat and the energy; fields are separated by tabs. Several files are added\n"
    "up into one meal as the program adds a meal file to the meal being composed,\n"
    "the same food twice adding its quantities: the balance of a day of meals.\n"
    "\n"
    "A meal file is a CSV table as the program saves meals and \"export\" writes\n"
    "food tables, with the columns name, group (or group_name), carbohydrate,\n"
    "protein, fat and quantity, the nutrients being those of the quantity. It may\n"
    "be saved again by a spreadsheet: UTF-8 or Windows-1252, fields separated by\n"
    "commas, semicolons or tabs, numbers with a decimal point or comma, headers in\n"
    "French, English or Spanish, all found from the file itself. A file that is no\n"
    "meal (another table, a food file, a picture) is refused with what is wrong.\n"
    "\n"
    "options:\n"
    "  --unit kJ|kcal        unit of the energy (default kJ)\n"
    "  --basis energy|mass   shares of the energy or of the nutrient mass\n"
    "                        (default energy)\n"
    "  --help                show this help and exit\n"
    "\n"
    "exit status: 0 success, 1 a FILE that cannot be read or is no meal (or the\n"
    "balance cannot be written), 2 bad arguments.\n";

// The parser and its output ----------------------------------------------------------

void PrintUsage(std::ostream& stream, const FoodsSubcommand* only)
{
    // The first line printed carries the word and the following ones seven blanks, the same width,
    // so that the commands stand under each other. The lead changes only after a line is printed,
    // so a single chosen command still gets the word.
    const char* lead = "usage: ";
    for (const FoodsSubcommand& sub : FoodsSubcommands())
    {
        // Rows are matched by address, not by name: the pointer must come from FoodsSubcommands
        // itself. A copy of a row would match nothing and no usage would be printed; null prints
        // them all.
        if (only && only != &sub)
            continue;
        stream << lead << "sapidora-foods " << sub.usage << '\n';
        lead = "       ";
    }
}

int BadUsage(std::ostream& err, const std::string& problem, const FoodsSubcommand* sub)
{
    // Gives back the status so that callers can report and return in one statement. A null command
    // shows the usage of every command, which suits an error made before one was recognised.
    err << "sapidora-foods: " << problem << '\n';
    PrintUsage(err, sub);
    return kFoodsBadUsage;
}
} // namespace

const std::vector<FoodsSubcommand>& FoodsSubcommands()
{
    // Built once and never changed, so pointers to its rows stay valid for the whole run;
    // PrintUsage and RunFoodsCommand depend on that. Adding a command means adding a row here,
    // whose place also sets its place in the usage. The import usage spans several lines, with its
    // continuation lines padded by hand.
    static const std::vector<FoodsSubcommand> table = {
        {"list", "list [--unit kJ|kcal] [--basis energy|mass] FILE", kListHelp, DeclareList, RunList},
        {"export", "export [-o OUT.csv] [--lang fr|en|es] FILE", kExportHelp, DeclareExport, RunExport},
        {"import",
         "import -o FILE [--lang fr|en|es] [--delimiter ,|;|tab]\n"
         "                             [--decimal-comma] [--encoding utf-8|windows-1252]\n"
         "                             [--column FIELD=HEADER]... [--group CODE|NAME] [--force] CSV",
         kImportHelp, DeclareImport, RunImport},
        {"check", "check FILE", kCheckHelp, DeclareCheck, RunCheck},
        {"convert", "convert -o OUT FILE", kConvertHelp, DeclareConvert, RunConvert},
        {"meal", "meal [--unit kJ|kcal] [--basis energy|mass] FILE...", kMealHelp, DeclareMeal, RunMeal},
    };
    return table;
}

int RunFoodsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Declared before the parser, because the options store straight into its members through
    // references. All commands share it, and only the one on the command line fills its options;
    // the members it does not use keep their initial values.
    FoodsArguments arguments;
    CLI::App parser("", "sapidora-foods");
    parser.set_help_flag("-h,--help");
    // Runs parallel to the table of commands: the parser at a position belongs to the row at the
    // same position, which is how chosenNow gets back from one to the other.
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
    // Asked after parsing or from a handler, as CLI11 marks a command when it meets it. An error
    // in the options of list can thus show the usage of list alone. The cast on the null pointer
    // gives both returns the same type, without which the lambda's return type could not be
    // deduced.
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
        // CLI11 reports a request for help by throwing, and that exception derives from
        // ParseError, so this handler has to stand before the general one or --help would end as
        // bad usage. Help was asked for, so it goes to standard output with a success status.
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
        // The message is CLI11's own, including whatever the checks on single options returned.
        return BadUsage(err, e.what(), chosenNow());
    }
    // The parser is not told to require a command, so a line without one parses without error and
    // is refused here. The list holds no program name, its first entry being the word quoted as
    // the command; it is looked at only when there is one.
    if (!chosen)
        return BadUsage(err, args.empty() ? "no command given" : "unknown command '" + args[0] + "'",
                        nullptr);

    // Installed only once the arguments are accepted and removed when this function returns, after
    // the command has finished.
    LogToStream log(err);
    const FoodsStreams streams{out, err};
    return chosen->run(arguments, streams);
}

wxString FileNameArgument(const std::string& bytes)
{
    // The length is passed along, so the conversion does not depend on a terminating zero. Error
    // messages use the original bytes instead of this string, which may hold private-use
    // characters.
    return wxString(bytes.data(), FileNameConversion(), bytes.size());
}

void UseFileNamesAsGiven()
{
    // Changes the toolkit's global conversion, so it belongs before the first file is opened.
    // Names made by FileNameArgument then become the original bytes again when the toolkit opens
    // them; under another conversion, a name that is not UTF-8 might not find its file.
    wxConvFileName = &FileNameConversion();
}

const char* LayoutName(FoodFileLayout layout)
{
    // The words are part of the output of list, check and convert, so scripts may depend on them.
    // A value that is none of the enumerators comes out as "empty", like Empty itself.
    switch (layout)
    {
    case FoodFileLayout::Current:
        return "current";
    case FoodFileLayout::Legacy:
        return "legacy";
    case FoodFileLayout::NotFoodFile:
        return "not a food file";
    case FoodFileLayout::Empty:
        break;
    }
    return "empty";
}

// Gives ten fields in the order of the list help. Only the group needs its tab added here, as
// AppendNumber brings its own. The last four depend on the energy unit and the percentage basis
// set beforehand.
std::string ListLine(const FoodEntry& food)
{
    std::string line;
    AppendEscapedName(line, food.GetName());
    line += '\t';
    // Printed as the food holds it, with no check of the range, so a code outside 0-7 shows up as
    // it is.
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
