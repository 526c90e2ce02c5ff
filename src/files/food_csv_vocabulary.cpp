// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/food_csv_vocabulary.h"

#include "model/nutrients.h"
#include "text/text_fold.h"

#include <array>
#include <charconv>
#include <map>

namespace
{
const char* const kFieldWhat[kFieldCount] = {"name",    "group", "group name", "carbohydrate",
                                             "protein", "fat",   "quantity"};
const char* const kExportNames[kFieldCount] = {"name",    "group", "group_name", "carbohydrate",
                                               "protein", "fat",   "quantity"};

// Folded as every comparison of the program folds (lower case, no accents), with
// blanks and punctuation kept, then without surrounding blanks or a final plural s: the
// form in which headers and group names are compared, whatever the language and the
// spreadsheet.
std::string Folded(const wxString& text)
{
    const std::string out = FoldText(text, FoldSeparators::Kept);
    const std::size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    std::string trimmed = out.substr(first, out.find_last_not_of(" \t") - first + 1);
    if (trimmed.size() > 1 && trimmed.back() == 's')
        trimmed.pop_back();
    return trimmed;
}

// The words of a header that name its field: what it says in parentheses or brackets
// (units) and from its first comma on (qualifiers) left out.
wxString HeaderStem(const wxString& header)
{
    wxString stem;
    int depth = 0;
    for (wxString::const_iterator it = header.begin(); it != header.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0 && c == ',')
            break;
        else if (depth == 0)
            stem += c;
    }
    return stem;
}

// A text of the dictionary in each of the three languages.
std::array<wxString, 3> InEveryLanguage(const wxString& french)
{
    std::array<wxString, 3> texts = {french, french, french};
    const TranslationDictionary& dict = SharedDictionary();
    const auto row = dict.find(french);
    if (row != dict.end())
    {
        for (Language language : {kEnglish, kSpanish})
        {
            const auto text = row->second.find(language);
            if (text != row->second.end())
                texts[language] = text->second;
        }
    }
    return texts;
}

wxString WordOf(const wxString& text, int index)
{
    if (index < 0)
        return text;
    wxString rest = text;
    rest.Trim(false).Trim(true);
    for (int i = 0; i < index; ++i)
        rest = rest.AfterFirst(' ');
    return rest.BeforeFirst(' ');
}

// Folded header word -> field: the export's names and the dictionary's words.
const std::map<std::string, FoodCsvField>& HeaderWords()
{
    static const std::map<std::string, FoodCsvField> words = [] {
        std::map<std::string, FoodCsvField> map;
        for (int f = 0; f < kFieldCount; ++f)
            map[Folded(kExportNames[f])] = static_cast<FoodCsvField>(f);
        const struct
        {
            FoodCsvField field;
            const wchar_t* french;
            int word; // which word of the text, or -1 for all of it
        } rows[] = {
            {kFieldName, L"nom", -1},
            {kFieldCarbohydrate, L"Glucides", -1},
            {kFieldProtein, L"Protides", -1},
            {kFieldFat, L"Lipides", -1},
            {kFieldQuantity, L"Qt\u00E9", -1},
            {kFieldQuantity, L" la quantit\u00E9 de l'aliment choisi", 1},
            {kFieldGroup, L"pour le groupe ", 2},
        };
        for (const auto& row : rows)
            for (const wxString& text : InEveryLanguage(row.french))
                map[Folded(WordOf(text, row.word))] = row.field;
        map[Folded(L"prot\u00E9ines")] = kFieldProtein; // the word of French food tables
        return map;
    }();
    return words;
}

// Folded group names of each language, by code.
const std::array<std::map<std::string, std::int32_t>, 3>& GroupWords()
{
    static const std::array<std::map<std::string, std::int32_t>, 3> words = [] {
        std::array<std::map<std::string, std::int32_t>, 3> maps;
        for (std::int32_t code = 0; code <= kAllGroups; ++code)
        {
            const std::array<wxString, 3> names = InEveryLanguage(FrenchGroupName(code));
            for (Language language = kFrench; language <= kSpanish; ++language)
                maps[language].emplace(Folded(names[language]), code);
        }
        return maps;
    }();
    return words;
}
} // namespace

const char* FieldWhat(FoodCsvField field)
{
    return kFieldWhat[field];
}

const char* FieldExportName(FoodCsvField field)
{
    return kExportNames[field];
}

std::optional<FoodCsvField> FieldOfColumnOption(std::string_view field)
{
    for (FoodCsvField f : {kFieldName, kFieldGroup, kFieldCarbohydrate, kFieldProtein, kFieldFat, kFieldQuantity})
        if (field == kExportNames[f])
            return f;
    return std::nullopt;
}

std::optional<FoodCsvField> FieldOfHeader(std::string_view header)
{
    const wxString text = wxString::FromUTF8(header.data(), header.size());
    const auto& words = HeaderWords();
    const auto word = words.find(Folded(HeaderStem(text)));
    if (word == words.end())
        return std::nullopt;
    return word->second;
}

std::optional<std::int32_t> GroupOfName(std::string_view name, Language language)
{
    const std::string folded = Folded(wxString::FromUTF8(name.data(), name.size()));
    if (folded.empty())
        return std::nullopt;
    const auto& words = GroupWords();
    for (Language tried : {language, kFrench, kEnglish, kSpanish})
    {
        const auto found = words[tried].find(folded);
        if (found != words[tried].end())
            return found->second;
    }
    return std::nullopt;
}

std::optional<std::int32_t> GroupOfCodeOrName(std::string_view text, Language language)
{
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos)
    {
        std::int32_t code = 99;
        std::from_chars(text.data(), text.data() + text.size(), code);
        if (code <= kAllGroups)
            return code;
        return std::nullopt;
    }
    return GroupOfName(text, language);
}

wxString GroupNameIn(std::int32_t code, Language language)
{
    const wxString french = FrenchGroupName(code);
    return french.empty() ? french : InEveryLanguage(french)[language];
}
