// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <map>

/// User-interface language code: 0 French, 1 English, 2 Spanish.
using Language = int;
constexpr Language kFrench = 0;
constexpr Language kEnglish = 1;
constexpr Language kSpanish = 2;

/// The process-wide current language; French at process start.
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

/// French text -> {1: English, 2: Spanish}.
using TranslationDictionary = std::map<wxString, std::map<Language, wxString>>;

/// A fresh dictionary filled with the program's fixed table, in table order.
TranslationDictionary BuildDictionary();

/// Adds one row; an existing key keeps its row.
void AddTranslation(TranslationDictionary& dict, const wxString& french,
                    const wxString& english, const wxString& spanish);

/// The French text in the current language; unknown texts come back unchanged.
wxString Translate(const TranslationDictionary& dict, const wxString& french);

/// Maps a shown text (in any language) back to its row and translates it into the
/// current language. When several rows match, the last in key order decides.
wxString TranslateShown(const TranslationDictionary& dict, const wxString& shown);

/// One dictionary built once for the whole process: the table never changes, so
/// sharing it behaves like building a fresh one.
const TranslationDictionary& SharedDictionary();

/// Translate() through the shared dictionary.
wxString T(const wxString& french);
