#include "cli/food_csv.h"

#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/nutrients.h"

#include <csv.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace
{
enum Column
{
    kName,
    kGroup,
    kGroupName,
    kCarbohydrate,
    kProtein,
    kFat,
    kQuantity,
    kColumnCount
};

const char* const kColumnWhat[kColumnCount] = {"name",    "group",  "group name", "carbohydrate",
                                               "protein", "fat",    "quantity"};
const char* const kExportNames[kColumnCount] = {"name",    "group", "group_name", "carbohydrate",
                                                "protein", "fat",   "quantity"};
constexpr float kStoredQuantity = 100.0f;

// Lower case, without accents, surrounding blanks or a final plural s: the form in which
// headers and group names are compared, whatever the language and the spreadsheet.
std::wstring Folded(const wxString& text)
{
    static const wchar_t kBase[] = L"aaaaaa\u00E6ceeeeiiiidnooooo\u00F7ouuuuy\u00FEy"; // U+00E0-U+00FF
    std::wstring out;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        wchar_t c = static_cast<wchar_t>((*it).GetValue());
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<wchar_t>(c + 32);
        if (c >= 0xE0 && c <= 0xFF)
            c = kBase[c - 0xE0];
        out += c;
    }
    const std::size_t first = out.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    out = out.substr(first, out.find_last_not_of(L" \t") - first + 1);
    if (out.size() > 1 && out.back() == L's')
        out.pop_back();
    return out;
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

// Folded header word -> column: the export's names and the dictionary's words.
const std::map<std::wstring, Column>& HeaderWords()
{
    static const std::map<std::wstring, Column> words = [] {
        std::map<std::wstring, Column> map;
        for (int c = 0; c < kColumnCount; ++c)
            map[Folded(kExportNames[c])] = static_cast<Column>(c);
        const struct
        {
            Column column;
            const wchar_t* french;
            int word; // which word of the text, or -1 for all of it
        } rows[] = {
            {kName, L"nom", -1},
            {kCarbohydrate, L"Glucides", -1},
            {kProtein, L"Protides", -1},
            {kFat, L"Lipides", -1},
            {kQuantity, L"Qt\u00E9", -1},
            {kQuantity, L" la quantit\u00E9 de l'aliment choisi", 1},
            {kGroup, L"pour le groupe ", 2},
        };
        for (const auto& row : rows)
            for (const wxString& text : InEveryLanguage(row.french))
                map[Folded(WordOf(text, row.word))] = row.column;
        map[Folded(L"prot\u00E9ines")] = kProtein; // the word of French food tables
        return map;
    }();
    return words;
}

// Folded group names of each language, by code.
const std::array<std::map<std::wstring, std::int32_t>, 3>& GroupWords()
{
    static const std::array<std::map<std::wstring, std::int32_t>, 3> words = [] {
        std::array<std::map<std::wstring, std::int32_t>, 3> maps;
        for (std::int32_t code = 0; code <= 7; ++code)
        {
            const std::array<wxString, 3> names = InEveryLanguage(FrenchGroupName(code));
            for (Language language = kFrench; language <= kSpanish; ++language)
                maps[language].emplace(Folded(names[language]), code);
        }
        return maps;
    }();
    return words;
}

wxString GroupNameIn(std::int32_t code, Language language)
{
    const wxString french = FrenchGroupName(code);
    return french.empty() ? french : InEveryLanguage(french)[language];
}

std::string Quoted(const wxString& text)
{
    return "\"" + text.utf8_string() + "\"";
}

// One CSV field: quoted (by the CSV library) only when it has to be.
void AppendField(std::string& out, const std::string& text)
{
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                         text.back() != ' ' && text.back() != '\t'));
    if (plain)
    {
        out += text;
        return;
    }
    std::string quoted(text.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    out += quoted;
}

int IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

int IsSpace(unsigned char c)
{
    return c == ' ';
}

// Whether the file gives the name back as it is: at most 20 characters, all in
// Latin-1, no zero, no trailing blank. Checked first, as most names are.
bool StoredAsItIs(const wxString& name)
{
    bool plain = name.length() <= kFoodNameSize && !name.empty();
    for (wxString::const_iterator it = name.begin(); plain && it != name.end(); ++it)
    {
        const wxUint32 code = static_cast<wxUint32>((*it).GetValue());
        plain = code > 0 && code <= 0xFF;
    }
    const wxUint32 last = plain ? static_cast<wxUint32>(name.Last().GetValue()) : 0;
    return plain && last > ' ' && (last < 0x80 || last > 0xA0);
}

// The name as the file gives it back: cut to 20 characters, '?' for what Latin-1 lacks,
// trailing blanks dropped.
wxString StoredName(const wxString& name)
{
    const auto field = EncodeName(name);
    return DecodeName(field.data());
}

class Importer
{
public:
    Importer(const FoodCsvOptions& options, FoodCsvImport& result)
        : m_options(options), m_result(result)
    {
        m_column.fill(-1);
    }

    void Read(const std::string& bytes);

private:
    static void OnField(void* text, std::size_t length, void* self)
    {
        // The field texts are kept from record to record, so that their memory is reused.
        Importer& importer = *static_cast<Importer*>(self);
        if (importer.m_count == importer.m_fields.size())
            importer.m_fields.emplace_back();
        importer.m_fields[importer.m_count++].assign(static_cast<const char*>(text), length);
    }
    static void OnRecord(int, void* self)
    {
        Importer& importer = *static_cast<Importer*>(self);
        importer.Record();
        importer.m_count = 0;
        importer.m_inRecord = false;
    }

    void Record()
    {
        if (!m_headerRead)
            Header();
        else if (m_headerGood)
            Row();
    }
    void Header();
    void Row();
    void Problem(const std::string& text) { m_result.problems.push_back({m_line, text}); }
    // A problem --force mends by doing what the writer does.
    void Mended(const std::string& text)
    {
        (m_options.force ? m_result.changes : m_result.problems).push_back({m_line, text});
    }
    std::optional<float> Number(Column column);
    std::optional<std::int32_t> Group();
    const std::string& Cell(Column column) const { return m_fields[static_cast<std::size_t>(m_column[column])]; }
    bool Has(Column column) const { return m_column[column] >= 0; }

    const FoodCsvOptions& m_options;
    FoodCsvImport& m_result;
    std::vector<std::string> m_fields; // the first m_count are the record's
    std::size_t m_count = 0;
    std::size_t m_line = 0;      // where the record being read starts
    std::size_t m_feedLine = 0;  // the line being given to the parser
    bool m_inRecord = false;
    bool m_headerRead = false;
    bool m_headerGood = false;
    std::size_t m_fieldCount = 0;
    std::array<int, kColumnCount> m_column;
    // The line each stored name first came on, by the name's hash: the table itself
    // finds the duplicates, this only says where the first one was.
    std::unordered_map<std::size_t, std::size_t> m_firstLine;
    std::unordered_map<std::string, std::int32_t> m_groupNames;  // a group cell's text -> code
};

void Importer::Read(const std::string& bytes)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(m_options.delimiter));
    // Blanks around unquoted fields are dropped, but never the delimiter itself.
    csv_set_space_func(&parser, m_options.delimiter == '\t' ? IsSpace : IsBlank);

    m_firstLine.reserve(bytes.size() / 32);
    std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool failed = false;
    // Given one line at a time, so that each record is known by the line it starts on.
    while (start < bytes.size() && !failed)
    {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        ++m_feedLine;
        if (!m_inRecord && bytes.find_first_not_of(" \t\r\n", start) < end)
        {
            m_inRecord = true;
            m_line = m_feedLine;
        }
        const std::size_t length = end - start;
        if (csv_parse(&parser, bytes.data() + start, length, OnField, OnRecord, this) != length)
        {
            m_line = m_feedLine;
            failed = true;
        }
        start = end;
    }
    if (!failed && csv_fini(&parser, OnField, OnRecord, this) != 0)
        failed = true;
    if (failed)
        Problem("the quotes do not pair up (a quote inside an unquoted field, text after a "
                "closing quote, or a quoted field never closed); nothing after this line is read");
    csv_free(&parser);
    if (!m_headerRead && !failed)
    {
        m_line = 1;
        Problem("no header line: the table is empty");
    }
}

void Importer::Header()
{
    m_headerRead = true;
    m_fieldCount = m_count;
    const auto& words = HeaderWords();
    for (std::size_t i = 0; i < m_count; ++i)
    {
        const auto word = words.find(Folded(wxString::FromUTF8(m_fields[i])));
        if (word == words.end())
            continue; // a column the catalogue does not keep
        int& column = m_column[word->second];
        if (column >= 0)
            Problem("columns " + std::to_string(column + 1) + " and " + std::to_string(i + 1) +
                    " are both the " + kColumnWhat[word->second]);
        else
            column = static_cast<int>(i);
    }
    m_headerGood = m_result.problems.empty();
    for (Column needed : {kName, kCarbohydrate, kProtein, kFat})
    {
        if (!Has(needed))
        {
            Problem(std::string("no column for the ") + kColumnWhat[needed]);
            m_headerGood = false;
        }
    }
    if (!Has(kGroup) && !Has(kGroupName))
    {
        Problem("no column for the group (its code or its name)");
        m_headerGood = false;
    }
}

std::optional<float> Importer::Number(Column column)
{
    std::string text = Cell(column);
    if (m_options.decimalComma)
        for (char& c : text)
            if (c == ',')
                c = '.';
    const char* what = kColumnWhat[column];
    if (text.empty())
    {
        Problem(std::string("no ") + what);
        return std::nullopt;
    }
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range))
    {
        Problem(std::string(what) + " \"" + Cell(column) + "\" is not a number");
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
    {
        Problem(std::string(what) + " \"" + Cell(column) + "\" is not a finite single-precision number");
        return std::nullopt;
    }
    if (value < 0)
    {
        Problem(std::string(what) + " " + Cell(column) + " is negative");
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> Importer::Group()
{
    const bool useName = !Has(kGroup) || (Cell(kGroup).empty() && Has(kGroupName));
    const std::string& text = Cell(useName ? kGroupName : kGroup);
    if (text.empty())
    {
        Problem("no group");
        return std::nullopt;
    }
    if (text.find_first_not_of("0123456789") == std::string::npos)
    {
        std::int32_t code = 99;
        std::from_chars(text.data(), text.data() + text.size(), code);
        if (code <= 7)
            return code;
        Problem("group code " + text + " is outside 0-7");
        return std::nullopt;
    }
    const auto known = m_groupNames.find(text);
    if (known != m_groupNames.end())
        return known->second;
    const std::wstring folded = Folded(wxString::FromUTF8(text));
    const auto& words = GroupWords();
    for (Language language : {m_options.language, kFrench, kEnglish, kSpanish})
    {
        const auto found = words[language].find(folded);
        if (found != words[language].end())
            return m_groupNames[text] = found->second;
    }
    Problem("group \"" + text + "\" is neither a code 0-7 nor a group name");
    return std::nullopt;
}

void Importer::Row()
{
    if (m_count != m_fieldCount)
    {
        Problem(std::to_string(m_count) + (m_count < m_fieldCount ? " fields, fewer" : " fields, more") +
                " than the " + std::to_string(m_fieldCount) + " of the header");
        return;
    }
    const std::size_t before = m_result.problems.size();
    const std::string& nameText = Cell(kName);
    const wxString name = wxString::FromUTF8(nameText);
    wxString changed; // the stored name, when it is not the name itself
    const wxString* storedName = &name;
    NutrientValues* slot = nullptr; // where the line's values go
    if (nameText.empty())
        Problem("no name");
    else if (name.empty())
        Problem("the name is not UTF-8 text");
    else
    {
        if (!StoredAsItIs(name) && (changed = StoredName(name)) != name)
            storedName = &changed;
        const wxString& stored = *storedName;
        if (storedName != &name)
        {
            bool latin1 = true;
            for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
                latin1 = latin1 && (*it).GetValue() <= 0xFF;
            const std::string kept = " (the file keeps " + Quoted(stored) + ")";
            if (name.length() > kFoodNameSize)
                Mended("name " + Quoted(name) + " is over 20 characters" + kept);
            else if (!latin1)
                Mended("name " + Quoted(name) + " has characters outside ISO 8859-1" + kept);
            else
                Mended("name " + Quoted(name) + " cannot be stored as it is" + kept);
        }
        // Every named line takes its place in the table: once there is a problem nothing is
        // written, and meanwhile the table tells the duplicates.
        const std::size_t size = m_result.table.Size();
        slot = &m_result.table.AccessOrCreate(stored);
        const std::size_t hash = std::hash<std::wstring_view>()(std::wstring_view(stored.wc_str(), stored.length()));
        if (m_result.table.Size() > size)
            m_firstLine.emplace(hash, m_line);
        else
        {
            slot = nullptr;
            const std::string other = "line " + std::to_string(m_firstLine[hash]);
            Mended(stored == name ? "name " + Quoted(name) + " is already on " + other + " (this line is left out)"
                                  : "name " + Quoted(name) + " becomes " + Quoted(stored) +
                                        " in the file, as on " + other + " (this line is left out)");
        }
    }
    const std::optional<std::int32_t> group = Group();
    const std::optional<float> carbohydrate = Number(kCarbohydrate);
    const std::optional<float> protein = Number(kProtein);
    const std::optional<float> fat = Number(kFat);
    float quantity = kStoredQuantity;
    bool quantityGood = true;
    if (Has(kQuantity))
    {
        const std::optional<float> given = Number(kQuantity);
        quantityGood = given && *given > 0;
        if (given && !quantityGood)
            Problem("quantity " + Cell(kQuantity) + " is not above 0 g");
        quantity = given.value_or(kStoredQuantity);
    }
    if (!group || !carbohydrate || !protein || !fat || !quantityGood)
        return;

    FoodEntry food(wxString(), *carbohydrate, *protein, *fat, quantity, *group);
    if (quantity != kStoredQuantity)
        SetQuantity(food, kStoredQuantity); // the program keeps every food at 100 g
    const float total = food.GetCarbohydrate() + food.GetProtein() + food.GetFat();
    // A little room for the rounding of tables given per portion.
    if (!std::isfinite(total) || total > kStoredQuantity * 1.00001f)
    {
        Problem("carbohydrate, protein and fat come to " + FloatText(total) + " g per 100 g");
        return;
    }
    if (m_result.problems.size() == before && slot)
        *slot = food.GetValues();
}
} // namespace

std::string FloatText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ExportFoodCsv(const FoodTable& table, Language language)
{
    std::string out = kFoodCsvHeader;
    out += "\r\n";
    out.reserve(table.Size() * 64);
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        AppendField(out, it.Name().utf8_string());
        out += ',';
        out += std::to_string(v.group);
        out += ',';
        AppendField(out, GroupNameIn(v.group, language).utf8_string());
        for (float number : {v.carbohydrate, v.protein, v.fat, v.quantity})
        {
            out += ',';
            out += FloatText(number);
        }
        out += "\r\n";
    }
    return out;
}

FoodCsvImport ImportFoodCsv(const std::string& bytes, const FoodCsvOptions& options)
{
    FoodCsvImport result;
    Importer(options, result).Read(bytes);
    return result;
}
