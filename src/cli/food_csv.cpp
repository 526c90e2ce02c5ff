// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/food_csv.h"

#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/nutrients.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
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

// A name field as the file stores it: ISO 8859-1 bytes padded with blanks. A stored
// name never ends with a blank (the reader trims them), so the field tells names apart.
using NameField = std::array<std::uint8_t, kFoodNameSize>;

std::size_t NameLength(const std::uint8_t* field)
{
    std::size_t length = kFoodNameSize;
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return length;
}

// The catalogue's order of two records' names: by character code, a name before its
// longer forms (what wxString's comparison gives for the stored names).
bool NameLess(const FoodRecordBytes& a, const FoodRecordBytes& b)
{
    const std::size_t lengthA = NameLength(a.data());
    const std::size_t lengthB = NameLength(b.data());
    const int order = std::memcmp(a.data(), b.data(), std::min(lengthA, lengthB));
    return order != 0 ? order < 0 : lengthA < lengthB;
}

// Eight or four bytes read as one number whose order is their byte order.
template <typename Word>
Word BigEndian(const std::uint8_t* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (sizeof word == 8)
        word = __builtin_bswap64(word);
    else
        word = __builtin_bswap32(word);
#endif
    return word;
}

// The same order, faster, wherever no name holds a character below the blank: the
// blanks that pad the shorter of two names then sort it first, as its end does.
struct PaddedNameLess
{
    bool operator()(const FoodRecordBytes& a, const FoodRecordBytes& b) const
    {
        static_assert(kFoodNameSize == 20, "two words and a half");
        const std::uint64_t a0 = BigEndian<std::uint64_t>(a.data()), b0 = BigEndian<std::uint64_t>(b.data());
        if (a0 != b0)
            return a0 < b0;
        const std::uint64_t a1 = BigEndian<std::uint64_t>(a.data() + 8), b1 = BigEndian<std::uint64_t>(b.data() + 8);
        if (a1 != b1)
            return a1 < b1;
        return BigEndian<std::uint32_t>(a.data() + 16) < BigEndian<std::uint32_t>(b.data() + 16);
    }
};

// The field of a name the file keeps as it is (StoredAsItIs), taken straight from its
// UTF-8 bytes when they are plain enough to need no converter: ASCII and the two-byte
// forms of U+0080 to U+00FF. False for anything else, which goes the long way.
bool PlainNameField(const std::string& utf8, NameField& field)
{
    field.fill(' ');
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        auto c = static_cast<std::uint8_t>(utf8[i]);
        if (c >= 0x80)
        {
            if ((c != 0xC2 && c != 0xC3) || i + 1 == utf8.size() ||
                (static_cast<std::uint8_t>(utf8[i + 1]) & 0xC0) != 0x80)
                return false;
            c = static_cast<std::uint8_t>((c & 0x1F) << 6 | (static_cast<std::uint8_t>(utf8[++i]) & 0x3F));
        }
        if (c == 0 || length == kFoodNameSize)
            return false;
        field[length++] = c;
    }
    const std::uint8_t last = length > 0 ? field[length - 1] : 0;
    return last > ' ' && (last < 0x80 || last > 0xA0);
}

// The foods by name, to tell a duplicate the moment its line comes: open addressing
// over positions in the records (which only grow at their end). Each slot keeps a part
// of the name's hash, so that a probe seldom has to look at a record.
class NameIndex
{
public:
    // Where the record of records[candidate]'s name is: candidate itself when the name
    // is new (it is then indexed), or the earlier record's position.
    std::size_t FindOrAdd(const std::vector<FoodRecordBytes>& records, std::size_t candidate)
    {
        if (m_used + 1 > m_slots.size() / 10 * 7)
            Rehash(records, std::max<std::size_t>(1024, m_slots.size() * 2));
        const std::uint8_t* name = records[candidate].data();
        const std::uint64_t hash = Hash(name);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        {
            Slot& slot = m_slots[at];
            if (slot.position == 0)
            {
                slot = {tag, static_cast<std::uint32_t>(candidate + 1)};
                ++m_used;
                return candidate;
            }
            if (slot.tag == tag && std::memcmp(records[slot.position - 1].data(), name, kFoodNameSize) == 0)
                return slot.position - 1;
        }
    }

    // Room for this many names without growing.
    void Reserve(const std::vector<FoodRecordBytes>& records, std::size_t names)
    {
        std::size_t size = 1024;
        while (size / 10 * 7 < names)
            size *= 2;
        if (size > m_slots.size())
            Rehash(records, size);
    }

private:
    struct Slot
    {
        std::uint32_t tag;
        std::uint32_t position; // in the records, plus 1; 0 for a free slot
    };

    static std::uint64_t Mixed(std::uint64_t x)
    {
        x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
        return x ^ (x >> 33);
    }
    static std::uint64_t Hash(const std::uint8_t* name)
    {
        std::uint64_t words[2];
        std::uint32_t last;
        std::memcpy(words, name, sizeof words);
        std::memcpy(&last, name + sizeof words, sizeof last);
        return Mixed(Mixed(Mixed(words[0]) ^ words[1]) ^ last);
    }
    void Rehash(const std::vector<FoodRecordBytes>& records, std::size_t size)
    {
        // Positions are kept in 32 bits: four thousand million foods would not fit in
        // memory as lines of a table anyway.
        std::vector<Slot> old(size, Slot{0, 0});
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old)
        {
            if (slot.position == 0)
                continue;
            std::size_t at = Hash(records[slot.position - 1].data()) & mask;
            while (m_slots[at].position != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

class Importer
{
public:
    explicit Importer(const FoodCsvOptions& options) : m_options(options) { m_column.fill(-1); }

    void Read(std::string_view bytes);

    // Each named line's food once, in the order the names first came, as the file's
    // record (the defaults until the line proves sound), and the line it came on.
    std::vector<FoodRecordBytes> records;
    std::vector<std::size_t> lines;
    std::vector<FoodCsvNote> problems; // any of them: nothing may be written
    std::vector<FoodCsvNote> changes;  // what --force changed

private:
    static constexpr std::size_t kNoFood = ~std::size_t(0);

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
    std::size_t Place(std::size_t& firstLine);
    void Problem(const std::string& text) { problems.push_back({m_line, text}); }
    // A problem --force mends by doing what the writer does.
    void Mended(const std::string& text) { (m_options.force ? changes : problems).push_back({m_line, text}); }
    std::optional<float> Number(Column column);
    std::optional<std::int32_t> Group();
    const std::string& Cell(Column column) const { return m_fields[static_cast<std::size_t>(m_column[column])]; }
    bool Has(Column column) const { return m_column[column] >= 0; }

    const FoodCsvOptions& m_options;
    std::vector<std::string> m_fields; // the first m_count are the record's
    std::size_t m_count = 0;
    std::size_t m_line = 0;      // where the record being read starts
    std::size_t m_feedLine = 0;  // the line being given to the parser
    bool m_inRecord = false;
    bool m_headerRead = false;
    bool m_headerGood = false;
    std::size_t m_fieldCount = 0;
    std::array<int, kColumnCount> m_column;
    NameField m_stored{}; // the stored name of the line being read
    NameIndex m_index;
    std::unordered_map<std::string, std::int32_t> m_groupNames;  // a group cell's text -> code
};

void Importer::Read(std::string_view bytes)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(m_options.delimiter));
    // Blanks around unquoted fields are dropped, but never the delimiter itself.
    csv_set_space_func(&parser, m_options.delimiter == '\t' ? IsSpace : IsBlank);

    // Enough for the lines of most tables (30 to 60 bytes), in proportion to the input.
    records.reserve(bytes.size() / 32 + 16);
    lines.reserve(records.capacity());
    m_index.Reserve(records, records.capacity());
    // What the parser skips between records: blank lines, save that a delimiter begins one.
    const char* const blank = m_options.delimiter == '\t' ? " \r\n" : " \t\r\n";
    std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool failed = false;
    // Given one line at a time, so that each record is known by the line it starts on.
    while (start < bytes.size() && !failed)
    {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        ++m_feedLine;
        if (!m_inRecord && bytes.find_first_not_of(blank, start) < end)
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
    m_headerGood = problems.empty();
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

// Adds the food of the stored name m_stored and gives its position, or kNoFood when an
// earlier line has that name (firstLine then says which).
std::size_t Importer::Place(std::size_t& firstLine)
{
    records.emplace_back();
    EncodeRecord(m_stored.data(), NutrientValues(), records.back().data());
    const std::size_t found = m_index.FindOrAdd(records, records.size() - 1);
    if (found == records.size() - 1)
    {
        lines.push_back(m_line);
        return found;
    }
    records.pop_back();
    firstLine = lines[found];
    return kNoFood;
}

void Importer::Row()
{
    if (m_count != m_fieldCount)
    {
        Problem(std::to_string(m_count) + (m_count < m_fieldCount ? " fields, fewer" : " fields, more") +
                " than the " + std::to_string(m_fieldCount) + " of the header");
        return;
    }
    const std::size_t before = problems.size();
    const std::string& nameText = Cell(kName);
    // Every named line takes its place among the foods, so that the duplicates are told;
    // once there is a problem nothing is written anyway.
    std::size_t food = kNoFood;
    std::size_t firstLine = 0;
    if (nameText.empty())
        Problem("no name");
    else if (PlainNameField(nameText, m_stored))
    {
        // Most names: kept as they are, no converter needed.
        food = Place(firstLine);
        if (food == kNoFood)
            Mended("name \"" + nameText + "\" is already on line " + std::to_string(firstLine) +
                   " (this line is left out)");
    }
    else if (const wxString name = wxString::FromUTF8(nameText); name.empty())
        Problem("the name is not UTF-8 text");
    else
    {
        wxString changed; // the stored name, when it is not the name itself
        const wxString* storedName = &name;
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
        m_stored = EncodeName(stored);
        food = Place(firstLine);
        if (food == kNoFood)
        {
            const std::string other = "line " + std::to_string(firstLine);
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

    FoodEntry entry(wxString(), *carbohydrate, *protein, *fat, quantity, *group);
    if (quantity != kStoredQuantity)
        SetQuantity(entry, kStoredQuantity); // the program keeps every food at 100 g
    const float total = entry.GetCarbohydrate() + entry.GetProtein() + entry.GetFat();
    // A little room for the rounding of tables given per portion.
    if (!std::isfinite(total) || total > kStoredQuantity * 1.00001f)
    {
        Problem("carbohydrate, protein and fat come to " + FloatText(total) + " g per 100 g");
        return;
    }
    if (problems.size() == before && food != kNoFood)
        EncodeRecord(m_stored.data(), entry.GetValues(), records[food].data());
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

FoodCsvImport ImportFoodCsv(std::string_view bytes, const FoodCsvOptions& options)
{
    Importer importer(options);
    importer.Read(bytes);
    FoodCsvImport result;
    for (const FoodRecordBytes& record : importer.records)
        result.table.Insert(DecodeRecord(record.data()));
    result.problems = std::move(importer.problems);
    result.changes = std::move(importer.changes);
    return result;
}

FoodCsvFile ImportFoodCsvFile(std::string_view bytes, const FoodCsvOptions& options)
{
    Importer importer(options);
    importer.Read(bytes);
    FoodCsvFile file;
    if (importer.problems.empty())
    {
        // The catalogue's order.
        file.records = std::move(importer.records);
        const bool control = std::any_of(file.records.begin(), file.records.end(), [](const FoodRecordBytes& r) {
            return std::any_of(r.begin(), r.begin() + kFoodNameSize, [](std::uint8_t c) { return c < ' '; });
        });
        if (control)
            std::sort(file.records.begin(), file.records.end(), NameLess);
        else
            std::sort(file.records.begin(), file.records.end(), PaddedNameLess());
    }
    file.foods = importer.lines.size();
    file.problems = std::move(importer.problems);
    file.changes = std::move(importer.changes);
    return file;
}
