// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text compared as people read it rather than by character codes: the same letters
// whatever their case, accents or ligatures.

#include <wx/string.h>

#include <string>
#include <string_view>

/// What folding does with the characters that are neither letters nor digits.
enum class FoldSeparators
{
    /// Each run of them (blanks, punctuation, symbols) is one blank between two words,
    /// and there is none before the first word or after the last: "Milk, whole, Cow"
    /// and "milk whole cow" fold alike.
    AsOneBlank,
    /// They stay as they are, blanks and punctuation included.
    Kept,
};

/// text folded for comparison, in UTF-8: letters in lower case and without accents
/// (é e, ç c, ñ n, ø o), ligatures spelt out (œ oe, æ ae, ß ss, ĳ ij), combining
/// accents dropped. Letters of other scripts keep their accents; Greek and Cyrillic
/// capitals become small letters.
std::string FoldText(const wxString& text, FoldSeparators separators = FoldSeparators::AsOneBlank);
/// The same, appended to out (which many texts can then share without a string each).
void FoldText(const wxString& text, std::string& out,
              FoldSeparators separators = FoldSeparators::AsOneBlank);
/// The same for text in well-formed UTF-8 (FirstNonUtf8Byte finds none wrong).
void FoldUtf8(std::string_view text, std::string& out,
              FoldSeparators separators = FoldSeparators::AsOneBlank);
