// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/food_check.h"

#include "files/food_csv.h"
#include "model/food_table.h"

#include <cmath>
#include <map>

namespace
{
// What the checks below ask of every record at least: numbers that are finite and not
// negative, a group code 0 to kAllGroups.
bool Sound(const FoodEntry& food)
{
    const NutrientValues& v = food.GetValues();
    // The finite test is needed beside the sign test because NaN < 0 is false, so NaN would
    // otherwise pass.
    for (float number : {v.carbohydrate, v.protein, v.fat, v.quantity})
        if (!std::isfinite(number) || number < 0)
            return false;
    return v.group >= 0 && v.group <= kAllGroups;
}

// Every record of the file, in file order, in one layout.
std::vector<FoodEntry> Records(const std::vector<std::uint8_t>& bytes, bool legacy)
{
    std::vector<FoodEntry> records;
    // The bound admits whole records only, so a shorter tail is left out and a file smaller than
    // one record gives an empty list.
    for (std::size_t offset = 0; offset + kFoodRecordSize <= bytes.size(); offset += kFoodRecordSize)
        records.push_back(legacy ? DecodeLegacyRecord(bytes.data() + offset)
                                 : DecodeRecord(bytes.data() + offset));
    return records;
}

// True for an empty list, which the layout choice in CheckFoodFile has to allow for.
bool AllSound(const std::vector<FoodEntry>& records)
{
    for (const FoodEntry& food : records)
        if (!Sound(food))
            return false;
    return true;
}

std::string Where(std::size_t index, const FoodEntry& food)
{
    return "record " + std::to_string(index + 1) + " (\"" + food.GetName().utf8_string() + "\"): ";
}
} // namespace

FoodFileCheck CheckFoodFile(const std::vector<std::uint8_t>& bytes)
{
    FoodFileCheck check;
    FoodTable table;
    check.layout = DecodeFoodFile(bytes, table);
    check.foods = table.Size();

    bool legacy = check.layout == FoodFileLayout::Legacy;
    if (legacy)
    {
        // The legacy verdict is tested by decoding the same bytes in the current layout as well.
        const std::vector<FoodEntry> current = Records(bytes, false);
        // In a file of the current layout every later food holds 100 g too; an older
        // record never has those bytes there.
        bool othersAt100 = current.size() > 1;
        // Starts at the second record, since the first one's quantity is what the message below
        // reports. A lone record proves nothing here and leaves the flag false.
        for (std::size_t i = 1; i < current.size(); ++i)
            othersAt100 = othersAt100 && current[i].GetQuantity() == kCatalogueQuantity;
        // The current layout wins only if all its records are sound and either the later foods all
        // hold 100 g or the legacy reading is unsound. With no whole record both readings count as
        // sound and the flag is false, so front() is never called on an empty list.
        if (AllSound(current) && (othersAt100 || !AllSound(Records(bytes, true))))
        {
            check.problems.push_back(
                Where(0, current.front()) + "holds " + FloatText(current.front().GetQuantity()) +
                " g, not 100 g, so the program takes this file for the older layout and reads "
                "every food wrong; the records are checked here in the current layout");
            // Changes only how the records are read below; check.layout keeps the decoder's
            // answer.
            legacy = false;
        }
    }

    const std::vector<FoodEntry> records = Records(bytes, legacy);
    std::map<wxString, std::size_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const FoodEntry& food = records[i];
        const NutrientValues& v = food.GetValues();
        // emplace leaves an existing entry alone, so the map keeps the first index: if records 2,
        // 5 and 9 share a name, 5 and 9 both point to 2.
        const auto [first, added] = seen.emplace(food.GetName(), i);
        if (!added)
            check.problems.push_back(Where(i, food) + "same name as record " +
                                     std::to_string(first->second + 1) + ", which the program keeps instead");
        if (v.group < 0 || v.group > kAllGroups)
            check.problems.push_back(Where(i, food) + "group code " + std::to_string(v.group) +
                                     " is outside 0-7");
        const char* const what[] = {"carbohydrate", "protein", "fat", "quantity"};
        const float numbers[] = {v.carbohydrate, v.protein, v.fat, v.quantity};
        bool sound = true;
        for (int n = 0; n < 4; ++n)
        {
            if (!std::isfinite(numbers[n]) || numbers[n] < 0)
            {
                check.problems.push_back(Where(i, food) + what[n] + " " + FloatText(numbers[n]) +
                                         (std::isfinite(numbers[n]) ? " is negative" : " is not a finite number"));
                sound = false;
            }
        }
        // Summed only for sound numbers. The factor leaves room for float rounding: in 100 g, a
        // total up to about 100.001 g passes.
        const float total = v.carbohydrate + v.protein + v.fat;
        if (sound && total > v.quantity * 1.00001f)
            check.problems.push_back(Where(i, food) + "carbohydrate, protein and fat come to " +
                                     FloatText(total) + " g in " + FloatText(v.quantity) + " g");
    }
    // After three whole records, a leftover tail is reported as record 4.
    if (const std::size_t rest = bytes.size() % kFoodRecordSize)
        check.problems.push_back("record " + std::to_string(records.size() + 1) + ": the last " +
                                 std::to_string(rest) + " bytes are a partial record, which the program ignores");
    return check;
}
