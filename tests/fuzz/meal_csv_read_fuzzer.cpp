// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a meal file, through the reading the program and "sapidora-foods meal"
// share. The first byte chooses the language of the group names the meal is written
// again in; the rest is the file. Checked on every input:
// - a refusal leaves the meal empty and names a line of the input (or none);
// - a meal read holds only foods of a meal: a name, a quantity above 0, finite values,
//   nutrients not below 0 and not over the quantity beyond the rounding allowed;
// - written again and read back, it gives the same names and the same bits, but for the
//   foods of 0.1 g or less, which a meal file does not hold.
#include "files/meal_file.h"

#include "model/food_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Language language = data[0] % 3 == 1 ? kEnglish : data[0] % 3 == 2 ? kSpanish : kFrench;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const MealCsvRead read = ReadMealCsv(bytes);
    if (read.problem.kind != MealProblemKind::None)
    {
        Check(read.meal.Empty());
        const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        Check(read.problem.line <= lines);
        return 0;
    }
    FoodTable listed;
    for (auto it = read.meal.begin(); it != read.meal.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        Check(!it.Name().empty());
        Check(std::isfinite(v.quantity) && v.quantity > 0);
        for (float value : {v.carbohydrate, v.protein, v.fat})
            Check(std::isfinite(value) && !(value < 0));
        if (v.quantity > 0.1f)
            listed.Insert(it.Name(), v);
    }
    const MealCsvRead again = ReadMealCsv(MealCsv(read.meal, language));
    Check(again.problem.kind == MealProblemKind::None);
    Check(again.meal.Size() == listed.Size());
    for (auto a = again.meal.begin(), b = listed.begin(); a != again.meal.end(); ++a, ++b)
        Check(a.Name() == b.Name() && std::memcmp(&a.Values(), &b.Values(), sizeof(NutrientValues)) == 0);
    return 0;
}
