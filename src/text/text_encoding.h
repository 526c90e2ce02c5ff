// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two encodings tables come in: UTF-8, and Windows-1252, what French, Spanish and
// English spreadsheets save as "CSV".

#include <cstddef>
#include <string>
#include <string_view>

/// Where the first byte lies that is not part of well-formed UTF-8 (no overlong forms,
/// no surrogates, nothing beyond U+10FFFF), or npos when the text is all UTF-8.
std::size_t FirstNonUtf8Byte(std::string_view bytes);

/// Windows-1252 text in UTF-8. The five bytes the code page leaves undefined (81, 8D,
/// 8F, 90, 9D) become the control characters of the same code, as browsers read them.
std::string Windows1252ToUtf8(std::string_view bytes);
