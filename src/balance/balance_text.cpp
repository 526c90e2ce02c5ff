// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_text.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <cstdint>
#include <vector>
#include <utility>

namespace
{
// The first characters of a word, as the column headers show it.
wxString Cut(const wxString& text, size_t count)
{
    return text.Left(count);
}
} // namespace

wxString BalanceHeader(bool showsCatalogue, const wxString& fileName)
{
    return showsCatalogue ? T("Fichier d'aliment : ") + fileName
                          : T(L"\u00C9tat du menu en cours");
}

wxString BalanceListing(const FoodTable& table, std::int32_t group, const wxString& header)
{
    wxString text;
    text << header << '\n'
         << T("nom") << '\t' << Cut(T("Glucides"), 3) << '\t' << Cut(T("Protides"), 3) << '\t'
         << Cut(T("Lipides"), 3) << '\t' << T(L"Qt\u00E9") << '\n';

    // About 40 characters a line; one allocation up front keeps long catalogues quick.
    text.reserve(text.length() + 48 * table.Size() + 256);
    for (auto it = table.begin(); it != table.end(); ++it)
        if (IsListedFood(it.Values(), group))
            AppendListingLine(text, table, it.Index(), it.Values());
    return text;
}

void AppendListingLine(wxString& text, const FoodTable& table, std::size_t index,
                       const NutrientValues& values)
{
    table.Nth(index).AppendName(text);
    text << '\t';
    AppendValue(text, "%4.1f", values.carbohydrate);
    text << '\t';
    AppendValue(text, "%4.1f", values.protein);
    text << '\t';
    AppendValue(text, "%4.1f", values.fat);
    text << '\t';
    AppendValue(text, "%4.1f", values.quantity);
    text << '\n';
}

wxString BalanceText(const FoodTable& table, std::int32_t group, const wxString& header)
{
    return BalanceListing(table, group, header) + GroupBalanceText(table, group);
}

wxString GroupBalanceTitle(std::int32_t group)
{
    GroupNameMap names = GroupNames();
    return T("Bilan repas") + " " + T("pour le groupe ") + GroupName(names, group);
}

wxString GroupBalanceText(const FoodTable& table, std::int32_t group)
{
    const FoodEntry t = GroupSum(table, group);
    wxString text;
    text << '\n' << GroupBalanceTitle(group) << '\n';

    text << T("masse") << '\t';
    AppendValue(text, "%4.1f", t.GetCarbohydrate());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetProtein());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetFat());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetQuantity());
    text << " gr\n";

    text << T("Pourcentage de ") << '\n' << T(PercentageBasis()) << '\t';
    AppendValue(text, "%3.1f", CarbohydrateShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", ProteinShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", FatShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", Energy(t));
    text << ' ' << EnergyUnit() << '\n';
    return text;
}

wxString TotalsLabelText(const FoodEntry& totals)
{
    wxString text;
    AppendValue(text, "%04.1f", totals.GetCarbohydrate());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetProtein());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetFat());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetQuantity());
    text << " gr";
    return text;
}

wxString PercentagesLabelText(const FoodEntry& totals)
{
    wxString text;
    AppendValue(text, "%03.1f", CarbohydrateShare(totals));
    text << '\t';
    AppendValue(text, "%03.1f", ProteinShare(totals));
    text << '\t';
    AppendValue(text, "%03.1f", FatShare(totals));
    text << '\t';
    AppendValue(text, "%04.1f", Energy(totals));
    text << ' ' << EnergyUnit();
    return text;
}

namespace
{
// Widths of the fields of a balance text. Thousands of lines hold a handful of shapes
// of number ("00.0", " 0.0", "000.0"): digits have one width in the fonts of a
// desktop, so a number is measured by its shape, once. Words are measured as they are.
class FieldWidths
{
public:
    explicit FieldWidths(const TextWidth& width) : m_width(width) {}

    int operator()(const wxString& field) { return Measure(field.begin(), field.end()); }

    // The field text[first, last), without a copy of its own: a large catalogue's
    // listing has hundreds of thousands of them. Numbers are as wide as their shape
    // (digits, point, sign and blanks in their places) with every digit a 0: a listing
    // holds few shapes, told apart by a number made of the field's characters.
    int Measure(wxString::const_iterator first, wxString::const_iterator last)
    {
        std::uint64_t shape = 1;
        bool number = true;
        for (wxString::const_iterator c = first; c != last && number; ++c)
        {
            const wchar_t code = static_cast<wchar_t>((*c).GetValue());
            const int kind = code >= '0' && code <= '9' ? 0 : code == '.' ? 1 : code == '-' ? 2 : code == ' ' ? 3 : -1;
            number = kind >= 0 && shape < (std::uint64_t(1) << 60);
            shape = shape << 2 | static_cast<std::uint64_t>(kind < 0 ? 0 : kind);
        }
        if (number)
        {
            for (const auto& [known, width] : m_shapes)
                if (known == shape)
                    return width;
        }
        m_key.clear();
        for (wxString::const_iterator c = first; c != last; ++c)
            m_key.push_back(static_cast<wchar_t>((*c).GetValue()));
        if (number)
        {
            std::replace_if(
                m_key.begin(), m_key.end(), [](wchar_t code) { return code >= '0' && code <= '9'; },
                L'0');
            m_shapes.emplace_back(shape, m_width(wxString(m_key)));
            return m_shapes.back().second;
        }
        auto found = m_measured.find(m_key);
        if (found == m_measured.end())
            found = m_measured.emplace(m_key, m_width(wxString(m_key))).first;
        return found->second;
    }

private:
    const TextWidth& m_width;
    std::wstring m_key;
    std::map<std::wstring, int> m_measured;
    std::vector<std::pair<std::uint64_t, int>> m_shapes; // of numbers
};

// Calls take(column, width) for each entry of the first four columns that a tab
// follows, over the lines of text[from, to). The first column (the names) only when
// asked: measuring every name of a catalogue would cost more than the rest of the
// listing.
template <typename Take>
void ForEachEntry(const wxString& text, size_t from, size_t to, bool firstColumn,
                  FieldWidths& widthOf, Take take)
{
    size_t lineStart = from;
    while (lineStart < to)
    {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == wxString::npos || lineEnd > to)
            lineEnd = to;
        size_t fieldStart = lineStart;
        for (size_t column = 0; column < 4; ++column)
        {
            const size_t fieldEnd = text.find('\t', fieldStart);
            if (fieldEnd == wxString::npos || fieldEnd >= lineEnd)
                break; // the line's last field: nothing to align after it
            if (column > 0 || firstColumn)
                take(column, widthOf.Measure(text.begin() + static_cast<std::ptrdiff_t>(fieldStart),
                                             text.begin() + static_cast<std::ptrdiff_t>(fieldEnd)));
            fieldStart = fieldEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
}

// The widest entry of each of those columns.
std::array<int, 4> WidestColumns(const wxString& text, size_t from, size_t to, bool firstColumn,
                                 FieldWidths& widthOf)
{
    std::array<int, 4> widest = {0, 0, 0, 0};
    ForEachEntry(text, from, to, firstColumn, widthOf,
                 [&widest](size_t column, int w) { widest[column] = std::max(widest[column], w); });
    return widest;
}

std::vector<int> StopsFrom(int first, const std::array<int, 4>& widest, int blank)
{
    std::vector<int> stops = {first};
    for (size_t column = 1; column < widest.size(); ++column)
        stops.push_back(stops.back() + widest[column] + blank);
    return stops;
}
} // namespace

namespace
{
BalanceTabStops StopsOfColumns(const std::array<int, 4>& listing, const std::array<int, 4>& block,
                               int charWidth, FieldWidths& widthOf, int blank)
{
    // The block may widen the listing's columns as far as foods' values of up to three
    // digits would (totals of a meal, percentages); beyond that it stands apart rather
    // than push the foods' columns out of the window.
    const int usual = widthOf("000.0");
    std::array<int, 4> shared = listing;
    bool blockFits = true;
    for (size_t column = 1; column < shared.size(); ++column)
    {
        blockFits = blockFits && block[column] <= std::max(listing[column], usual);
        shared[column] = std::max(listing[column], block[column]);
    }
    const int names = kBalanceNameCharacters * charWidth;
    BalanceTabStops stops;
    if (blockFits)
    {
        stops.listing = StopsFrom(names, shared, blank);
        stops.block = stops.listing;
    }
    else
    {
        stops.listing = StopsFrom(names, listing, blank);
        stops.block = StopsFrom(block[0] + blank, block, blank);
    }
    return stops;
}
} // namespace

BalanceTabStops ComputeBalanceTabStops(const wxString& text, size_t blockStart, int charWidth,
                                       const TextWidth& width)
{
    FieldWidths widthOf(width);
    blockStart = std::min(blockStart, text.length());
    const std::array<int, 4> listing = WidestColumns(text, 0, blockStart, false, widthOf);
    const std::array<int, 4> block =
        WidestColumns(text, blockStart, text.length(), true, widthOf);
    return StopsOfColumns(listing, block, charWidth, widthOf, width(" "));
}

void CountColumnWidths(ColumnWidthCounts& counts, const wxString& text, size_t from, size_t to,
                       const TextWidth& width, int sign)
{
    FieldWidths widthOf(width);
    ForEachEntry(text, from, std::min(to, text.length()), false, widthOf, [&counts, sign](size_t column, int w) {
        std::map<int, std::size_t>& count = counts[column];
        if (sign > 0)
            ++count[w];
        else if (const auto found = count.find(w); found != count.end() && --found->second == 0)
            count.erase(found);
    });
}

BalanceTabStops BalanceTabStopsFor(const ColumnWidthCounts& counts, const wxString& block,
                                   int charWidth, const TextWidth& width)
{
    FieldWidths widthOf(width);
    std::array<int, 4> listing = {0, 0, 0, 0};
    for (size_t column = 0; column < listing.size(); ++column)
        if (!counts[column].empty())
            listing[column] = counts[column].rbegin()->first;
    const std::array<int, 4> blockWidest = WidestColumns(block, 0, block.length(), true, widthOf);
    return StopsOfColumns(listing, blockWidest, charWidth, widthOf, width(" "));
}

wxString AlignedHeaderLine(const wxString& header, const std::vector<int>& stops,
                           int available, const TextWidth& width)
{
    wxString line;
    size_t word = 0;
    const size_t length = header.length();
    for (size_t start = header.find_first_not_of(' '); start < length && start != wxString::npos;
         ++word)
    {
        size_t end = header.find(' ', start);
        if (end == wxString::npos)
            end = length;
        if (word > 0)
        {
            const int stop = word - 1 < stops.size() ? stops[word - 1] : 0;
            line += ' ';
            const int reached = width(line);
            if (reached < stop)
            {
                // Most of the way in one step, the last blanks one at a time.
                const int blank = std::max(1, width(" "));
                line.append(static_cast<size_t>((stop - reached) / blank), ' ');
                while (width(line) < stop)
                    line += ' ';
            }
        }
        line += header.substr(start, end - start);
        start = header.find_first_not_of(' ', end);
    }

    // Too wide: the names' column has room to spare on a header line, so the words
    // after the first move left together, a blank at a time, down to one blank.
    const size_t firstEnd = line.find(' ');
    if (available > 0 && firstEnd != wxString::npos)
    {
        while (width(line) > available && line.length() > firstEnd + 1 &&
               line[firstEnd + 1] == ' ')
            line.erase(firstEnd, 1);
    }
    return line;
}

std::vector<ShownLine> ShownLines(const wxString& text, std::size_t from, std::size_t to)
{
    std::vector<ShownLine> lines;
    to = std::min(to, text.length());
    // FNV-1a over the characters' codes.
    constexpr std::uint64_t kOffset = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    ShownLine line{kOffset, 0};
    if (from >= to)
        return lines;
    const wxString::const_iterator end = text.begin() + static_cast<std::ptrdiff_t>(to);
    for (wxString::const_iterator c = text.begin() + static_cast<std::ptrdiff_t>(from); c != end;
         ++c)
    {
        const wxUniChar::value_type code = (*c).GetValue();
        line.hash = (line.hash ^ static_cast<std::uint64_t>(code)) * kPrime;
        ++line.length;
        if (code == '\n')
        {
            lines.push_back(line);
            line = ShownLine{kOffset, 0};
        }
    }
    if (line.length > 0)
        lines.push_back(line);
    return lines;
}

LineChange ChangedLines(const std::vector<ShownLine>& before, const std::vector<ShownLine>& after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return LineChange{head, before.size() - head - tail, after.size() - head - tail};
}

wxString PercentBasisLabelText()
{
    return T("Pourcentage de ") + T(PercentageBasis());
}
