// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/food_table.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// What a search found: the best names, best first, and how many names match in all.
struct FoodSearchResult
{
    std::vector<wxString> best;
    std::size_t matching = 0;
};

/// Finds the foods of a table by the words of their names. A typed text matches a name
/// when each of its words begins a word of the name, in any order, case, accents,
/// ligatures and the punctuation between words ignored (FoldText): "dal" finds "Lentil
/// dal", "oeuf" finds "OEuf, dur", "milk, whole, cow" finds "Milk, whole, Cow".
///
/// Ranking: the names equal to the text, then the names that begin with it, both in
/// the table's order; then the other matching names, the shorter first and, among
/// names as long, in the table's order.
///
/// The names are folded once, when the search follows a table; each search then reads
/// them in one pass, skipping on a few bits each name that lacks a word beginning as the
/// typed words do.
class FoodSearch
{
public:
    /// Brings the search to the names of table; rebuilt only when they changed since it
    /// last followed a table (FoodTable::NamesStamp).
    void Follow(const FoodTable& table);

    /// The names the typed text matches, ranked, at most limit of them. An empty text,
    /// or one of punctuation only, matches nothing. Answers for the table last followed,
    /// which must still be there, unchanged.
    FoodSearchResult Find(const wxString& typed, std::size_t limit) const;

    /// The names equal to typed when case, accents, ligatures and punctuation are
    /// ignored, in the table's order.
    std::vector<wxString> NamesEqualTo(const wxString& typed) const;

    std::size_t Size() const { return m_beginnings.size(); }
    /// The bytes the search keeps, besides the table it follows.
    std::size_t MemoryUse() const;

private:
    std::uint64_t m_stamp = 0;
    /// Every name folded, one after the other; name i is [m_starts[i], m_starts[i + 1]).
    std::string m_folded;
    std::vector<std::uint32_t> m_starts;
    /// For each name, a bit for each letter or digit that begins one of its words and a
    /// bit (hashed) for each pair of characters that does.
    std::vector<std::uint64_t> m_beginnings;
    const FoodTable* m_table = nullptr; // name i is its food i
};

/// The search over the catalogue, brought to its names as they are now.
const FoodSearch& CatalogueSearch();
