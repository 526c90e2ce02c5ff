// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_file.h"

#include "files/file_replacement.h"
#include "model/food_table.h"
#include "text/latin1_spelling.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool PlausibleValues(const NutrientValues& v)
{
    for (float amount : {v.carbohydrate, v.protein, v.fat})
        if (!std::isfinite(amount) || amount < 0.0f)
            return false;
    // Far above 100 g in 100 g (and an absurd quantity) is no food, whatever rounding
    // or odd figure a real table may hold.
    const double total = static_cast<double>(v.carbohydrate) + v.protein + v.fat;
    return std::isfinite(v.quantity) && v.quantity > 0.0f && v.quantity <= 1e6f &&
           total <= 2.0 * static_cast<double>(v.quantity);
}

// Reads until bytes holds size bytes or the file ends (it may have shrunk since its
// length was taken); false on a read error, with errno set and what was read kept.
bool ReadUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t size)
{
    std::size_t got = bytes.size();
    bytes.resize(size);
    bool ok = true;
    while (got < size)
    {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return ok;
}

bool Fail(FileFailure* failure, FileFailureKind kind, int error, const wxString& path)
{
    if (failure)
        *failure = FileFailure{kind, error, path};
    return false;
}

// A file opened for reading, closed when it goes.
class ReadingFile
{
public:
    ReadingFile() = default;
    ~ReadingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

    // A directory opens for reading on this system but holds no records: it fails
    // here, as EISDIR.
    bool Open(const wxString& path, FileFailure* failure);
    // Appends to bytes from where the file stands, until bytes holds limit bytes or
    // the file ends.
    bool Read(std::vector<std::uint8_t>& bytes, std::size_t limit, FileFailure* failure);
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
    struct stat m_status = {};
    wxString m_path;
};

} // namespace

std::array<std::uint8_t, kFoodNameSize> EncodeName(const wxString& name)
{
    std::array<std::uint8_t, kFoodNameSize> field;
    field.fill(' ');
    // One character at a time: a whole-string conversion gives nothing at all as soon
    // as one character has no Latin-1 byte. Such characters are spelt first (œ as oe).
    const bool latin1 = std::all_of(name.begin(), name.end(),
                                    [](wxUniChar c) { return c.GetValue() <= 0xFF; });
    const wxString spelt = latin1 ? wxString() : SpellInLatin1(name);
    const wxString& stored = latin1 ? name : spelt;
    std::size_t i = 0;
    for (wxString::const_iterator it = stored.begin(); it != stored.end() && i < kFoodNameSize;
         ++it, ++i)
        field[i] = static_cast<std::uint8_t>((*it).GetValue());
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

std::size_t NameLength(const std::uint8_t* field)
{
    std::size_t length = kFoodNameSize;
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return length;
}

NameField DistinctNameField(const NameField& base, unsigned k)
{
    const std::string suffix = "~" + std::to_string(k);
    NameField field;
    field.fill(' ');
    const std::size_t kept = std::min(NameLength(base.data()), kFoodNameSize - std::min(suffix.size(), kFoodNameSize));
    std::copy(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(kept), field.begin());
    std::copy(suffix.begin(), suffix.begin() + static_cast<std::ptrdiff_t>(std::min(suffix.size(), kFoodNameSize)),
              field.begin() + static_cast<std::ptrdiff_t>(kept));
    return field;
}

DistinctStoredNames::DistinctStoredNames(std::function<bool(const NameField&)> taken) : m_taken(std::move(taken)) {}

NameField DistinctStoredNames::For(const NameField& base)
{
    for (unsigned k = 2;; ++k)
    {
        const NameField field = DistinctNameField(base, k);
        const std::size_t digits = std::to_string(k).size();
        const std::string kept(field.begin(),
                               field.begin() + static_cast<std::ptrdiff_t>(NameLength(field.data()) - digits));
        unsigned& next = m_next.try_emplace(kept, k).first->second;
        if (next > k)
        {
            k = next - 1; // those below are taken or given
            continue;
        }
        next = k + 1;
        if (!m_taken(field) && m_given.insert(field).second)
            return field;
    }
}

bool FoodFileKeepsName(const wxString& name)
{
    return DecodeName(EncodeName(name).data()) == name;
}

wxString FoodStoredAlike(const FoodTable& catalogue, const wxString& name, const wxString& except)
{
    const auto stored = EncodeName(name);
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
        if (it.Name() != name && it.Name() != except && EncodeName(it.Name()) == stored)
            return it.Name();
    return wxString();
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

namespace
{
// The name of a record in UTF-8, trimmed as DecodeName trims it (the blanks the
// toolkit trims are ASCII's), written into out.
std::string_view DecodeNameUtf8(const std::uint8_t* field, char (&out)[2 * kFoodNameSize])
{
    std::size_t length = 0;
    while (length < kFoodNameSize && field[length] != 0)
        ++length;
    while (length > 0 && (field[length - 1] == ' ' || (field[length - 1] >= '\t' && field[length - 1] <= '\r')))
        --length;
    char* end = out;
    for (std::size_t i = 0; i < length; ++i)
        end = PutUtf8(end, field[i]); // Latin-1 is the first 256 code points
    return std::string_view(out, static_cast<std::size_t>(end - out));
}

template <typename DecodeValuesOf>
void DecodeRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table, DecodeValuesOf values)
{
    // A trailing partial record is dropped rather than completed with stale bytes.
    const std::size_t count = bytes.size() / kFoodRecordSize;
    FoodTable::Filler filler(table);
    filler.Reserve(count, count * kFoodNameSize); // most names are Latin-1 letters, padded
    char name[2 * kFoodNameSize];
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint8_t* record = bytes.data() + i * kFoodRecordSize;
        filler.Add(DecodeNameUtf8(record, name), values(record));
    }
}
} // namespace

void DecodeCurrentRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table)
{
    DecodeRecords(bytes, table, DecodeValues);
}

void DecodeLegacyRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table)
{
    DecodeRecords(bytes, table, DecodeLegacyValues);
}

bool ReadingFile::Open(const wxString& path, FileFailure* failure)
{
    m_path = path;
    m_fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0)
        return Fail(failure, FileFailureKind::Read, errno, path);
    if (::fstat(m_fd, &m_status) != 0)
        return Fail(failure, FileFailureKind::Read, errno, path);
    if (S_ISDIR(m_status.st_mode))
        return Fail(failure, FileFailureKind::Read, EISDIR, path);
    return true;
}

bool ReadingFile::Read(std::vector<std::uint8_t>& bytes, std::size_t limit, FileFailure* failure)
{
    if (m_status.st_size <= 0)
        return true; // empty, or a special file that tells no length
    // One read for any ordinary file; the buffer only grows in steps for a file
    // that claims more than it can hold, such as some special files.
    const std::size_t expected = std::min(static_cast<std::size_t>(m_status.st_size), limit);
    // An ordinary file tells its length truly: its buffer is made that size at once,
    // where growing it would copy the bytes read so far and keep up to twice the file.
    if (S_ISREG(m_status.st_mode))
        bytes.reserve(expected);
    while (bytes.size() < expected)
    {
        const std::size_t step = std::max(kFirstReadSize, bytes.size());
        const std::size_t wanted = std::min(expected, bytes.size() + step);
        if (!ReadUpTo(m_fd, bytes, wanted))
            return Fail(failure, FileFailureKind::Read, errno, m_path);
        if (bytes.size() < wanted)
            break; // the file shrank
    }
    return true;
}

bool ReadFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes, FileFailure* failure)
{
    bytes.clear();
    ReadingFile file;
    return file.Open(path, failure) && file.Read(bytes, SIZE_MAX, failure);
}

bool ReadFoodFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes, FileFailure& failure,
                       FileStamp* stamp)
{
    bytes.clear();
    ReadingFile file;
    if (!file.Open(path, &failure))
        return false;
    if (stamp)
        *stamp = StampOfOpenFile(file.Fd()).value_or(FileStamp());
    // The first records alone decide whether the file is read at all.
    if (!file.Read(bytes, kJudgedRecords * kFoodRecordSize, &failure))
        return false;
    if (!LooksLikeFoodFile(bytes.data(), bytes.size()))
        return Fail(&failure, FileFailureKind::NotFoodFile, 0, path);
    return file.Read(bytes, SIZE_MAX, &failure);
}

bool PlausibleRecord(const std::uint8_t* record, bool legacy)
{
    if (legacy)
        return PlausibleValues(DecodeLegacyValues(record));
    const NutrientValues v = DecodeValues(record);
    return v.group >= 0 && v.group <= 255 && PlausibleValues(v);
}

bool LooksLikeFoodFile(const std::uint8_t* bytes, std::size_t size)
{
    const std::size_t records = std::min(size / kFoodRecordSize, kJudgedRecords);
    std::size_t current = 0, legacy = 0;
    for (std::size_t i = 0; i < records; ++i)
    {
        const std::uint8_t* record = bytes + i * kFoodRecordSize;
        current += PlausibleRecord(record, false) ? 1 : 0;
        legacy += PlausibleRecord(record, true) ? 1 : 0;
    }
    return 2 * std::max(current, legacy) >= records;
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
    if (!LooksLikeFoodFile(bytes.data(), bytes.size()))
        return FoodFileLayout::NotFoodFile;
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

std::optional<FoodFileLayout> ReadFoodFile(const wxString& path, FoodTable& table,
                                           FoodFileReading& reading)
{
    reading = FoodFileReading();
    std::vector<std::uint8_t> bytes;
    FileFailure failure;
    if (!ReadFoodFileBytes(path, bytes, failure, &reading.stamp))
    {
        reading.failure = failure;
        if (failure.kind == FileFailureKind::NotFoodFile)
            return FoodFileLayout::NotFoodFile;
        return std::nullopt;
    }
    reading.partialBytes = bytes.size() % kFoodRecordSize;
    return DecodeFoodFile(bytes, table);
}

std::optional<FoodFileLayout> ReadFoodFile(const wxString& path, FoodTable& table)
{
    FoodFileReading reading;
    return ReadFoodFile(path, table, reading);
}

wxString WithFoodFileExtension(const wxString& path)
{
    return WithDefaultExtension(path, ".sapd");
}

wxString WithDefaultExtension(const wxString& path, const wxString& extension)
{
    const size_t slash = path.rfind('/');
    const wxString name = slash == wxString::npos ? path : path.substr(slash + 1);
    // A leading dot makes a hidden name, not an extension.
    if (name.empty() || name.find('.', 1) != wxString::npos)
        return path;
    return path + extension;
}

bool FoodFileMissing(const wxString& path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) != 0 && errno == ENOENT;
}

bool WriteFoodFile(const wxString& path, const FoodTable& table, FoodFileWriting& writing,
                   const wxString& leftOut)
{
    writing = FoodFileWriting();
    std::vector<FoodRecordBytes> records;
    records.reserve(table.Size()); // the name fields below stay in place
    // Two names the file would store alike (cut to 20 characters, spelt in Latin-1)
    // would come back as one food: the later is written under a name of its own,
    // chosen once every stored name is known so that it takes no other food's.
    std::unordered_set<std::string_view> stored;
    stored.reserve(table.Size());
    const auto view = [](const std::uint8_t* f) {
        return std::string_view(reinterpret_cast<const char*>(f), kFoodNameSize);
    };
    std::vector<std::pair<std::size_t, wxString>> alike; // record, name in the catalogue
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const wxString name = it.Name();
        if (!leftOut.empty() && name == leftOut)
            continue;
        records.emplace_back();
        EncodeRecord(EncodeName(name).data(), it.Values(), records.back().data());
        if (!stored.insert(view(records.back().data())).second)
            alike.emplace_back(records.size() - 1, name);
    }
    DistinctStoredNames distinct([&](const NameField& field) { return stored.count(view(field.data())) != 0; });
    for (const auto& [record, name] : alike)
    {
        NameField field;
        std::copy(records[record].begin(), records[record].begin() + kFoodNameSize, field.begin());
        field = distinct.For(field);
        std::copy(field.begin(), field.end(), records[record].begin());
        writing.renamed.push_back({name, DecodeName(field.data())});
    }
    FileFailure failure;
    if (!WriteFoodRecords(path, records, &failure, &writing.stamp))
    {
        writing.failure = failure;
        return false;
    }
    return true;
}

bool WriteFoodRecords(const wxString& path, const std::vector<FoodRecordBytes>& records,
                      FileFailure* failure, FileStamp* stamp)
{
    static_assert(sizeof(FoodRecordBytes) == kFoodRecordSize, "records follow one another");
    return ReplaceFileContent(path, records.data(), records.size() * kFoodRecordSize, failure, stamp);
}

bool WriteFoodFile(const wxString& path, const FoodTable& table)
{
    FoodFileWriting writing;
    return WriteFoodFile(path, table, writing);
}
