// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/latin1_spelling.h"

#include <algorithm>
#include <iterator>

namespace
{
struct Spelling
{
    wxUint32 code;
    const char* plain;
};

// Sorted by code, for a binary search.
const Spelling kSpellings[] = {
    {0x0152, "OE"},  {0x0153, "oe"},  {0x0160, "S"},   {0x0161, "s"},   {0x0178, "Y"},
    {0x017D, "Z"},   {0x017E, "z"},   {0x0192, "f"},   {0x02BC, "'"},   {0x02C6, "^"},
    {0x02DC, "~"},   {0x2002, " "},   {0x2003, " "},   {0x2004, " "},   {0x2005, " "},
    {0x2006, " "},   {0x2007, " "},   {0x2008, " "},   {0x2009, " "},   {0x200A, " "},
    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},
    {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2022, "*"},
    {0x2024, "."},   {0x2026, "..."}, {0x202F, " "},   {0x2030, "o/oo"}, {0x2032, "'"},
    {0x2033, "\""},  {0x2039, "<"},   {0x203A, ">"},   {0x2044, "/"},   {0x205F, " "},
    {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2212, "-"},   {0x2215, "/"},   {0xFB00, "ff"},
    {0xFB01, "fi"},  {0xFB02, "fl"},  {0xFB03, "ffi"}, {0xFB04, "ffl"},
};

// Latin Extended-A (U+0100 to U+017F), two characters a code: the letter without its
// diacritic, the second blank when one letter will do; "??" where the table above or
// nothing at all applies.
const char kExtendedA[] =
    "A a A a A a C c C c C c C c D d D d E e E e E e E e E e G g G g "
    "G g G g H h H h I i I i I i I i I i IJijJ j K k k L l L l L l L "
    "l L l N n N n N n 'nNGngO o O o O o ????R r R r R r S s S s S s "
    "????T t T t T t U u U u U u U u U u U u W w Y y ??Z z Z z ????s ";

// The extra one is the string's terminating null. A lost or added character would shift the pairs
// after it and give wrong letters.
static_assert(sizeof kExtendedA == 2 * 0x80 + 1, "two characters for each code of the block");

// The search compares a table entry with a bare code, so the two parameters differ in type and
// their order matters.
bool SpellingLess(const Spelling& s, wxUint32 code)
{
    return s.code < code;
}
} // namespace

// Looks in the sorted table first, then in the block of pairs, and falls back to a question mark.
// The view returned points at string constants, so it stays valid after the call.
std::string_view Latin1SpellingOf(wxUint32 code)
{
    const Spelling* found = std::lower_bound(std::begin(kSpellings), std::end(kSpellings), code, SpellingLess);
    // The search stops at the first entry not below code, which may be a larger one or the end, so
    // the end is ruled out before the entry is read.
    if (found != std::end(kSpellings) && found->code == code)
        return found->plain;
    if (code >= 0x0100 && code <= 0x017F)
    {
        // U+0132 is 50 past the start, so its pair is at offset 100, "IJ", returned whole; U+0141
        // is at offset 130, "L ", returned without its blank.
        const char* pair = kExtendedA + 2 * (code - 0x0100);
        if (pair[0] != '?')
            return std::string_view(pair, pair[1] == ' ' ? 1 : 2);
    }
    return "?";
}

wxString SpellInLatin1(const wxString& text)
{
    wxString spelt;
    // Room for one character each, not a limit: a spelling such as "EUR" makes the result longer
    // than text.
    spelt.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 code = static_cast<wxUint32>((*it).GetValue());
        // Codes up to 0xFF exist in Latin-1 already and are copied unchanged, accents included.
        if (code <= 0xFF)
            spelt += *it;
        else
            for (const char c : Latin1SpellingOf(code))
                spelt += c;
    }
    return spelt;
}
