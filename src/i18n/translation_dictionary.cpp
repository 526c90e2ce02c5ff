// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translation_dictionary.h"

namespace
{
// Holds the current language and the texts, keyed by their French wording. SharedDictionary fills
// the table from kRows at its first use, and T looks texts up in it. The language is read at each
// lookup, so SetCurrentLanguage changes later results only; a text already on screen has to go
// through TranslateShown.
Language g_currentLanguage = kFrench;

struct Row
{
    const wchar_t* french;
    const wchar_t* english;
    const wchar_t* spanish;
};

const Row kRows[] = {
#include "i18n/dictionary_table.inc"
};

bool RowTextIs(const std::map<Language, wxString>& texts, Language language,
               const wxString& shown)
{
    const auto text = texts.find(language);
    return text != texts.end() && text->second == shown;
}
} // namespace

Language CurrentLanguage()
{
    return g_currentLanguage;
}

void SetCurrentLanguage(Language language)
{
    g_currentLanguage = language;
}

void AddTranslation(TranslationDictionary& dict, const wxString& french,
                    const wxString& english, const wxString& spanish)
{
    std::map<Language, wxString> row;
    row[kEnglish] = english;
    row[kSpanish] = spanish;
    // emplace does not overwrite, so when kRows repeats a French text, its first row wins.
    dict.emplace(french, std::move(row));
}

TranslationDictionary BuildDictionary()
{
    TranslationDictionary dict;
    for (const Row& row : kRows)
        AddTranslation(dict, row.french, row.english, row.spanish);
    return dict;
}

wxString Translate(const TranslationDictionary& dict, const wxString& french)
{
    const auto row = dict.find(french);
    if (row == dict.end())
        return french;
    const Language language = CurrentLanguage();
    if (language == kFrench)
        return french;
    // AddTranslation fills both languages, so a row lacks the text only for a language code other
    // than the three constants; the result is then empty, not French.
    const auto text = row->second.find(language);
    return text == row->second.end() ? wxString() : text->second;
}

wxString TranslateShown(const TranslationDictionary& dict, const wxString& shown)
{
    // Stays the answer when no row matches, so names and numbers pass through unchanged.
    wxString result = shown;
    // Only the French key and the English and Spanish texts identify a row; every
    // row is examined, so the last match in key order decides.
    for (const auto& [french, texts] : dict)
    {
        if (french == shown || RowTextIs(texts, kEnglish, shown) ||
            RowTextIs(texts, kSpanish, shown))
            result = Translate(dict, french);
    }
    return result;
}

const TranslationDictionary& SharedDictionary()
{
    static const TranslationDictionary dict = BuildDictionary();
    return dict;
}

wxString T(const wxString& french)
{
    return Translate(SharedDictionary(), french);
}
