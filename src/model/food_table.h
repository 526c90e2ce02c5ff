// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_entry.h"
#include "model/nutrient_values.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

/// Foods by name, in character code order (no locale collation, case-sensitive, so
/// "Pomme" < "pomme" and "zeste" < "épinards"); iteration yields FoodEntry values in
/// that order. A million foods take about 45 bytes each: the records lie in one sorted
/// array and their names, in UTF-8 (whose byte order is the code point order), in one
/// buffer. Pointers to values and iterators hold until a name is added or removed.
class FoodTable
{
    struct Record
    {
        std::uint32_t nameStart;
        std::uint32_t nameLength;
        NutrientValues values;
    };

public:
    class const_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = FoodEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = FoodEntry;

        const_iterator() = default;
        const_iterator(const FoodTable* table, std::size_t index) : m_table(table), m_index(index) {}
        FoodEntry operator*() const { return FoodEntry(Name(), Values()); }
        wxString Name() const { return m_table->NameAt(m_index); }
        std::string_view NameUtf8() const { return m_table->NameUtf8At(m_index); }
        /// Name() appended to text, with no string of its own on the way.
        void AppendName(wxString& text) const { m_table->AppendNameAt(m_index, text); }
        const NutrientValues& Values() const { return m_table->m_records[m_index].values; }
        std::size_t Index() const { return m_index; }
        const_iterator& operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { auto old = *this; ++m_index; return old; }
        const_iterator& operator--() { --m_index; return *this; }
        bool operator==(const const_iterator& o) const { return m_index == o.m_index && m_table == o.m_table; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        const FoodTable* m_table = nullptr;
        std::size_t m_index = 0;
    };

    /// Adds many foods in any order at the cost of one sort, where Insert would move
    /// the foods after each name added out of order. When the filler is done (Finish or
    /// its end), the table holds its foods in order; of a name added twice, or already
    /// in the table, the first stays, as with Insert. The table must not be read or
    /// changed otherwise meanwhile.
    class Filler
    {
    public:
        explicit Filler(FoodTable& table);
        ~Filler() { Finish(); }
        Filler(const Filler&) = delete;
        Filler& operator=(const Filler&) = delete;
        void Reserve(std::size_t foods, std::size_t nameBytes);
        void Add(std::string_view utf8Name, const NutrientValues& values);
        void Finish();

    private:
        FoodTable* m_table;
        std::size_t m_ordered; // the records before the first one added out of order
    };

    FoodTable() = default;
    FoodTable(const FoodTable& other);
    FoodTable(FoodTable&& other) noexcept;
    FoodTable& operator=(const FoodTable& other);
    FoodTable& operator=(FoodTable&& other) noexcept;

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_records.size()); }
    /// The food at index in the order, index < Size().
    const_iterator Nth(std::size_t index) const { return const_iterator(this, index); }

    /// The values stored under exactly this name, or nullptr.
    const NutrientValues* Find(const wxString& name) const;
    NutrientValues* Find(const wxString& name);
    bool Contains(const wxString& name) const { return Find(name) != nullptr; }

    /// Adds the entry if the name is absent; an existing entry keeps its values.
    /// Returns true when the entry was added.
    bool Insert(const wxString& name, const NutrientValues& values);
    bool Insert(const FoodEntry& entry) { return Insert(entry.GetName(), entry.GetValues()); }
    bool InsertUtf8(std::string_view name, const NutrientValues& values);

    /// The values under name, inserting default values (group 7, zeros) first if absent.
    NutrientValues& AccessOrCreate(const wxString& name);

    /// Removes the entry if present; returns how many entries were removed (0 or 1).
    std::size_t Erase(const wxString& name);
    void Clear();

    std::size_t Size() const { return m_records.size(); }
    bool Empty() const { return m_records.empty(); }

    /// The entry with the smallest name; the default entry when the table is empty.
    FoodEntry First() const;

    /// The last name, in key order, that begins with prefix (compared character
    /// for character, case-sensitively), found with one ordered search; end() when
    /// no name does.
    const_iterator LastStartingWith(const wxString& prefix) const;

    /// Changes whenever a name is added or removed, or the table is replaced; no two
    /// tables ever have the same. What was worked out from the names of a table (and
    /// the iterators kept) still holds while its stamp is the same.
    std::uint64_t NamesStamp() const { return m_namesStamp; }

    /// The bytes the table keeps.
    std::size_t MemoryUse() const;

private:
    static std::uint64_t NewStamp();
    wxString NameAt(std::size_t index) const;
    void AppendNameAt(std::size_t index, wxString& text) const;
    std::string_view NameUtf8At(std::size_t index) const
    {
        const Record& r = m_records[index];
        return std::string_view(m_names.data() + r.nameStart, r.nameLength);
    }
    /// The first record whose name is not before name.
    std::size_t LowerBound(std::string_view name) const;
    std::size_t IndexOf(const wxString& name) const;
    void AddAt(std::size_t index, std::string_view name, const NutrientValues& values);
    void AppendName(Record& record, std::string_view name);

    std::vector<Record> m_records;
    std::string m_names;
    std::size_t m_unusedNameBytes = 0; // of names erased, until the buffer is compacted
    std::uint64_t m_namesStamp = NewStamp();
};

/// The process-wide catalogue of available foods and the meal being composed.
FoodTable& Catalogue();
/// Whether the catalogue holds changes its food file does not: set by every change the
/// food editor makes and by the conversion of an older-layout file, cleared when the
/// catalogue is read from or written to a food file. The balance food a reading adds is
/// no change of the user's.
bool& CatalogueHasUnsavedChanges();
/// The meal being composed (defined with the rest of composition, composition.h).
FoodTable& Meal();
