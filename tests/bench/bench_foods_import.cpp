// Importing a 100,000-row food table with sapidora-foods (CSV reading, every check,
// rescaling, the catalogue built and the food file written safely, fsync included),
// against Python's csv module merely reading the same file. Python's time is measured
// inside the interpreter, so its start-up is left out; the ratio of the two medians
// is what counts (and, on a loaded machine, the ratio of processor times).

#include "cli/foods_commands.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    for (auto _ : state)
    {
        std::ostringstream out, err;
        if (RunFoodsCommand({"import", "-o", output, table}, out, err) != 0)
        {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(BM_ImportCsvChecksAndSafeWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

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
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(WorkDirectory(), ignored);
    return 0;
}
