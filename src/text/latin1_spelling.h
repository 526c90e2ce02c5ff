// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <string_view>

/// The text with every character that ISO 8859-1 lacks given its usual plain spelling,
/// so that a food file, whose names are Latin-1, keeps a readable name: the ligatures
/// "oe" and "OE", plain apostrophes, quotes and hyphens for the typographic ones, "..."
/// for the ellipsis, "EUR" for the euro sign, the bare letter for a Latin letter with
/// a diacritic Latin-1 does not have (č, ł, ő...). What has no such spelling becomes
/// '?'. Characters of Latin-1 stay as they are; the result may be longer than the text.
wxString SpellInLatin1(const wxString& text);

/// The spelling SpellInLatin1 gives one character ISO 8859-1 lacks (a code above FF):
/// "oe" for U+0153, "?" when there is none. Plain ASCII, never empty.
std::string_view Latin1SpellingOf(wxUint32 code);
