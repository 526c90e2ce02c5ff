// SPDX-License-Identifier: GPL-3.0-or-later
// Food file codec on a 100,000-food catalogue: saving, reading, and for comparison
// building the same catalogue from records already in memory. Reading should cost
// little more than the building: the file access itself is one read.
//
// SAPIDORA_BENCH_KEEP_FILE=PATH also leaves a copy of the sample file at PATH, to
// measure other readers (such as sapidora-foods list) on the same bytes.
// SAPIDORA_BENCH_FOODS=N uses N foods instead (at most 1,000,000), for the scale limits.

#include "files/food_file.h"
#include "model/food_table.h"

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kFoodCount = [] {
    const char* count = std::getenv("SAPIDORA_BENCH_FOODS");
    const int n = count ? std::atoi(count) : 0;
    return n > 0 && n <= 1000000 ? n : 100000;
}();

const FoodTable& SampleTable()
{
    static const FoodTable table = [] {
        // Names of up to 20 characters, some with Latin-1 letters, spread over the
        // alphabet so that the table is not filled in one ascending run.
        const wchar_t* const stems[] = {L"pomme", L"Cr\u00E8me", L"fromage", L"P\u00E2te",
                                        L"biscuit", L"\u00E9pinards", L"Lentilles", L"riz"};
        FoodTable t;
        for (int i = 0; i < kFoodCount; ++i)
        {
            NutrientValues v;
            v.group = i % 7;
            v.carbohydrate = static_cast<float>(i % 100);
            v.protein = static_cast<float>(i % 37) * 0.5f;
            v.fat = static_cast<float>(i % 23) * 0.25f;
            v.quantity = 100.0f;
            t.Insert(wxString::Format(L"%ls %06d", stems[i % 8],
                                       static_cast<int>(i * 7919LL % kFoodCount)),
                     v);
        }
        return t;
    }();
    return table;
}

const std::string& WorkDirectory()
{
    static const std::string dir = [] {
        std::string pattern = (fs::temp_directory_path() / "bench_food_file_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

const std::string& SampleFile()
{
    static const std::string path = [] {
        const std::string p = WorkDirectory() + "/sample.sapd";
        if (!WriteFoodFile(p, SampleTable()))
            std::abort();
        return p;
    }();
    return path;
}

void BM_WriteFoodFile(benchmark::State& state)
{
    const FoodTable& table = SampleTable();
    const std::string path = WorkDirectory() + "/written.sapd";
    for (auto _ : state)
    {
        if (!WriteFoodFile(path, table))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * kFoodCount);
}
BENCHMARK(BM_WriteFoodFile)->Unit(benchmark::kMillisecond);

void BM_ReadFoodFile(benchmark::State& state)
{
    const std::string& path = SampleFile();
    for (auto _ : state)
    {
        FoodTable table;
        const auto layout = ReadFoodFile(path, table);
        if (layout != FoodFileLayout::Current || table.Size() != static_cast<std::size_t>(kFoodCount))
            state.SkipWithError("unexpected read");
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kFoodCount);
}
BENCHMARK(BM_ReadFoodFile)->Unit(benchmark::kMillisecond);

// The same records, already encoded in memory, decoded and inserted one by one.
void BM_BuildFromMemory(benchmark::State& state)
{
    std::vector<FoodRecordBytes> records;
    records.reserve(kFoodCount);
    for (auto it = SampleTable().begin(); it != SampleTable().end(); ++it)
        records.push_back(EncodeRecord(it.Name(), it.Values()));
    for (auto _ : state)
    {
        FoodTable table;
        for (const FoodRecordBytes& record : records)
            table.Insert(DecodeRecord(record.data()));
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kFoodCount);
}
BENCHMARK(BM_BuildFromMemory)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const char* keep = std::getenv("SAPIDORA_BENCH_KEEP_FILE"))
        fs::copy_file(SampleFile(), keep, fs::copy_options::overwrite_existing);
    std::error_code ignored;
    fs::remove_all(WorkDirectory(), ignored);
    return 0;
}
