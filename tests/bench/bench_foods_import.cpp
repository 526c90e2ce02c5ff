// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a 100,000-row food table with sapidora-foods (CSV reading, every check,
// rescaling, the food file built and written safely, fsync included), against Python's
// csv module merely reading the same file. Both run in a child process; Python's time
// is measured inside the interpreter, so its start-up is left out. Two tables: one as
// the program exports them, in UTF-8, and one in a national table's layout, as a
// French spreadsheet saves it (Windows-1252, semicolons, decimal commas, units in the
// headers, "traces", "< x" and "-" among the values, names that collide once cut),
// imported with the options it needs. The program prints the ratio of the medians for
// each (and of the children's processor times, which count on a loaded machine), then
// checks that each file written is byte for byte what WriteFoodFile writes for the
// table ImportFoodCsv reads.

#include "files/food_csv.h"
#include "cli/foods_commands.h"
#include "files/food_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr int kRowCount = 100000;

const std::string& WorkDirectory()
{
    static const std::string dir = [] {
        std::string pattern = (fs::temp_directory_path() / "bench_foods_import_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

// A table as national tables come: French headers, a column the catalogue does not
// keep, names with accents, a quoted name with the delimiter, group names and codes,
// and a quantity column that is not always 100 g.
const std::string& TablePath()
{
    static const std::string path = [] {
        const std::string p = WorkDirectory() + "/table.csv";
        std::ofstream out(p, std::ios::binary);
        out << "Nom,Groupe,Glucides,Prot\xC3\xA9ines,Lipides,Quantit\xC3\xA9,Fibres\r\n";
        const char* const stems[] = {"pomme", "Cr\xC3\xA8me", "fromage", "P\xC3\xA2te",
                                     "biscuit, sec", "\xC3\xA9pinards", "Lentilles", "riz"};
        const char* const groups[] = {"laitages", "3", "f\xC3\xA9\x63ulents", "sucres"};
        char line[160];
        for (int i = 0; i < kRowCount; ++i)
        {
            const char* quote = i % 8 == 4 ? "\"" : "";
            std::snprintf(line, sizeof line, "%s%s %06d%s,%s,%.1f,%.2f,%.3f,%d,%.1f\r\n", quote, stems[i % 8],
                          (i * 7919) % kRowCount, quote, groups[i % 4], (i % 50) * 0.7, (i % 37) * 0.5,
                          (i % 23) * 0.25, i % 5 == 0 ? 200 : 100, (i % 9) * 0.3);
            out << line;
        }
        return p;
    }();
    return path;
}

// A national table's layout, in Windows-1252: its own name column, two protein
// columns, no group column. Names fit in 20 characters, but for one in seven with the
// ligature (spelt "oe", one character more) and one in eight that is the one before it
// with a qualifier, which the cut to 20 characters takes away again: --force makes
// those distinct. One value in six is "traces", "< 0,5" or "-".
const std::string& NationalTablePath()
{
    static const std::string path = [] {
        const std::string p = WorkDirectory() + "/national.csv";
        std::ofstream out(p, std::ios::binary);
        out << "alim_code;alim_nom_fr;Eau (g/100 g);Prot\xE9ines, N x facteur de Jones (g/100 g);"
               "Prot\xE9ines, N x 6.25 (g/100 g);Glucides (g/100 g);Lipides (g/100 g);Sucres (g/100 g)\r\n";
        const char* const stems[] = {"Fromage ch\xE8vre", "Cr\xE8me fra\xEE\x63he", "Lait \xE9\x63r\xE9m\xE9",
                                     "Yaourt nature", "B\x9C\x75\x66 hach\xE9", "P\xE2te feuillet", "Lentille vert"};
        const char* const carbohydrates[] = {"4,6", "traces", "< 0,5", "-", "12,25", "0"};
        char line[200];
        int previous = 0;
        for (int i = 0; i < kRowCount; ++i)
        {
            const int number = i % 8 == 7 ? previous : (i * 7919) % kRowCount;
            previous = number;
            std::snprintf(line, sizeof line, "%d;%s %05d%s;%.1f;%.2f;%.2f;%s;%.3f;%s\r\n", i, stems[i % 7], number,
                          i % 8 == 7 ? ", cuit" : "", (i % 80) * 1.1, (i % 37) * 0.5, (i % 37) * 0.51,
                          carbohydrates[i % 6], (i % 23) * 0.25, carbohydrates[(i + 3) % 6]);
            out << line;
        }
        return p;
    }();
    return path;
}

const std::vector<std::string> kNationalOptions = {
    "--delimiter", ";", "--decimal-comma", "--column", "name=alim_nom_fr",
    "--column", "protein=Prot\xC3\xA9ines, N x facteur de Jones (g/100 g)", "--group", "laitages", "--force"};

// Each import in a child process, as the command runs: its memory comes fresh from the
// system, as it does for the interpreter, instead of from the heap the previous
// iteration left behind.
void MeasureImport(benchmark::State& state, const std::string& table, const std::vector<std::string>& options)
{
    const std::string output = WorkDirectory() + "/foods.sapd";
    std::vector<std::string> args = {"import", "-o", output};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(table);
    double cpuSeconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
        {
            // What the import tells is built as for a user, and shown only on failure.
            std::ostringstream out, err;
            const int status = RunFoodsCommand(args, out, err);
            if (status != 0)
                std::fputs(err.str().c_str(), stderr);
            ::_exit(status);
        }
        int status = -1;
        struct rusage usage = {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the import failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    state.counters["import_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kRowCount);
}

void MeasurePython(benchmark::State& state, const std::string& table, const char* encoding, char delimiter)
{
    const std::string command =
        std::string("python3 -c 'import csv, sys, time\n"
                    "t, c = time.perf_counter(), time.process_time()\n"
                    "with open(sys.argv[1], newline=\"\", encoding=\"") +
        encoding + "\") as f:\n    rows = list(csv.reader(f, delimiter=\"" + delimiter +
        "\"))\n"
        "print(time.perf_counter() - t, time.process_time() - c, len(rows))' " +
        table;
    double cpuSeconds = 0;
    for (auto _ : state)
    {
        FILE* pipe = ::popen(command.c_str(), "r");
        double seconds = -1;
        double cpu = -1;
        int rows = 0;
        if (!pipe || std::fscanf(pipe, "%lf %lf %d", &seconds, &cpu, &rows) != 3 || ::pclose(pipe) != 0 ||
            rows != kRowCount + 1)
        {
            state.SkipWithError("python3 did not read the table");
            break;
        }
        state.SetIterationTime(seconds);
        cpuSeconds += cpu;
    }
    // The interpreter's own processor time, to set against the import's CPU column on
    // a loaded machine, where waiting for a processor weighs on both wall times.
    state.counters["python_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kRowCount);
}

void BM_ImportCsvChecksAndSafeWrite(benchmark::State& state)
{
    MeasureImport(state, TablePath(), {});
}
BENCHMARK(BM_ImportCsvChecksAndSafeWrite)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

void BM_PythonCsvModuleReadOnly(benchmark::State& state)
{
    MeasurePython(state, TablePath(), "utf-8-sig", ',');
}
BENCHMARK(BM_PythonCsvModuleReadOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

void BM_ImportNationalTable(benchmark::State& state)
{
    MeasureImport(state, NationalTablePath(), kNationalOptions);
}
BENCHMARK(BM_ImportNationalTable)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

void BM_PythonCsvModuleReadOnlyNational(benchmark::State& state)
{
    MeasurePython(state, NationalTablePath(), "cp1252", ';');
}
BENCHMARK(BM_PythonCsvModuleReadOnlyNational)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that saved output stays readable.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            // Both measure a child process: its processor time is a counter of each.
            for (const auto& [name, counter] : run.counters)
                if (name.size() > 7 && name.compare(name.size() - 7, 7, "_cpu_ms") == 0)
                    cpuMedians[run.run_name.function_name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
    std::map<std::string, double> cpuMedians;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The command's file against the program's own writer given the table of the same
// lines: a faster import must not write anything else.
bool SameFileAsTheWriter(const std::string& table, const std::vector<std::string>& options,
                         const FoodCsvOptions& same)
{
    const std::string imported = WorkDirectory() + "/imported.sapd";
    const std::string written = WorkDirectory() + "/written.sapd";
    std::vector<std::string> args = {"import", "-o", imported};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(table);
    std::ostringstream out, err;
    if (RunFoodsCommand(args, out, err) != 0)
        return false;
    const FoodCsvImport read = ImportFoodCsv(Slurp(table), same);
    return read.problems.empty() && read.table.Size() == static_cast<std::size_t>(kRowCount) &&
           WriteFoodFile(wxString::FromUTF8(written), read.table) && Slurp(imported) == Slurp(written);
}

// The ratio of two medians, printed; false when the import is not the faster.
bool Faster(const MedianReporter& reporter, const char* what, const char* import, const char* python)
{
    const auto i = reporter.medians.find(import);
    const auto p = reporter.medians.find(python);
    if (i == reporter.medians.end() || p == reporter.medians.end() || p->second <= 0)
        return true; // not run (filtered out)
    const double ratio = i->second / p->second;
    const double cpuImport = reporter.cpuMedians.at(import);
    const double cpuPython = reporter.cpuMedians.at(python);
    std::printf("%s: median import %.1f ms, python csv reading %.1f ms, ratio %.2f: %s\n", what, i->second,
                p->second, ratio, ratio < 1 ? "faster" : "NOT FASTER");
    std::printf("%s: median CPU import %.1f ms, python %.1f ms, ratio %.2f\n", what, cpuImport, cpuPython,
                cpuPython > 0 ? cpuImport / cpuPython : 0.0);
    return ratio < 1;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // After the measures, so that the tables read here leave no heap behind for them.
    int status = 0;
    FoodCsvOptions national;
    national.delimiter = ';';
    national.decimalComma = true;
    national.force = true;
    national.group = 1;
    national.columns = {{kFieldName, "alim_nom_fr"},
                        {kFieldProtein, "Prot\xC3\xA9ines, N x facteur de Jones (g/100 g)"}};
    if (!SameFileAsTheWriter(TablePath(), {}, FoodCsvOptions()) ||
        !SameFileAsTheWriter(NationalTablePath(), kNationalOptions, national))
    {
        std::fprintf(stderr, "an imported file differs from what WriteFoodFile writes for the table\n");
        status = 1;
    }
    if (!Faster(reporter, "exported table", "BM_ImportCsvChecksAndSafeWrite", "BM_PythonCsvModuleReadOnly") ||
        !Faster(reporter, "national table", "BM_ImportNationalTable", "BM_PythonCsvModuleReadOnlyNational"))
        status = 1;
    std::error_code ignored;
    fs::remove_all(WorkDirectory(), ignored);
    return status;
}
