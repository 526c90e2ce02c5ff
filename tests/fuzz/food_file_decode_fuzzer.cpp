// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a food file's content, decoded in memory: no crash, no undefined
// behaviour, and what is read survives being written and read again unchanged.
#include "files/food_file.h"
#include "model/food_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort(); // libFuzzer keeps the input that got here
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    FoodTable table;
    const FoodFileLayout layout = DecodeFoodFile(bytes, table);

    // Whole records only, one food at most per record, none when there is no record
    // or the bytes are no food file.
    Check(table.Size() <= size / kFoodRecordSize);
    Check((layout == FoodFileLayout::Empty || layout == FoodFileLayout::NotFoodFile) ==
          table.Empty());
    Check((layout == FoodFileLayout::NotFoodFile) == !LooksLikeFoodFile(data, size));
    Check((size < kFoodRecordSize) == (layout == FoodFileLayout::Empty));

    // Each food written back as a current record reads back as the same name and
    // the same bits: names are trimmed and cut once and for all by the reader.
    std::vector<std::uint8_t> written;
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const FoodRecordBytes record = EncodeRecord(it.Name(), it.Values());
        written.insert(written.end(), record.begin(), record.end());
    }
    FoodTable again;
    DecodeCurrentRecords(written, again);
    Check(again.Size() == table.Size());
    for (auto a = table.begin(), b = again.begin(); a != table.end(); ++a, ++b)
    {
        Check(a.Name() == b.Name());
        Check(a.Values() == b.Values());
    }
    return 0;
}
