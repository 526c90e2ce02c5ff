// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_fold.h"

#include "text/text_encoding.h"

namespace
{
// The letters of ISO 8859-1, U+00C0 to U+00FF, folded; nullptr for the two signs among
// them (multiplication and division). Thorn stays itself: no plain spelling is usual.
const char* const kLatin1Letters[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "\xC3\xBE", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "\xC3\xBE", "y",
};

// Latin Extended-A, U+0100 to U+017F (the other letters of European languages: ő, ł,
// č, œ...), folded.
const char* const kLatinExtendedA[128] = {
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};

enum class Kind
{
    Letter,    ///< a letter or a digit: part of a word
    Separator, ///< between words
    Dropped,   ///< a combining accent, a soft hyphen, a joiner: as if absent
};

struct FoldedCharacter
{
    Kind kind;
    const char* spelling; ///< the folded letter, or nullptr: the code below, in UTF-8
    char32_t code;
};

FoldedCharacter Letter(const char* spelling)
{
    return {Kind::Letter, spelling, 0};
}

FoldedCharacter Letter(char32_t code)
{
    return {Kind::Letter, nullptr, code};
}

FoldedCharacter Other(Kind kind, char32_t code)
{
    return {kind, nullptr, code};
}

bool Within(char32_t code, char32_t first, char32_t last)
{
    return code >= first && code <= last;
}

FoldedCharacter Fold(char32_t code)
{
    if (code < 0x80)
    {
        if (Within(code, 'A', 'Z'))
            return Letter(code + 32);
        if (Within(code, 'a', 'z') || Within(code, '0', '9'))
            return Letter(code);
        return Other(Kind::Separator, code);
    }
    if (code < 0xC0)
    {
        switch (code)
        {
        case 0xAA: // feminine ordinal
            return Letter("a");
        case 0xBA: // masculine ordinal
            return Letter("o");
        case 0xB9:
            return Letter("1");
        case 0xB2:
            return Letter("2");
        case 0xB3:
            return Letter("3");
        case 0xB5: // micro sign, a letter
            return Letter(code);
        case 0xAD: // soft hyphen
            return Other(Kind::Dropped, code);
        default:
            return Other(Kind::Separator, code);
        }
    }
    if (code < 0x100)
    {
        const char* spelling = kLatin1Letters[code - 0xC0];
        return spelling ? Letter(spelling) : Other(Kind::Separator, code);
    }
    if (code < 0x180)
        return Letter(kLatinExtendedA[code - 0x100]);
    if (Within(code, 0x300, 0x36F) || Within(code, 0x1AB0, 0x1AFF) ||
        Within(code, 0x1DC0, 0x1DFF) || Within(code, 0x20D0, 0x20FF) ||
        Within(code, 0xFE20, 0xFE2F) || Within(code, 0x200C, 0x200F) || code == 0x2060 ||
        code == 0xFEFF)
        return Other(Kind::Dropped, code);
    if (Within(code, 0x2000, 0x2BFF) || Within(code, 0x2E00, 0x2E7F) ||
        Within(code, 0x3000, 0x303F) || Within(code, 0xFE10, 0xFE19) ||
        Within(code, 0xFE30, 0xFE6F) || Within(code, 0xFF01, 0xFF0F) ||
        Within(code, 0xFFF0, 0xFFFF) || Within(code, 0xE000, 0xF8FF) ||
        Within(code, 0x1F000, 0x1FAFF) || code == 0x37E || code == 0x387)
        return Other(Kind::Separator, code);
    if (code == 0x1E9E) // capital sharp s
        return Letter("ss");
    if (Within(code, 0x391, 0x3A9) && code != 0x3A2) // Greek capitals
        return Letter(code + 0x20);
    if (Within(code, 0x410, 0x42F)) // Cyrillic capitals
        return Letter(code + 0x20);
    if (Within(code, 0x400, 0x40F))
        return Letter(code + 0x50);
    return Letter(code);
}

} // namespace

std::string FoldText(const wxString& text, FoldSeparators separators)
{
    std::string out;
    out.reserve(text.length());
    FoldText(text, out, separators);
    return out;
}

namespace
{
// Folds code points one at a time into out, from whatever text holds them.
class Folding
{
public:
    Folding(std::string& out, FoldSeparators separators)
        : m_out(out), m_start(out.size()), m_separators(separators)
    {
    }

    void Add(char32_t code)
    {
        // Names are mostly plain letters: those go straight in.
        if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        {
            BeginWord();
            m_out.push_back(static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code));
            return;
        }
        const FoldedCharacter folded = Fold(code);
        if (folded.kind == Kind::Dropped)
            return;
        if (folded.kind == Kind::Separator)
        {
            if (m_separators == FoldSeparators::Kept)
                AppendUtf8(m_out, folded.code);
            else
                m_betweenWords = true;
            return;
        }
        BeginWord();
        if (folded.spelling)
            m_out += folded.spelling;
        else
            AppendUtf8(m_out, folded.code);
    }

private:
    void BeginWord()
    {
        if (m_betweenWords && m_out.size() > m_start)
            m_out.push_back(' ');
        m_betweenWords = false;
    }

    std::string& m_out;
    const std::size_t m_start;
    const FoldSeparators m_separators;
    bool m_betweenWords = false; // a separator came since the last letter
};
} // namespace

void FoldText(const wxString& text, std::string& out, FoldSeparators separators)
{
    Folding folding(out, separators);
    for (const wxUniChar c : text)
        folding.Add(static_cast<char32_t>(c.GetValue()));
}

void FoldUtf8(std::string_view text, std::string& out, FoldSeparators separators)
{
    Folding folding(out, separators);
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = in + text.size();
    while (in < end)
        folding.Add(TakeUtf8(in));
}
