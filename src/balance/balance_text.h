// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/nutrient_values.h"
#include "model/value_text.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class FoodEntry;
class FoodTable;

/// The listing's first line: the food file's name for the catalogue, the meal's
/// state for the meal.
wxString BalanceHeader(bool showsCatalogue, const wxString& fileName);

/// The listing in the current language: the header, the column names, then one
/// tab-separated line per listed food (names whole).
wxString BalanceListing(const FoodTable& table, std::int32_t group, const wxString& header);
/// The listing's line of the food at index of table, with values (those it has, or
/// had), its '\n' included, appended to text.
void AppendListingLine(wxString& text, const FoodTable& table, std::size_t index,
                       const NutrientValues& values);

/// The whole balance text: the listing, then the group block.
wxString BalanceText(const FoodTable& table, std::int32_t group, const wxString& header);

/// The group block alone, from its leading empty line on: title, totals after the
/// word for mass, then the percentages and the energy on the line after
/// "Pourcentage de ".
wxString GroupBalanceText(const FoodTable& table, std::int32_t group);

/// The block's title: "Bilan repas pour le groupe <name>" in the current language.
wxString GroupBalanceTitle(std::int32_t group);

/// The totals label under the text: the four totals with two integer digits at least,
/// tab-separated, then " gr".
wxString TotalsLabelText(const FoodEntry& totals);

/// The percentages label: the three shares, tab-separated, then a tab, the energy
/// and its unit.
wxString PercentagesLabelText(const FoodEntry& totals);

/// "Pourcentage de " and the percentage basis, both in the current language.
wxString PercentBasisLabelText();

/// The width of a text in the pixels of the font it is shown in.
using TextWidth = std::function<int(const wxString&)>;

/// The listing's column width for names: 20 characters of charWidth pixels.
constexpr int kBalanceNameCharacters = 20;

/// Tab stops of the balance text, in pixels from the start of a line.
struct BalanceTabStops
{
    std::vector<int> listing; // the column names' line and the foods' lines
    std::vector<int> block;   // the group block's lines
};

/// Where the balance text's tab stops go so that its columns stay aligned. text is
/// the whole text as the window shows it (BalanceText), its group block from
/// blockStart on; width measures in the font it is shown in. The names get the width
/// of kBalanceNameCharacters characters (charWidth pixels each), and each of the next
/// three columns the width of its widest entry plus a blank (the last column needs no
/// stop after it). The block's lines share those stops, a total under each column,
/// as long as its entries are no wider than the column's or than a value of three
/// digits ("000.0"); otherwise (the totals of a large catalogue) the block gets stops
/// of its own, after its words for mass and basis rather than 20 characters, and the
/// foods' columns stay as narrow as their values.
BalanceTabStops ComputeBalanceTabStops(const wxString& text, size_t blockStart, int charWidth,
                                       const TextWidth& width);

/// For each of the listing's columns that a tab follows (the names' left out), how
/// many of its entries have each width: what its tab stops depend on, kept up to date
/// a line at a time.
using ColumnWidthCounts = std::array<std::map<int, std::size_t>, 4>;
/// Counts (sign +1) or takes back (sign -1) the entries of the lines of text[from, to).
void CountColumnWidths(ColumnWidthCounts& counts, const wxString& text, size_t from, size_t to,
                       const TextWidth& width, int sign);
/// ComputeBalanceTabStops for a text whose listing's entries counts holds and whose
/// group block is block.
BalanceTabStops BalanceTabStopsFor(const ColumnWidthCounts& counts, const wxString& block,
                                   int charWidth, const TextWidth& width);

/// The words of a header line ("Nom   Glucide ...") spaced with blanks so that each
/// word after the first starts at its tab stop (the second word at the first stop),
/// or a blank after the word before it where that one reaches past the stop. A line
/// wider than available pixels (when available > 0) has the words after the first
/// moved left, into the names' column, until it fits or they are a blank apart.
/// width measures in the font the line is shown in.
wxString AlignedHeaderLine(const wxString& header, const std::vector<int>& stops,
                           int available, const TextWidth& width);

/// One line of a text shown before (its '\n' included), told from another by its
/// length and a hash of its characters: a refresh compares the lines it would show
/// with those it showed, without keeping the old text.
struct ShownLine
{
    std::uint64_t hash = 0;
    std::size_t length = 0;
    bool operator==(const ShownLine& other) const
    {
        return hash == other.hash && length == other.length;
    }
    bool operator!=(const ShownLine& other) const { return !(*this == other); }
};

/// The lines of text[from, to), the last one without a '\n' if the text ends so.
std::vector<ShownLine> ShownLines(const wxString& text, std::size_t from, std::size_t to);

/// The lines to replace to turn before into after: the run that follows the lines
/// both begin with and precedes the lines both end with. Nothing to replace when
/// removed and inserted are both 0.
struct LineChange
{
    std::size_t first = 0;    // index of the first line replaced, in both
    std::size_t removed = 0;  // lines of before replaced
    std::size_t inserted = 0; // lines of after put in their place
};
LineChange ChangedLines(const std::vector<ShownLine>& before,
                        const std::vector<ShownLine>& after);

