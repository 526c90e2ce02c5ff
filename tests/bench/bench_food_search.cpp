// SPDX-License-Identifier: GPL-3.0-or-later
// The search behind the chooser's list: what one key costs (one, two and three
// letters, a word found inside names) at 1,000 and 100,000 foods, and what building the
// search costs after a change of the catalogue. Exits with status 1 when a key at
// 100,000 foods costs more than 2 ms (median), about one frame.
#include "model/food_search.h"
#include "model/food_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kKeyBudgetMs = 2.0;
constexpr int kLargeCatalogue = 100000;

// Names as a national table writes them: a food, how it is prepared or sold, a maker's
// or a variety's word; accents, ligatures and commas included.
const wchar_t* const kFoods[] = {
    L"Pomme", L"Poire", L"P\u00EAche", L"Abricot", L"Banane", L"Orange", L"Citron", L"Pain",
    L"Riz", L"P\u00E2tes", L"Lait", L"Yaourt", L"Fromage", L"Beurre", L"Cr\u00E8me", L"OEuf",
    L"B\u0153uf", L"Veau", L"Porc", L"Poulet", L"Dinde", L"Agneau", L"Saumon", L"Thon",
    L"Cabillaud", L"Sardine", L"Carotte", L"Tomate", L"\u00C9pinards", L"Haricot", L"Lentilles",
    L"Pois chiche", L"Chou", L"Courgette", L"Aubergine", L"Poivron", L"Oignon", L"Pomme de terre",
    L"Biscuit", L"G\u00E2teau", L"Chocolat", L"Confiture", L"Miel", L"Sucre", L"Huile", L"Soupe",
    L"Salade", L"Jambon", L"Saucisse", L"Pizza", L"Quiche", L"Tarte", L"C\u00E9r\u00E9ales",
    L"Muesli", L"Noix", L"Amande", L"Noisette", L"Jus", L"Compote", L"Dal"};
const wchar_t* const kWays[] = {
    L"cru", L"cuit", L"cuite", L"\u00E0 l'eau", L"au four", L"vapeur", L"frit", L"grill\u00E9",
    L"entier", L"demi-\u00E9cr\u00E9m\u00E9", L"\u00E9cr\u00E9m\u00E9", L"nature", L"sucr\u00E9",
    L"sal\u00E9", L"en conserve", L"surgel\u00E9", L"bio", L"maison", L"de campagne",
    L"aux fruits", L"au lait", L"complet", L"blanc", L"rouge", L"vert", L"sec", L"frais",
    L"fum\u00E9", L"pan\u00E9", L"en pur\u00E9e"};
const char* const kSyllables[] = {"ka", "lo", "mi", "ver", "ta", "nu", "bri", "sol", "de", "pa",
                                  "ro", "li", "ga", "mo", "che", "va"};

FoodTable MakeCatalogue(int count)
{
    FoodTable table;
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    while (table.Size() < static_cast<std::size_t>(count))
    {
        wxString name = kFoods[next(std::size(kFoods))];
        name << ", " << kWays[next(std::size(kWays))];
        if (next(2) == 0)
            name << " " << kWays[next(std::size(kWays))];
        name << " ";
        for (int s = 0; s < 2; ++s)
            name << kSyllables[next(std::size(kSyllables))];
        table.Insert(name, NutrientValues{});
    }
    return table;
}

const FoodTable& Catalogue(int count)
{
    static std::map<int, FoodTable> tables;
    auto it = tables.find(count);
    if (it == tables.end())
        it = tables.emplace(count, MakeCatalogue(count)).first;
    return it->second;
}

const char* const kKeys[] = {"p", "po", "pom", "cuit"};

// One key: the search for what the chooser holds after it, the 50 best and the count.
void BM_SearchKey(benchmark::State& state)
{
    const FoodTable& table = Catalogue(static_cast<int>(state.range(0)));
    FoodSearch search;
    search.Follow(table);
    const char* typed = kKeys[state.range(1)];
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
    FoodTable table = Catalogue(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_BuildSearch)->Arg(1000)->Arg(kLargeCatalogue)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    KeyBudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.overBudget ? 1 : 0;
}
