// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a CSV food table, through the reading and checks of "sapidora-foods
// import". The first byte chooses the options as the command line would:
//   bits 0-1  delimiter: ',' ';' tab ','      bit 2  --decimal-comma
//   bit 3     --force                         bits 4-5  --lang fr, en, es (3 as fr)
//   bits 6-7  the encoding told by the bytes, --encoding utf-8, --encoding
//             windows-1252, or told by the bytes with --group laitages
// and the rest is the table. Checked on every input:
// - the file the command writes is byte for byte the records of the table ImportFoodCsv
//   reads, with the same notes, each on a line of the input;
// - a table accepted, with --force or without, holds only what the program can store
//   (group 0-7, finite values that are not negative, 100 g, at most 100 g of
//   nutrients, names the file gives back), and exported then imported again without
//   --force gives the same names and the same bits (but for a name --force left empty).
#include "files/food_csv.h"
#include "files/food_file.h"
#include "model/food_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameNotes(const std::vector<FoodCsvNote>& a, const std::vector<FoodCsvNote>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FoodCsvNote& x, const FoodCsvNote& y) {
        return x.line == y.line && x.text == y.text;
    });
}

bool SameTables(const FoodTable& a, const FoodTable& b)
{
    if (a.Size() != b.Size())
        return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x.Name() != y.Name() || x.Values() != y.Values())
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FoodCsvOptions options;
    options.delimiter = ",;\t,"[data[0] & 3];
    options.decimalComma = (data[0] & 4) != 0;
    options.force = (data[0] & 8) != 0;
    const int language = (data[0] >> 4) & 3;
    options.language = language == 1 ? kEnglish : language == 2 ? kSpanish : kFrench;
    const int reading = data[0] >> 6;
    options.encoding = reading == 1   ? FoodCsvEncoding::Utf8
                       : reading == 2 ? FoodCsvEncoding::Windows1252
                                      : FoodCsvEncoding::Detect;
    if (reading == 3)
        options.group = 1;
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);

    const FoodCsvImport table = ImportFoodCsv(csv, options);
    const FoodCsvFile file = ImportFoodCsvFile(csv, options);
    Check(SameNotes(file.problems, table.problems));
    Check(SameNotes(file.changes, table.changes));
    Check(file.foods == table.table.Size());
    const std::size_t lines = static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) + 1;
    for (const auto* notes : {&table.problems, &table.changes})
        for (const FoodCsvNote& note : *notes)
            Check(note.line >= 1 && note.line <= lines);
    if (!table.problems.empty())
    {
        Check(file.records.empty());
        return 0;
    }
    Check(file.records.size() == table.table.Size());
    std::size_t i = 0;
    for (auto it = table.table.begin(); it != table.table.end(); ++it, ++i)
        Check(file.records[i] == EncodeRecord(it.Name(), it.Values()));

    if (!options.force)
        Check(table.changes.empty());
    bool emptyName = false;
    for (auto it = table.table.begin(); it != table.table.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        Check(v.group >= 0 && v.group <= 7 && v.quantity == 100.0f);
        for (float value : {v.carbohydrate, v.protein, v.fat})
            Check(std::isfinite(value) && !(value < 0));
        Check(v.carbohydrate + v.protein + v.fat <= 100.001f);
        Check(DecodeName(EncodeName(it.Name()).data()) == it.Name()); // the file gives it back
        emptyName = emptyName || it.Name().empty();
    }
    if (emptyName)
        return 0;
    const FoodCsvImport again = ImportFoodCsv(ExportFoodCsv(table.table, options.language), FoodCsvOptions());
    Check(again.problems.empty() && again.changes.empty());
    Check(SameTables(again.table, table.table));
    return 0;
}
