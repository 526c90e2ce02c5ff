// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a 100,000-row food table with sapidora-foods (CSV reading, every check,
// rescaling, the food file built and written safely, fsync included), against Python's
// csv module merely reading the same file. Both run in a child process; Python's time
// is measured inside the interpreter, so its start-up is left out. The program prints
// the ratio of the two medians (and of the children's processor times, which count on
// a loaded machine), then checks that the file written is byte for byte what
// WriteFoodFile writes for the table ImportFoodCsv reads.

#include "cli/food_csv.h"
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

void BM_ImportCsvChecksAndSafeWrite(benchmark::State& state)
{
    const std::string table = TablePath();
    const std::string output = WorkDirectory() + "/foods.sapd";
    double cpuSeconds = 0;
    for (auto _ : state)
    {
        // Each import in a child process, as the command runs: its memory comes fresh
        // from the system, as it does for the interpreter, instead of from the heap the
        // previous iteration left behind.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
        {
            std::ostringstream out, err;
            const int status = RunFoodsCommand({"import", "-o", output, table}, out, err);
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
BENCHMARK(BM_ImportCsvChecksAndSafeWrite)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

void BM_PythonCsvModuleReadOnly(benchmark::State& state)
{
    const std::string command =
        "python3 -c 'import csv, sys, time\n"
        "t, c = time.perf_counter(), time.process_time()\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\") as f:\n"
        "    rows = list(csv.reader(f))\n"
        "print(time.perf_counter() - t, time.process_time() - c, len(rows))' " +
        TablePath();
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
BENCHMARK(BM_PythonCsvModuleReadOnly)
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
bool SameFileAsTheWriter()
{
    const std::string imported = WorkDirectory() + "/imported.sapd";
    const std::string written = WorkDirectory() + "/written.sapd";
    std::ostringstream out, err;
    if (RunFoodsCommand({"import", "-o", imported, TablePath()}, out, err) != 0)
        return false;
    const FoodCsvImport table = ImportFoodCsv(Slurp(TablePath()), FoodCsvOptions{});
    return table.problems.empty() && table.table.Size() == static_cast<std::size_t>(kRowCount) &&
           WriteFoodFile(wxString::FromUTF8(written), table.table) && Slurp(imported) == Slurp(written);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // After the measures, so that the table read here leaves no heap behind for them.
    int status = 0;
    if (!SameFileAsTheWriter())
    {
        std::fprintf(stderr, "the imported file differs from what WriteFoodFile writes for the table\n");
        status = 1;
    }
    const auto import = reporter.medians.find("BM_ImportCsvChecksAndSafeWrite");
    const auto python = reporter.medians.find("BM_PythonCsvModuleReadOnly");
    if (import != reporter.medians.end() && python != reporter.medians.end() && python->second > 0)
    {
        const double ratio = import->second / python->second;
        const double cpuImport = reporter.cpuMedians["BM_ImportCsvChecksAndSafeWrite"];
        const double cpuPython = reporter.cpuMedians["BM_PythonCsvModuleReadOnly"];
        std::printf("median import %.1f ms, python csv reading %.1f ms, ratio %.2f: %s\n", import->second,
                    python->second, ratio, ratio < 1 ? "faster" : "NOT FASTER");
        std::printf("median CPU import %.1f ms, python %.1f ms, ratio %.2f\n", cpuImport, cpuPython,
                    cpuPython > 0 ? cpuImport / cpuPython : 0.0);
        if (ratio >= 1)
            status = 1;
    }
    std::error_code ignored;
    fs::remove_all(WorkDirectory(), ignored);
    return status;
}
