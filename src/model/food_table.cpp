// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_table.h"

#include "text/text_encoding.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

// The counter is shared by all tables and atomic, so tables filled on different threads still get
// different stamps.
std::uint64_t FoodTable::NewStamp()
{
    // Tables are also filled on the reading thread of the start-up.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The stamp is not copied: its member initializer gives the copy one of its own, as no two tables
// may share one.
FoodTable::FoodTable(const FoodTable& other)
    : m_records(other.m_records), m_names(other.m_names), m_unusedNameBytes(other.m_unusedNameBytes)
{
}

FoodTable::FoodTable(FoodTable&& other) noexcept
    : m_records(std::move(other.m_records)), m_names(std::move(other.m_names)),
      m_unusedNameBytes(other.m_unusedNameBytes)
{
    // The source is left a valid empty table, and its new stamp tells whoever followed its names
    // that they are gone.
    other.m_records.clear();
    other.m_names.clear();
    other.m_unusedNameBytes = 0;
    other.m_namesStamp = NewStamp();
}

FoodTable& FoodTable::operator=(const FoodTable& other)
{
    if (this != &other)
    {
        m_records = other.m_records;
        m_names = other.m_names;
        m_unusedNameBytes = other.m_unusedNameBytes;
    }
    // Renewed even on self-assignment, which costs a rebuild at worst.
    m_namesStamp = NewStamp();
    return *this;
}

FoodTable& FoodTable::operator=(FoodTable&& other) noexcept
{
    if (this != &other)
    {
        m_records = std::move(other.m_records);
        m_names = std::move(other.m_names);
        m_unusedNameBytes = other.m_unusedNameBytes;
        other.m_records.clear();
        other.m_names.clear();
        other.m_unusedNameBytes = 0;
        other.m_namesStamp = NewStamp();
    }
    m_namesStamp = NewStamp();
    return *this;
}

void FoodTable::AppendNameAt(std::size_t index, wxString& text) const
{
    // The names are well-formed UTF-8, written here: decoded without the checks and
    // the two passes of a general conversion. A name has no more characters than bytes.
    const std::string_view name = NameUtf8At(index);
    // Names of up to 64 bytes, which cannot decode to more than 64 characters, need no allocation;
    // longer ones use a string sized by their bytes.
    wchar_t shortName[64];
    std::wstring longName;
    wchar_t* out = shortName;
    if (name.size() > std::size(shortName))
    {
        longName.resize(name.size());
        out = longName.data();
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto* end = in + name.size();
    std::size_t length = 0;
    while (in < end)
        out[length++] = static_cast<wchar_t>(TakeUtf8(in));
    text.append(out, length);
}

wxString FoodTable::NameAt(std::size_t index) const
{
    wxString text;
    AppendNameAt(index, text);
    return text;
}

std::size_t FoodTable::LowerBound(std::string_view name) const
{
    // Records before low are known to sort before name, those from high on not to. The loop ends
    // where the two meet, which is also the place to insert an absent name; past the last record,
    // that is Size().
    std::size_t low = 0;
    std::size_t high = m_records.size();
    while (low < high)
    {
        const std::size_t middle = low + (high - low) / 2;
        if (NameUtf8At(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::size_t FoodTable::IndexOf(const wxString& name) const
{
    const std::string utf8 = Utf8Of(name);
    const std::size_t at = LowerBound(utf8);
    // Size() stands for "not found", and the callers test for it.
    return at < m_records.size() && NameUtf8At(at) == utf8 ? at : m_records.size();
}

const NutrientValues* FoodTable::Find(const wxString& name) const
{
    const std::size_t at = IndexOf(name);
    return at == m_records.size() ? nullptr : &m_records[at].values;
}

NutrientValues* FoodTable::Find(const wxString& name)
{
    const std::size_t at = IndexOf(name);
    return at == m_records.size() ? nullptr : &m_records[at].values;
}

// The bytes go to the end of the buffer whatever the record's place in the order; only the records
// are kept sorted.
void FoodTable::AppendName(Record& record, std::string_view name)
{
    record.nameStart = static_cast<std::uint32_t>(m_names.size());
    record.nameLength = static_cast<std::uint32_t>(name.size());
    m_names.append(name);
}

void FoodTable::AddAt(std::size_t index, std::string_view name, const NutrientValues& values)
{
    Record record{0, 0, values};
    AppendName(record, name);
    // Moves the records after index, so pointers to values taken earlier no longer hold.
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(index), record);
    m_namesStamp = NewStamp();
}

bool FoodTable::InsertUtf8(std::string_view name, const NutrientValues& values)
{
    // Food files and tables come in name order: a name after the last one is then
    // added with one comparison instead of a search.
    if (m_records.empty() || NameUtf8At(m_records.size() - 1) < name)
    {
        AddAt(m_records.size(), name, values);
        return true;
    }
    // Also reached when name equals the last one, since the shortcut above wants it strictly
    // greater; the duplicate is then found and refused.
    const std::size_t at = LowerBound(name);
    if (at < m_records.size() && NameUtf8At(at) == name)
        return false;
    AddAt(at, name, values);
    return true;
}

bool FoodTable::Insert(const wxString& name, const NutrientValues& values)
{
    return InsertUtf8(Utf8Of(name), values);
}

NutrientValues& FoodTable::AccessOrCreate(const wxString& name)
{
    const std::string utf8 = Utf8Of(name);
    const std::size_t at = LowerBound(utf8);
    if (at == m_records.size() || NameUtf8At(at) != utf8)
        AddAt(at, utf8, NutrientValues());
    // Looked up by index after the insertion, which may have moved the array.
    return m_records[at].values;
}

std::size_t FoodTable::Erase(const wxString& name)
{
    const std::size_t at = IndexOf(name);
    if (at == m_records.size())
        return 0;
    // Read before the record goes, as its length is lost with it.
    m_unusedNameBytes += m_records[at].nameLength;
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(at));
    m_namesStamp = NewStamp();
    // Names erased leave their bytes behind until they make half the buffer.
    if (m_unusedNameBytes > 4096 && m_unusedNameBytes > m_names.size() / 2)
    {
        std::string names;
        names.reserve(m_names.size() - m_unusedNameBytes);
        // Copies the names still in use in record order. Each old name is viewed before its start
        // is rewritten, and m_names stays untouched until the loop is done. A 10000-byte buffer is
        // compacted once more than 5000 bytes are unused.
        for (Record& record : m_records)
        {
            const std::string_view old(m_names.data() + record.nameStart, record.nameLength);
            record.nameStart = static_cast<std::uint32_t>(names.size());
            names.append(old);
        }
        m_names = std::move(names);
        m_unusedNameBytes = 0;
    }
    return 1;
}

void FoodTable::Clear()
{
    m_records.clear();
    m_names.clear();
    m_unusedNameBytes = 0;
    m_namesStamp = NewStamp();
}

FoodEntry FoodTable::First() const
{
    if (m_records.empty())
        return FoodEntry();
    return *begin();
}

FoodTable::const_iterator FoodTable::LastStartingWith(const wxString& prefix) const
{
    // In byte order the UTF-8 names that begin with the prefix's bytes lie together,
    // and a name begins with the prefix's characters exactly when it begins with
    // those bytes.
    const std::string text = Utf8Of(prefix);
    // Finds the first name whose opening bytes sort after the prefix. With "apple", "apricot",
    // "banana" and the prefix "ap", low ends at 2, so record 1, "apricot", is the answer.
    std::size_t low = 0;
    std::size_t high = m_records.size();
    while (low < high)
    {
        const std::size_t middle = low + (high - low) / 2;
        if (NameUtf8At(middle).substr(0, text.size()) <= text)
            low = middle + 1;
        else
            high = middle;
    }
    // The record before low is the only candidate: it either begins with the prefix or no name
    // does.
    if (low == 0 || NameUtf8At(low - 1).substr(0, text.size()) != text)
        return end();
    return Nth(low - 1);
}

std::size_t FoodTable::MemoryUse() const
{
    return m_records.capacity() * sizeof(Record) + m_names.capacity();
}

// The records already in the table are sorted, so they all count as ordered.
FoodTable::Filler::Filler(FoodTable& table) : m_table(&table), m_ordered(table.m_records.size())
{
}

void FoodTable::Filler::Reserve(std::size_t foods, std::size_t nameBytes)
{
    // Both counts come on top of what the table already holds.
    m_table->m_records.reserve(m_table->m_records.size() + foods);
    m_table->m_names.reserve(m_table->m_names.size() + nameBytes);
}

void FoodTable::Filler::Add(std::string_view utf8Name, const NutrientValues& values)
{
    FoodTable& table = *m_table;
    std::vector<Record>& records = table.m_records;
    // True until a name arrives out of order; from then on m_ordered stays behind the record
    // count. Adding b, c, a, d to an empty table leaves it at 2.
    const bool inOrder = m_ordered == records.size();
    bool after = true;
    if (inOrder && !records.empty())
    {
        const std::string_view last = table.NameUtf8At(records.size() - 1);
        // Only a repeat of the last name is caught here; other duplicates are appended and dropped
        // by Finish.
        if (last == utf8Name)
            return; // the same name twice in a row: the first stays
        after = last < utf8Name;
    }
    Record record{0, 0, values};
    table.AppendName(record, utf8Name);
    records.push_back(record);
    if (inOrder && after)
        m_ordered = records.size(); // otherwise the records from m_ordered on await the sort
    table.m_namesStamp = NewStamp();
}

void FoodTable::Filler::Finish()
{
    FoodTable& table = *m_table;
    std::vector<Record>& records = table.m_records;
    // What was reserved and not taken goes back: a large table is kept for long.
    if (table.m_names.capacity() - table.m_names.size() > table.m_names.size() / 8 + 4096)
        table.m_names.shrink_to_fit();
    if (records.capacity() - records.size() > records.size() / 8 + 256)
        records.shrink_to_fit();
    // Everything came in order, so no sort is needed. This also makes a second call harmless, such
    // as the destructor's after an explicit Finish.
    if (m_ordered >= records.size())
    {
        m_ordered = records.size();
        return;
    }
    // Stable: of equal names the one added first, or already there, comes first and stays.
    const auto less = [&table](const Record& a, const Record& b) {
        return std::string_view(table.m_names.data() + a.nameStart, a.nameLength) <
               std::string_view(table.m_names.data() + b.nameStart, b.nameLength);
    };
    // Sorting moves the records only; the names stay where they are in the buffer, and each record
    // still points at its own.
    std::stable_sort(records.begin(), records.end(), less);
    const auto same = [&table](const Record& a, const Record& b) {
        return std::string_view(table.m_names.data() + a.nameStart, a.nameLength) ==
               std::string_view(table.m_names.data() + b.nameStart, b.nameLength);
    };
    // Equal names are neighbours after the sort, so one pass keeps the first of each run.
    const auto last = std::unique(records.begin(), records.end(), same);
    for (auto it = last; it != records.end(); ++it)
        table.m_unusedNameBytes += it->nameLength;
    records.erase(last, records.end());
    table.m_namesStamp = NewStamp();
    // Marks the whole table as ordered, so the filler can go on adding.
    m_ordered = records.size();
}

FoodTable& Catalogue()
{
    static FoodTable table; // created on first use, released at exit
    return table;
}

bool& CatalogueHasUnsavedChanges()
{
    // Starts false: a catalogue nobody has touched has nothing to save.
    static bool changed = false;
    return changed;
}
