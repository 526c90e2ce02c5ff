// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/food_search.h"

#include "text/text_fold.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// Bits 0-25: a word begins with that letter; 26-35: with that digit; 36: with anything
// else. Bits 37-63: a word begins with a pair of characters of that hash.
constexpr int kPairBits = 27;
// 64 - 27 = 37: the pair bits start right after bit 36, so they cannot overlap the bits of the
// initials.
constexpr int kFirstPairBit = 64 - kPairBits;

// Each byte gives exactly one bit: 'c' sets bit 2, '3' sets bit 29, and bytes outside a-z and 0-9
// share bit 36.
std::uint64_t InitialBit(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return std::uint64_t{1} << (c - 'a');
    if (c >= '0' && c <= '9')
        return std::uint64_t{1} << (26 + c - '0');
    return std::uint64_t{1} << 36;
}

std::uint64_t PairBit(unsigned char a, unsigned char b)
{
    // Two pairs may share a bit; that only lets a name through to the full comparison in Find and
    // cannot lose a match. "da" gives (100 * 31 + 97) % 27 = 11, so bit 48.
    const unsigned hash = (a * 31u + b) % kPairBits;
    return std::uint64_t{1} << (kFirstPairBit + hash);
}

// The bits of one word (folded, not empty): what a name must hold for the word to
// begin one of its words.
std::uint64_t WordBeginning(std::string_view word)
{
    const auto first = static_cast<unsigned char>(word[0]);
    std::uint64_t bits = InitialBit(first);
    // A one-character word asks for no pair, so a typed "d" still lets through the names with a
    // word in "da" or "de".
    if (word.size() > 1)
        bits |= PairBit(first, static_cast<unsigned char>(word[1]));
    return bits;
}

// The words of a folded text (one blank between two words, none around), as a range.
class Words
{
public:
    explicit Words(std::string_view folded) : m_folded(folded) {}

    class iterator
    {
    public:
        iterator(std::string_view folded, std::size_t start) : m_folded(folded), m_start(start)
        {
            Find();
        }
        std::string_view operator*() const { return m_folded.substr(m_start, m_end - m_start); }
        iterator& operator++()
        {
            // After the last word this lands one past the end of the text; Find pulls it back to
            // the size, which is where end() stands.
            m_start = m_end + 1;
            Find();
            return *this;
        }
        // Starts alone are compared, so both iterators must come from the same text.
        bool operator!=(const iterator& o) const { return m_start != o.m_start; }

    private:
        void Find()
        {
            if (m_start >= m_folded.size())
            {
                m_start = m_end = m_folded.size();
                return;
            }
            m_end = m_folded.find(' ', m_start);
            if (m_end == std::string_view::npos)
                m_end = m_folded.size();
        }

        std::string_view m_folded;
        std::size_t m_start;
        std::size_t m_end = 0;
    };

    iterator begin() const { return iterator(m_folded, 0); }
    iterator end() const { return iterator(m_folded, m_folded.size()); }

private:
    std::string_view m_folded;
};

// Whether word begins one of the words of name (both folded).
bool BeginsAWord(std::string_view name, std::string_view word)
{
    const std::size_t size = word.size();
    // at is always the start of a word, and the condition keeps memcmp inside the name. For "dal"
    // in "lentil dal", "len" fails at 0, the blank is at 6, and the comparison at 7 succeeds; "al"
    // would not be found.
    for (std::size_t at = 0; at + size <= name.size();)
    {
        if (std::memcmp(name.data() + at, word.data(), size) == 0)
            return true;
        const std::size_t blank = name.find(' ', at);
        if (blank == std::string_view::npos)
            return false;
        at = blank + 1;
    }
    return false;
}

// How a matching name ranks: smaller is better.
struct Rank
{
    int tier; // 0 equal to the text, 1 begins with it, 2 the others
    std::uint32_t length; // for the others only: the shorter first
    std::uint32_t index;  // the table's order

    // Less means better, so the front of a standard heap of ranks is the worst one kept.
    bool operator<(const Rank& o) const
    {
        if (tier != o.tier)
            return tier < o.tier;
        if (length != o.length)
            return length < o.length;
        return index < o.index;
    }
};
} // namespace

void FoodSearch::Follow(const FoodTable& table)
{
    // Stamps handed out by FoodTable start at 1 and m_stamp at 0, so the first call always builds.
    if (table.NamesStamp() == m_stamp)
        return;
    m_stamp = table.NamesStamp();
    m_table = &table;
    m_folded.clear();
    m_starts.clear();
    m_beginnings.clear();
    m_starts.reserve(table.Size() + 1);
    m_beginnings.reserve(table.Size());
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const std::size_t start = m_folded.size();
        FoldUtf8(it.NameUtf8(), m_folded);
        m_starts.push_back(static_cast<std::uint32_t>(start));
        std::uint64_t beginnings = 0;
        // Viewed only after the name was appended, since appending may move the buffer.
        const std::string_view name = std::string_view(m_folded).substr(start);
        for (std::string_view word : Words(name))
            beginnings |= WordBeginning(word);
        m_beginnings.push_back(beginnings);
    }
    // One start more than there are names, so that the last name also ends at m_starts[i + 1].
    m_starts.push_back(static_cast<std::uint32_t>(m_folded.size()));
    m_folded.shrink_to_fit();
}

FoodSearchResult FoodSearch::Find(const wxString& typed, std::size_t limit) const
{
    FoodSearchResult result;
    const std::string text = FoldText(typed);
    if (text.empty())
        return result;
    std::vector<std::string_view> words;
    for (std::string_view word : Words(text))
        words.push_back(word);
    std::uint64_t wanted = 0;
    for (std::string_view word : words)
        wanted |= WordBeginning(word);

    // The best so far, worst on top once there are limit of them.
    std::vector<Rank> best;
    best.reserve(limit + 1);
    const char* const folded = m_folded.data();
    const std::size_t count = m_beginnings.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A cheap first sieve: a name lacking a wanted bit cannot match, while one that has them
        // all may still fail the comparison of words below.
        if ((m_beginnings[i] & wanted) != wanted)
            continue;
        const std::string_view name(folded + m_starts[i], m_starts[i + 1] - m_starts[i]);
        bool matches = true;
        for (std::string_view word : words)
            if (!BeginsAWord(name, word))
            {
                matches = false;
                break;
            }
        if (!matches)
            continue;
        // Counted before the limit applies, so matching can exceed the number of names returned.
        ++result.matching;
        Rank rank{2, static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(i)};
        // For "milk", the folded name "milk" is tier 0, "milk whole" tier 1 and "skim milk" tier 2
        // with length 9. The first two tiers get length 0 so that only the table's order separates
        // their names.
        if (name.size() >= text.size() && std::memcmp(name.data(), text.data(), text.size()) == 0)
        {
            rank.tier = name.size() == text.size() ? 0 : 1;
            rank.length = 0;
        }
        if (best.size() < limit)
        {
            // Below the limit every match is kept; afterwards a match enters only by replacing the
            // worst. A limit of 0 keeps none and must not read the front of an empty heap.
            best.push_back(rank);
            std::push_heap(best.begin(), best.end());
        }
        else if (limit > 0 && rank < best.front())
        {
            std::pop_heap(best.begin(), best.end());
            best.back() = rank;
            std::push_heap(best.begin(), best.end());
        }
    }
    // Sorts in ascending order, which puts the best rank first.
    std::sort_heap(best.begin(), best.end());
    result.best.reserve(best.size());
    // The original spelling is fetched by index for the kept names only, which holds as long as
    // the table has not changed since Follow.
    for (const Rank& rank : best)
        result.best.push_back(m_table->Nth(rank.index).Name());
    return result;
}

std::vector<wxString> FoodSearch::NamesEqualTo(const wxString& typed) const
{
    std::vector<wxString> names;
    const std::string text = FoldText(typed);
    if (text.empty())
        return names;
    // Lengths are compared before bytes. Several foods can fold to the same text, so the scan goes
    // on after a hit.
    for (std::size_t i = 0; i < Size(); ++i)
        if (m_starts[i + 1] - m_starts[i] == text.size() &&
            std::memcmp(m_folded.data() + m_starts[i], text.data(), text.size()) == 0)
            names.push_back(m_table->Nth(i).Name());
    return names;
}

std::size_t FoodSearch::MemoryUse() const
{
    return m_folded.capacity() + m_starts.capacity() * sizeof(m_starts[0]) +
           m_beginnings.capacity() * sizeof(m_beginnings[0]);
}

const FoodSearch& CatalogueSearch()
{
    static FoodSearch search; // created on first use, released at exit
    // Costs one stamp comparison when the names are unchanged. The object is shared, so a later
    // call may rebuild what a reference returned earlier reads.
    search.Follow(Catalogue());
    return search;
}
