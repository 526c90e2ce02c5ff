// SPDX-License-Identifier: GPL-3.0-or-later
// The search behind the chooser's list: what one key costs (one, two and three
// letters, a word found inside names) at 1,000 and 100,000 foods, and what building the
// search costs after a change of the catalogue. Exits with status 1 when a key at
// 100,000 foods costs more than 2 ms (median), about one frame.
#include "model/food_search.h"
#include "model/food_table.h"

#include "bench_names.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kKeyBudgetMs = 2.0;
constexpr int kLargeCatalogue = 100000;

const FoodTable& CatalogueOf(int count)
{
    static std::map<int, FoodTable> tables;
    auto it = tables.find(count);
    if (it == tables.end())
        it = tables.emplace(count, TableLikeCatalogue(count)).first;
    return it->second;
}

// One key: the search for what the chooser holds after it, the 50 best and the count.
void BM_SearchKey(benchmark::State& state)
{
    const FoodTable& table = CatalogueOf(static_cast<int>(state.range(0)));
    FoodSearch search;
    search.Follow(table);
    const char* typed = kTypedKeys[state.range(1)];
    std::size_t matching = 0;
    for (auto _ : state)
    {
        const FoodSearchResult found = search.Find(typed, 50);
        matching = found.matching;
        benchmark::DoNotOptimize(found.best.data());
    }
    state.SetLabel(std::string("\"") + typed + "\", " + std::to_string(matching) + " matching");
}

// Building the search again after a change of names, as after each change of the
// catalogue.
void BM_BuildSearch(benchmark::State& state)
{
    FoodTable table = CatalogueOf(static_cast<int>(state.range(0)));
    FoodSearch search;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!table.Insert(L"Zz", NutrientValues{}))
            table.Erase(L"Zz");
        state.ResumeTiming();
        search.Follow(table);
        benchmark::DoNotOptimize(search.Size());
    }
    state.counters["bytes_per_food"] =
        static_cast<double>(search.MemoryUse()) / static_cast<double>(search.Size());
}

class KeyBudgetReporter : public benchmark::ConsoleReporter
{
public:
    KeyBudgetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if ((median || single) && run.run_name.function_name == "BM_SearchKey" &&
                run.run_name.args.rfind(std::to_string(kLargeCatalogue) + "/", 0) == 0)
            {
                const double ms =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
                if (ms > kKeyBudgetMs)
                {
                    std::fprintf(stderr, "%s: %.3f ms a key, over the %.1f ms budget\n",
                                 run.benchmark_name().c_str(), ms, kKeyBudgetMs);
                    overBudget = true;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool overBudget = false;
};
} // namespace

BENCHMARK(BM_SearchKey)
    ->ArgsProduct({{1000, kLargeCatalogue}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildSearch)
    ->Arg(1000)
    ->Arg(kLargeCatalogue)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    KeyBudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.overBudget ? 1 : 0;
}
