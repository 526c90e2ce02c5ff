// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one home for encodings: UTF-8 written, read and checked, and the
// other encodings tables and food files come in (Windows-1252, what French, Spanish
// and English spreadsheets save as "CSV"; ISO 8859-1, the food file's names). Written
// by hand where the toolkit's converters would go through wide strings: the import of
// a large table spends most of its time here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <wx/string.h>

/// code in UTF-8 at out, one to four bytes; a code no character has (a surrogate,
/// beyond U+10FFFF) as U+FFFD. Gives the end of what was written.
inline char* PutUtf8(char* out, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80)
        *out++ = static_cast<char>(code);
    else if (code < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

/// The same, appended to text.
inline void AppendUtf8(std::string& text, char32_t code)
{
    char bytes[4];
    text.append(bytes, static_cast<std::size_t>(PutUtf8(bytes, code) - bytes));
}

/// The character that starts at in, in text already found well-formed
/// (FirstNonUtf8Byte); in moves past it.
inline char32_t TakeUtf8(const std::uint8_t*& in)
{
    char32_t code = *in++;
    if (code >= 0x80)
    {
        // The lead byte gives the length, the others six bits each.
        const int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
        code &= 0x3Fu >> more;
        for (int k = 0; k < more; ++k)
            code = code << 6 | (*in++ & 0x3Fu);
    }
    return code;
}

/// ISO 8859-1 text (its bytes are the first 256 code points) in UTF-8.
std::string Latin1ToUtf8(const std::uint8_t* bytes, std::size_t size);

/// Where the first byte lies that is not part of well-formed UTF-8 (no overlong forms,
/// no surrogates, nothing beyond U+10FFFF), or npos when the text is all UTF-8.
std::size_t FirstNonUtf8Byte(std::string_view bytes);

/// Windows-1252 text in UTF-8. The five bytes the code page leaves undefined (81, 8D,
/// 8F, 90, 9D) become the control characters of the same code, as browsers read them.
std::string Windows1252ToUtf8(std::string_view bytes);

/// A toolkit string in UTF-8. wxString holds whole code points here: this spares the
/// conversion object and the extra buffer of the toolkit's own conversion.
std::string Utf8Of(const wxString& text);
