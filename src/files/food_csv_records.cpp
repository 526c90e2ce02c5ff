// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_csv_records.h"

#include "text/latin1_spelling.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <cstring>

namespace
{
// The catalogue's order of two names' fields: by character code, a name before its
// longer forms (what wxString's comparison gives for the stored names).
int NameOrder(const std::uint8_t* a, const std::uint8_t* b)
{
    // Only the length both names share is compared, so a longer name that starts with the shorter
    // one ties there and the lengths decide: "Egg" comes before "Eggs".
    const std::size_t lengthA = NameLength(a);
    const std::size_t lengthB = NameLength(b);
    const int order = std::memcmp(a, b, std::min(lengthA, lengthB));
    return order != 0 ? order : (lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0);
}

// Equal names fall back on the order of their lines, because std::sort isn't stable and
// TellEqualNames takes the first of a run as the one that stays.
bool NameLess(const PlacedFood& a, const PlacedFood& b)
{
    const int order = NameOrder(a.record.data(), b.record.data());
    return order != 0 ? order < 0 : a.order < b.order;
}

// Eight or four bytes read as one number whose order is their byte order.
template <typename Word>
Word BigEndian(const std::uint8_t* bytes)
{
    Word word;
    // Copied rather than read through a cast pointer, as a record's bytes need not be aligned for
    // Word. On a little-endian machine the first byte would weigh least, so the swap makes it
    // weigh most, as memcmp has it.
    std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (sizeof word == 8)
        word = __builtin_bswap64(word);
    else
        word = __builtin_bswap32(word);
#endif
    return word;
}

// The same order, faster, wherever no name holds a character below the blank: the
// blanks that pad the shorter of two names then sort it first, as its end does.
bool PaddedNameLess(const PlacedFood& a, const PlacedFood& b)
{
    // The 20 bytes are read as 8 + 8 + 4; another name size would leave bytes out of the
    // comparison or take in bytes that follow the name.
    static_assert(kFoodNameSize == 20, "two words and a half");
    const std::uint8_t* x = a.record.data();
    const std::uint8_t* y = b.record.data();
    const std::uint64_t x0 = BigEndian<std::uint64_t>(x), y0 = BigEndian<std::uint64_t>(y);
    if (x0 != y0)
        return x0 < y0;
    const std::uint64_t x1 = BigEndian<std::uint64_t>(x + 8), y1 = BigEndian<std::uint64_t>(y + 8);
    if (x1 != y1)
        return x1 < y1;
    const std::uint32_t x2 = BigEndian<std::uint32_t>(x + 16), y2 = BigEndian<std::uint32_t>(y + 16);
    return x2 != y2 ? x2 < y2 : a.order < b.order;
}
} // namespace

// False sends Importer::Row to the slower wxString path, and name may then be partly filled. The
// count of characters goes on past the field's end, which is how the caller knows that a name was
// cut.
bool SpellNameField(std::string_view utf8, SpeltName& name)
{
    if (utf8.empty() || FirstNonUtf8Byte(utf8) != std::string_view::npos)
        return false;
    name.field.fill(' ');
    name.characters = 0;
    name.latin1 = true;
    std::size_t length = 0;
    // What doesn't fit is dropped byte by byte, so a spelling can be cut in the middle: after 19
    // characters, one spelt with two letters leaves only its first.
    const auto put = [&name, &length](std::uint8_t c) {
        if (length < kFoodNameSize)
            name.field[length++] = c;
    };
    const auto* in = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* const end = in + utf8.size();
    while (in != end)
    {
        const char32_t code = TakeUtf8(in);
        if (code == 0)
            return false;
        ++name.characters;
        if (code <= 0xFF)
            put(static_cast<std::uint8_t>(code));
        else
        {
            name.latin1 = false;
            for (const char c : Latin1SpellingOf(static_cast<wxUint32>(code)))
                put(static_cast<std::uint8_t>(c));
        }
    }
    // The last byte kept is tested, not the last of the input: a name of 25 characters whose 20th
    // is a blank is refused here, while one ending in é (0xE9) passes. StoredAsItIs has the same
    // limits, and the two must agree.
    const std::uint8_t last = name.field[length - 1];
    return last > ' ' && (last < 0x80 || last > 0xA0);
}

std::string NameFieldUtf8(const std::uint8_t* field)
{
    const std::size_t length = NameLength(field);
    if (std::any_of(field, field + length, [](std::uint8_t c) { return c < ' '; }))
        return DecodeName(field).utf8_string(); // what the toolkit trims, it alone knows
    return Latin1ToUtf8(field, length);
}

bool StoredAsItIs(const wxString& name)
{
    bool plain = name.length() <= kFoodNameSize && !name.empty();
    for (wxString::const_iterator it = name.begin(); plain && it != name.end(); ++it)
    {
        const wxUint32 code = static_cast<wxUint32>((*it).GetValue());
        plain = code > 0 && code <= 0xFF;
    }
    // Last() needs a name that isn't empty, which plain has established by now; otherwise the 0
    // stands in and the result is false.
    const wxUint32 last = plain ? static_cast<wxUint32>(name.Last().GetValue()) : 0;
    return plain && last > ' ' && (last < 0x80 || last > 0xA0);
}

wxString StoredName(const wxString& name)
{
    // Encoding and decoding again gives the name as a reader of the file will see it, so Row can
    // compare it with the original to tell whether it changed.
    const auto field = EncodeName(name);
    return DecodeName(field.data());
}

namespace
{
using NameOrderLess = bool (*)(const PlacedFood&, const PlacedFood&);

NameOrderLess CatalogueOrder(const std::vector<PlacedFood>& foods)
{
    // One order is picked for the whole vector, as a sort can't mix the two. With "A" and "A\tB",
    // the padded comparison sets the blank (0x20) against the tab (0x09) and puts "A" last, where
    // NameOrder puts it first.
    const bool control = std::any_of(foods.begin(), foods.end(), [](const PlacedFood& food) {
        return std::any_of(food.record.begin(), food.record.begin() + kFoodNameSize,
                           [](std::uint8_t c) { return c < ' '; });
    });
    return control ? NameLess : PaddedNameLess;
}
} // namespace

void SortInCatalogueOrder(std::vector<PlacedFood>& foods)
{
    std::sort(foods.begin(), foods.end(), CatalogueOrder(foods));
}

// The foods before first must already be in order; those from first on may come in any order.
void MergeInCatalogueOrder(std::vector<PlacedFood>& foods, std::size_t first)
{
    const NameOrderLess less = CatalogueOrder(foods);
    const auto middle = foods.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(middle, foods.end(), less);
    std::inplace_merge(foods.begin(), middle, foods.end(), less);
}

bool SameName(const FoodRecordBytes& a, const FoodRecordBytes& b)
{
    return std::memcmp(a.data(), b.data(), kFoodNameSize) == 0;
}

// The foods must be in catalogue order, or the binary search can miss a name; MakeNamesDistinct
// therefore renames nothing until every new name is chosen.
bool HasName(const std::vector<PlacedFood>& sorted, const NameField& name)
{
    // NameLess's order is the order of either sort.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), name, [](const PlacedFood& food, const NameField& n) {
        return NameOrder(food.record.data(), n.data()) < 0;
    });
    return at != sorted.end() && std::memcmp(at->record.data(), name.data(), kFoodNameSize) == 0;
}
