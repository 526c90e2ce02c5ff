// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_file.h"

#include "files/file_replacement.h"
#include "model/food_table.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace
{
// Offsets inside a current-layout record.
constexpr std::size_t kGroupOffset = 20;
constexpr std::size_t kCarbohydrateOffset = 24;
constexpr std::size_t kProteinOffset = 28;
constexpr std::size_t kFatOffset = 32;
constexpr std::size_t kQuantityOffset = 36;

// Offsets inside an older-layout record: the floats first, the group byte last.
constexpr std::size_t kLegacyCarbohydrateOffset = 20;
constexpr std::size_t kLegacyProteinOffset = 24;
constexpr std::size_t kLegacyFatOffset = 28;
constexpr std::size_t kLegacyQuantityOffset = 32;
constexpr std::size_t kLegacyGroupOffset = 36;

constexpr float kCatalogueQuantity = 100.0f;
constexpr std::size_t kFirstReadSize = std::size_t(16) << 20;

void PutUint32(std::uint8_t* out, std::uint32_t v)
{
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v >> 16);
    out[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t GetUint32(const std::uint8_t* in)
{
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

void PutFloat(std::uint8_t* out, float v)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof v, "IEEE single precision expected");
    std::memcpy(&bits, &v, sizeof bits);
    PutUint32(out, bits);
}

float GetFloat(const std::uint8_t* in)
{
    const std::uint32_t bits = GetUint32(in);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

NutrientValues DecodeValues(const std::uint8_t* record)
{
    NutrientValues v;
    v.group = static_cast<std::int32_t>(GetUint32(record + kGroupOffset));
    v.carbohydrate = GetFloat(record + kCarbohydrateOffset);
    v.protein = GetFloat(record + kProteinOffset);
    v.fat = GetFloat(record + kFatOffset);
    v.quantity = GetFloat(record + kQuantityOffset);
    return v;
}

NutrientValues DecodeLegacyValues(const std::uint8_t* record)
{
    NutrientValues v;
    v.carbohydrate = GetFloat(record + kLegacyCarbohydrateOffset);
    v.protein = GetFloat(record + kLegacyProteinOffset);
    v.fat = GetFloat(record + kLegacyFatOffset);
    v.quantity = GetFloat(record + kLegacyQuantityOffset);
    v.group = record[kLegacyGroupOffset]; // unsigned byte, the next three are unused
    return v;
}

// Native (file system) form of a path for the POSIX calls.
std::string NativePath(const wxString& path)
{
    const wxCharBuffer buffer = path.fn_str();
    return std::string(buffer.data(), buffer.length());
}

} // namespace

std::array<std::uint8_t, kFoodNameSize> EncodeName(const wxString& name)
{
    std::array<std::uint8_t, kFoodNameSize> field;
    field.fill(' ');
    std::size_t i = 0;
    for (wxString::const_iterator it = name.begin(); it != name.end() && i < kFoodNameSize;
         ++it, ++i)
    {
        // One character at a time: a whole-string conversion gives nothing at all
        // as soon as one character has no Latin-1 byte.
        const wxUint32 code = static_cast<wxUint32>((*it).GetValue());
        field[i] = code <= 0xFF ? static_cast<std::uint8_t>(code) : '?';
    }
    return field;
}

wxString DecodeName(const std::uint8_t* field)
{
    wchar_t chars[kFoodNameSize];
    std::size_t length = 0;
    while (length < kFoodNameSize && field[length] != 0)
    {
        chars[length] = static_cast<wchar_t>(field[length]); // Latin-1 is the first 256 code points
        ++length;
    }
    wxString name(chars, length);
    name.Trim(true /* from the right */);
    return name;
}

FoodRecordBytes EncodeRecord(const wxString& name, const NutrientValues& values)
{
    FoodRecordBytes record;
    EncodeRecord(EncodeName(name).data(), values, record.data());
    return record;
}

void EncodeRecord(const std::uint8_t* nameField, const NutrientValues& values, std::uint8_t* out)
{
    std::memcpy(out, nameField, kFoodNameSize);
    PutUint32(out + kGroupOffset, static_cast<std::uint32_t>(values.group));
    PutFloat(out + kCarbohydrateOffset, values.carbohydrate);
    PutFloat(out + kProteinOffset, values.protein);
    PutFloat(out + kFatOffset, values.fat);
    PutFloat(out + kQuantityOffset, values.quantity);
}

FoodEntry DecodeRecord(const std::uint8_t* record)
{
    return FoodEntry(DecodeName(record), DecodeValues(record));
}

FoodEntry DecodeLegacyRecord(const std::uint8_t* record)
{
    return FoodEntry(DecodeName(record), DecodeLegacyValues(record));
}

void DecodeCurrentRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table)
{
    // A trailing partial record is dropped rather than completed with stale bytes.
    const std::size_t whole = bytes.size() / kFoodRecordSize * kFoodRecordSize;
    for (std::size_t offset = 0; offset < whole; offset += kFoodRecordSize)
    {
        const std::uint8_t* record = bytes.data() + offset;
        table.Insert(DecodeName(record), DecodeValues(record));
    }
}

void DecodeLegacyRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table)
{
    const std::size_t whole = bytes.size() / kFoodRecordSize * kFoodRecordSize;
    for (std::size_t offset = 0; offset < whole; offset += kFoodRecordSize)
    {
        const std::uint8_t* record = bytes.data() + offset;
        table.Insert(DecodeName(record), DecodeLegacyValues(record));
    }
}

bool ReadFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    wxFile file;
    if (!file.Open(path, wxFile::read)) // the toolkit logs the failure
        return false;
    return ReadOpenFileBytes(file, path, bytes);
}

bool ReadOpenFileBytes(wxFile& file, const wxString& name, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // A directory opens for reading on this system but holds no records.
    struct stat st;
    if (::fstat(file.fd(), &st) == 0 && S_ISDIR(st.st_mode))
    {
        // Told in the toolkit's own words, as a file that is missing is.
        wxLogSysError(EISDIR, _("can't open file '%s'"), name);
        return false;
    }
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return true; // empty, or a length error the toolkit has logged
    // One read for any ordinary file; the buffer only grows in steps for a file
    // that claims more than it can hold, such as some special files.
    const std::size_t expected = static_cast<std::size_t>(length);
    bytes.resize(std::min(expected, kFirstReadSize));
    std::size_t got = 0;
    while (got < expected)
    {
        if (got == bytes.size())
            bytes.resize(std::min(expected, bytes.size() * 2));
        const ssize_t n = file.Read(bytes.data() + got, bytes.size() - got);
        if (n == wxInvalidOffset || n == 0) // read error (logged), or the file shrank
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

FoodFileLayout DetectLayout(const FoodTable& readInCurrentLayout)
{
    if (readInCurrentLayout.Empty())
        return FoodFileLayout::Empty;
    // Every food the program writes holds 100 g; an older record has its group
    // byte where the quantity is now.
    const float quantity = readInCurrentLayout.begin().Values().quantity;
    return quantity == kCatalogueQuantity ? FoodFileLayout::Current : FoodFileLayout::Legacy;
}

FoodFileLayout DecodeFoodFile(const std::vector<std::uint8_t>& bytes, FoodTable& table)
{
    table.Clear();
    DecodeCurrentRecords(bytes, table);
    const FoodFileLayout layout = DetectLayout(table);
    if (layout == FoodFileLayout::Legacy)
    {
        table.Clear();
        DecodeLegacyRecords(bytes, table);
    }
    return layout;
}

std::optional<FoodFileLayout> ReadFoodFile(const wxString& path, FoodTable& table)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return std::nullopt;
    return DecodeFoodFile(bytes, table);
}

bool FoodFileMissing(const wxString& path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) != 0 && errno == ENOENT;
}

bool WriteFoodFile(const wxString& path, const FoodTable& table)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(table.Size() * kFoodRecordSize);
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const FoodRecordBytes record = EncodeRecord(it.Name(), it.Values());
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return ReplaceFileContent(path, bytes.data(), bytes.size());
}
