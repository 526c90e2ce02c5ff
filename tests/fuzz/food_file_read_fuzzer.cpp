// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a food file, through the program's own loader: ReadFoodFile opens
// it by name, reads it whole, and gives exactly what the in-memory decoder gives.
#include "files/food_file.h"
#include "model/food_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct InputFile
{
    int input = -1;      // a memory file: the input written without touching a disk
    wxString inputPath;  // the same file by name, as the loader opens it

    InputFile()
    {
        input = ::memfd_create("food-file-input", MFD_CLOEXEC);
        Check(input >= 0);
        inputPath = wxString::Format("/proc/self/fd/%d", input);
    }
    ~InputFile() { ::close(input); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static InputFile files;
    Check(::ftruncate(files.input, 0) == 0);
    Check(::pwrite(files.input, data, size, 0) == static_cast<ssize_t>(size));

    FoodTable table;
    table.Insert("stale", NutrientValues{}); // the loader must clear what was there
    FoodFileReading reading;
    const std::optional<FoodFileLayout> layout = ReadFoodFile(files.inputPath, table, reading);
    Check(layout.has_value());
    if (*layout == FoodFileLayout::NotFoodFile)
    {
        Check(reading.failure && reading.failure->kind == FileFailureKind::NotFoodFile);
        // Refused before anything is read into the table.
        Check(!LooksLikeFoodFile(data, std::min(size, kJudgedRecords * kFoodRecordSize)));
        Check(table.Size() == 1 && table.Contains("stale"));
        return 0;
    }

    // What is no whole record at the end is counted, never read as a food.
    Check(!reading.failure && reading.partialBytes == size % kFoodRecordSize);
    // The loader reads exactly what the in-memory decoder makes of the same bytes.
    FoodTable decoded;
    Check(DecodeFoodFile(std::vector<std::uint8_t>(data, data + size), decoded) == *layout);
    Check(decoded.Size() == table.Size());
    for (auto a = table.begin(), b = decoded.begin(); a != table.end(); ++a, ++b)
    {
        Check(a.Name() == b.Name());
        Check(a.Values() == b.Values());
    }
    return 0;
}
