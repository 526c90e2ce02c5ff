// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a food table and checking every line of it before anything is written.
#include "files/food_csv.h"

#include "files/csv_reader.h"
#include "files/food_csv_records.h"
#include "files/food_csv_values.h"
#include "files/food_csv_vocabulary.h"
#include "files/food_file.h"
#include "model/nutrients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace
{
// Up to this many grams of nutrients per 100 g, the excess is taken for the rounding of
// published figures (an oil at 100.01 g), which force scales away.
constexpr float kRoundingLimit = 101.0f;

std::string Quoted(const wxString& text)
{
    return "\"" + text.utf8_string() + "\"";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Carbohydrate, protein and fat scaled by the same factor so that they come to at most
// 100 g, added as the checks add them.
void ScaleToAHundredGrams(FoodEntry& entry, float total)
{
    const double factor = kCatalogueQuantity / static_cast<double>(total);
    std::array<float, 3> v = {static_cast<float>(entry.GetCarbohydrate() * factor),
                              static_cast<float>(entry.GetProtein() * factor),
                              static_cast<float>(entry.GetFat() * factor)};
    // Rounding each to single precision may leave the sum a hair above 100.
    while (v[0] + v[1] + v[2] > kCatalogueQuantity)
    {
        float& largest = *std::max_element(v.begin(), v.end());
        largest = std::nextafter(largest, 0.0f);
    }
    entry.SetCarbohydrate(v[0]);
    entry.SetProtein(v[1]);
    entry.SetFat(v[2]);
}

class Importer : public CsvReader
{
public:
    explicit Importer(const FoodCsvOptions& options)
        : CsvReader(options.delimiter, options.encoding), m_options(options)
    {
        m_column.fill(-1);
    }

    void Read(std::string_view bytes);

    // Each named line's food as the file's record (the defaults until the line proves
    // sound), in the catalogue's order once the table is read; by the place of their
    // line, the lines the foods came on. Of equal names, only the first stays, unless
    // force makes the others distinct.
    std::vector<PlacedFood> foods;
    std::vector<std::size_t> lines;
    FoodCsvReport report;

private:
    static constexpr std::size_t kNoFood = ~std::size_t(0);

    void Record() override
    {
        m_line = Line();
        if (!m_headerRead)
            Header();
        else if (m_headerGood)
            Row();
    }
    void Header();
    void ChooseColumns(std::array<bool, kFieldCount>& chosen);
    void Row();
    std::size_t Place();
    // A food whose name an earlier line has, and the note that tells it (with force).
    struct Later
    {
        std::size_t position; // in foods
        std::size_t note;     // in the changes
    };
    void TellEqualNames();
    void MakeNamesDistinct(std::vector<Later>& later);
    void Problem(const std::string& text) { report.problems.push_back({m_line, text}); }
    void Misfit(const std::string& text)
    {
        Problem(text);
        ++report.misfits;
    }
    // A problem force mends: what the problem is, and what force did about it.
    void Mended(const std::string& text, const std::string& done = std::string())
    {
        if (m_options.force)
            report.changes.push_back({m_line, text + done});
        else
        {
            Problem(text);
            ++report.mendable;
        }
    }
    // A name the file stores otherwise: told as force mends it, and remembered with its
    // note, so that a name made equal to another's is told with it.
    void NameChanged(std::size_t food, const std::string& quotedName, const char* why, const std::string& kept)
    {
        Mended("name " + quotedName + why + " (the file keeps " + Quoted(kept) + ")");
        const std::size_t note = (m_options.force ? report.changes.size() : report.problems.size()) - 1;
        m_changed.push_back({foods[food].order, quotedName, note});
    }
    std::optional<float> Nutrient(FoodCsvField field);
    std::optional<float> Quantity();
    std::optional<std::int32_t> Group();
    const std::string& Cell(FoodCsvField field) const { return Field(static_cast<std::size_t>(m_column[field])); }
    bool Has(FoodCsvField field) const { return m_column[field] >= 0; }
    std::string ColumnText(int column) const
    {
        return std::to_string(column + 1) + " " + Quoted(m_header[static_cast<std::size_t>(column)]);
    }

    const FoodCsvOptions& m_options;
    std::size_t m_line = 0; // where the record being read starts, or what a problem is on
    bool m_headerRead = false;
    bool m_headerGood = false;
    std::vector<std::string> m_header;
    std::array<int, kFieldCount> m_column;
    NameField m_stored{}; // the stored name of the line being read
    // The foods whose name the file changes (cut, spelt), by their place: the name as
    // the table gives it, quoted, and the note that says so, so that a name made equal
    // to another's is told with it.
    struct Changed
    {
        std::uint32_t order;
        std::string name;
        std::size_t note;
    };
    std::vector<Changed> m_changed;
    std::unordered_map<std::string, std::int32_t> m_groupNames; // a group cell's text -> code
};

void Importer::Read(std::string_view bytes)
{
    // Enough for the lines of most tables (30 to 60 bytes), in proportion to the input.
    foods.reserve(bytes.size() / 32 + 16);
    lines.reserve(foods.capacity());
    const CsvReading reading = CsvReader::Read(bytes);
    report.firstNonUtf8Line = reading.firstNonUtf8Line;
    if (reading.brokenQuotesLine != 0)
    {
        m_line = reading.brokenQuotesLine;
        Problem("the quotes do not pair up (a quote inside an unquoted field, text after a "
                "closing quote, or a quoted field never closed); nothing after this line is read");
    }
    else if (!m_headerRead)
    {
        m_line = 1;
        Problem("no header line: the table is empty");
    }
    TellEqualNames();
}

// The columns --column chooses, by their exact header.
void Importer::ChooseColumns(std::array<bool, kFieldCount>& chosen)
{
    for (const FoodCsvColumnChoice& choice : m_options.columns)
    {
        const std::string option =
            std::string("--column ") + FieldExportName(choice.field) + "=" + choice.header + ": ";
        std::vector<int> found;
        for (std::size_t i = 0; i < m_header.size(); ++i)
            if (m_header[i] == choice.header)
                found.push_back(static_cast<int>(i));
        chosen[choice.field] = true; // even when it fails: that is the problem to tell
        if (found.empty())
            Misfit(option + "no column is headed " + Quoted(choice.header));
        else if (found.size() > 1)
            Misfit(option + "columns " + std::to_string(found[0] + 1) + " and " + std::to_string(found[1] + 1) +
                   " are both headed so");
        else
            m_column[choice.field] = found[0];
    }
    // A group column the user chose replaces both of the export's.
    chosen[kFieldGroupName] = chosen[kFieldGroup];
}

void Importer::Header()
{
    m_headerRead = true;
    m_header.clear();
    for (std::size_t i = 0; i < FieldCount(); ++i)
        m_header.push_back(Field(i));
    const std::size_t before = report.problems.size();
    std::array<bool, kFieldCount> chosen{};
    ChooseColumns(chosen);
    for (std::size_t i = 0; i < m_header.size(); ++i)
    {
        const auto field = FieldOfHeader(m_header[i]);
        const int self = static_cast<int>(i);
        if (!field || chosen[*field] || std::find(m_column.begin(), m_column.end(), self) != m_column.end())
            continue; // a column the catalogue does not keep, or one already chosen
        int& column = m_column[*field];
        if (column >= 0)
        {
            const char* option = *field == kFieldGroupName ? "group" : FieldExportName(*field);
            Problem("columns " + ColumnText(column) + " and " + ColumnText(self) + " are both the " + FieldWhat(*field) +
                    " (--column " + option + "=HEADER chooses one)");
        }
        else
            column = self;
    }
    const bool groupColumn = Has(kFieldGroup) || Has(kFieldGroupName);
    if (m_options.group && groupColumn)
        Misfit("--group is for a table without a group column, and column " +
               ColumnText(m_column[Has(kFieldGroup) ? kFieldGroup : kFieldGroupName]) + " is the group");
    if (m_header.size() == 1)
    {
        for (const char other : {';', ',', '\t'})
            if (other != m_options.delimiter && m_header[0].find(other) != std::string::npos)
            {
                Problem(std::string("the header is a single field: is the delimiter ") +
                        (other == '\t' ? "tab" : std::string("'") + other + "'") + "? (--delimiter)");
                break;
            }
    }
    for (FoodCsvField needed : {kFieldName, kFieldCarbohydrate, kFieldProtein, kFieldFat})
        if (!Has(needed) && !chosen[needed])
            Problem(std::string("no column for the ") + FieldWhat(needed) + " (--column " + FieldExportName(needed) +
                    "=HEADER names one)");
    if (!groupColumn && !m_options.group && !chosen[kFieldGroup])
        Problem("no column for the group (its code or its name; --group gives every food one)");
    m_headerGood = report.problems.size() == before;
    // Past the header, only the fields of the columns read are kept.
    std::vector<bool> read(m_header.size(), false);
    for (const int column : m_column)
        if (column >= 0)
            read[static_cast<std::size_t>(column)] = true;
    KeepColumns(std::move(read));
}

std::optional<float> Importer::Nutrient(FoodCsvField field)
{
    const std::string& cell = Cell(field);
    const CsvValue value = ReadCsvValue(cell, m_options.decimalComma);
    const char* what = FieldWhat(field);
    switch (value.kind)
    {
    case CsvValueKind::Number:
        break;
    case CsvValueKind::Traces:
        ++report.traces;
        break;
    case CsvValueKind::BelowLimit:
        ++report.belowLimit;
        break;
    case CsvValueKind::Missing:
    {
        const bool blank = cell.find_first_not_of(" \t") == std::string::npos;
        Mended(std::string("no ") + what + (blank ? "" : " (" + Quoted(cell) + ")"), ": taken as 0");
        if (m_options.force)
            return 0.0f;
        return std::nullopt;
    }
    case CsvValueKind::NotANumber:
    {
        const CsvValueKind withComma = ReadCsvValue(cell, true).kind;
        const bool comma = !m_options.decimalComma && cell.find(',') != std::string::npos &&
                           (withComma == CsvValueKind::Number || withComma == CsvValueKind::BelowLimit);
        Problem(std::string(what) + " " + Quoted(cell) + " is not a number" +
                (comma ? " (--decimal-comma reads decimal commas)" : ""));
        return std::nullopt;
    }
    case CsvValueKind::NotFinite:
        Problem(std::string(what) + " " + Quoted(cell) + " is not a finite single-precision number");
        return std::nullopt;
    }
    if (value.value < 0)
    {
        Problem(std::string(what) + " " + cell + " is negative");
        return std::nullopt;
    }
    return value.value;
}

// The quantity the values are given for: a plain number of grams above 0 (none of the
// notations of missing or small values makes sense for it).
std::optional<float> Importer::Quantity()
{
    const std::string& cell = Cell(kFieldQuantity);
    const CsvValue value = ReadCsvValue(cell, m_options.decimalComma);
    if (value.kind == CsvValueKind::Number && value.value > 0)
        return value.value;
    if (value.kind == CsvValueKind::Number)
        Problem("quantity " + cell + (value.value < 0 ? " is negative" : " is not above 0 g"));
    else if (cell.find_first_not_of(" \t") == std::string::npos)
        Problem("no quantity");
    else if (value.kind == CsvValueKind::NotFinite)
        Problem("quantity " + Quoted(cell) + " is not a finite single-precision number");
    else
        Problem("quantity " + Quoted(cell) + " is not a number");
    return std::nullopt;
}

std::optional<std::int32_t> Importer::Group()
{
    if (!Has(kFieldGroup) && !Has(kFieldGroupName))
        return m_options.group;
    const bool useName = !Has(kFieldGroup) || (Cell(kFieldGroup).empty() && Has(kFieldGroupName));
    const std::string& text = Cell(useName ? kFieldGroupName : kFieldGroup);
    if (text.empty())
    {
        Problem("no group");
        return std::nullopt;
    }
    if (text.find_first_not_of("0123456789") == std::string::npos)
    {
        if (const auto code = GroupOfCodeOrName(text, m_options.language))
            return code;
        Problem("group code " + text + " is outside 0-7");
        return std::nullopt;
    }
    const auto known = m_groupNames.find(text);
    if (known != m_groupNames.end())
        return known->second;
    if (const auto code = GroupOfName(text, m_options.language))
        return m_groupNames[text] = *code;
    Problem("group " + Quoted(text) + " is neither a code 0-7 nor a group name");
    return std::nullopt;
}

// Adds the food of the stored name m_stored and gives its position.
std::size_t Importer::Place()
{
    foods.push_back({FoodRecordBytes(), static_cast<std::uint32_t>(lines.size())});
    EncodeRecord(m_stored.data(), NutrientValues(), foods.back().record.data());
    lines.push_back(m_line);
    return foods.size() - 1;
}

// Equal names end up side by side once the foods are in the catalogue's order, as the
// file needs them: each later one is a problem, or with force a food of its own.
void Importer::TellEqualNames()
{
    SortInCatalogueOrder(foods);
    std::vector<Later> later;
    std::size_t first = 0;
    for (std::size_t i = 1; i < foods.size(); ++i)
    {
        if (!SameName(foods[first].record, foods[i].record))
        {
            first = i;
            continue;
        }
        const std::size_t line = lines[foods[i].order];
        const std::string other = "line " + std::to_string(lines[foods[first].order]);
        const auto changed = std::lower_bound(m_changed.begin(), m_changed.end(), foods[i].order,
                                              [](const Changed& c, std::uint32_t order) { return c.order < order; });
        const std::string stored = Quoted(NameFieldUtf8(foods[i].record.data()));
        const bool cut = changed != m_changed.end() && changed->order == foods[i].order;
        const std::string text = cut ? "name " + changed->name + " becomes " + stored + " in the file, as on " + other
                                     : "name " + stored + " is already on " + other;
        if (!m_options.force)
        {
            report.problems.push_back({line, text});
            ++report.mendable;
            later.push_back({i, 0});
        }
        else if (cut)
        {
            report.changes[changed->note].text = text; // told once, with what it became
            later.push_back({i, changed->note});
        }
        else
        {
            report.changes.push_back({line, text});
            later.push_back({i, report.changes.size() - 1});
        }
    }
    if (later.empty())
        return;
    if (m_options.force)
        MakeNamesDistinct(later);
    else
    {
        // Only the first of each name stays, as the program's reader keeps it.
        std::vector<bool> drop(foods.size());
        for (const Later& food : later)
            drop[food.position] = true;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < foods.size(); ++i)
            if (!drop[i])
                foods[kept++] = foods[i];
        foods.resize(kept);
    }
    // The notes in the order of their lines again, those of a line as they came.
    const auto byLine = [](const FoodCsvNote& a, const FoodCsvNote& b) { return a.line < b.line; };
    std::stable_sort(report.problems.begin(), report.problems.end(), byLine);
    std::stable_sort(report.changes.begin(), report.changes.end(), byLine);
}

// Every food keeps its place: the later of equal names, in the order of their lines,
// get names of their own as the food file's writer gives them (DistinctStoredNames).
void Importer::MakeNamesDistinct(std::vector<Later>& later)
{
    std::sort(later.begin(), later.end(),
              [this](const Later& a, const Later& b) { return foods[a.position].order < foods[b.position].order; });
    DistinctStoredNames distinct([this](const NameField& field) { return HasName(foods, field); });
    std::vector<std::pair<NameField, std::size_t>> given; // the new names, and whose they are
    given.reserve(later.size());
    for (const Later& food : later)
    {
        NameField base;
        std::copy(foods[food.position].record.begin(), foods[food.position].record.begin() + kFoodNameSize,
                  base.begin());
        const NameField field = distinct.For(base);
        given.emplace_back(field, food.position);
        report.changes[food.note].text.append(": kept as \"").append(NameFieldUtf8(field.data())).append(1, '"');
    }
    // Renamed once every new name is chosen: HasName needs the catalogue's order. The
    // others keep theirs; the renamed ones are put after them and merged in.
    std::vector<bool> renamed(foods.size());
    for (const auto& [field, position] : given)
    {
        std::copy(field.begin(), field.end(), foods[position].record.begin());
        renamed[position] = true;
    }
    std::vector<PlacedFood> moved;
    moved.reserve(given.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < foods.size(); ++i)
    {
        if (renamed[i])
            moved.push_back(foods[i]);
        else
            foods[kept++] = foods[i];
    }
    std::copy(moved.begin(), moved.end(), foods.begin() + static_cast<std::ptrdiff_t>(kept));
    MergeInCatalogueOrder(foods, kept);
}

void Importer::Row()
{
    const std::size_t count = FieldCount();
    if (count != m_header.size())
    {
        Problem(std::to_string(count) + (count < m_header.size() ? " fields, fewer" : " fields, more") +
                " than the " + std::to_string(m_header.size()) + " of the header");
        return;
    }
    const std::size_t before = report.problems.size();
    const std::string& nameText = Cell(kFieldName);
    // Every named line takes its place among the foods, so that equal names are told;
    // once there is a problem nothing is written anyway.
    std::size_t food = kNoFood;
    SpeltName spelt;
    if (nameText.empty())
        Problem("no name");
    else if (SpellNameField(nameText, spelt))
    {
        // Nearly every name: read without the toolkit's conversions.
        m_stored = spelt.field;
        food = Place();
        if (spelt.characters > kFoodNameSize || !spelt.latin1)
            NameChanged(food, Quoted(nameText),
                        spelt.characters > kFoodNameSize ? " is over 20 characters" : " has characters outside ISO 8859-1",
                        NameFieldUtf8(m_stored.data()));
    }
    else if (const wxString name = wxString::FromUTF8(nameText); name.empty())
        Problem("the name is not UTF-8 text");
    else
    {
        const wxString stored = StoredAsItIs(name) ? name : StoredName(name);
        m_stored = EncodeName(stored);
        food = Place();
        if (stored != name)
        {
            bool latin1 = true;
            for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
                latin1 = latin1 && (*it).GetValue() <= 0xFF;
            NameChanged(food, Quoted(name),
                        name.length() > kFoodNameSize ? " is over 20 characters"
                        : !latin1                     ? " has characters outside ISO 8859-1"
                                                      : " cannot be stored as it is",
                        stored.utf8_string());
        }
    }
    const std::optional<std::int32_t> group = Group();
    const std::optional<float> carbohydrate = Nutrient(kFieldCarbohydrate);
    const std::optional<float> protein = Nutrient(kFieldProtein);
    const std::optional<float> fat = Nutrient(kFieldFat);
    const std::optional<float> quantity = Has(kFieldQuantity) ? Quantity() : std::optional<float>(kCatalogueQuantity);
    if (!group || !carbohydrate || !protein || !fat || !quantity)
        return;

    FoodEntry entry(wxString(), *carbohydrate, *protein, *fat, *quantity, *group);
    if (*quantity != kCatalogueQuantity)
        SetQuantity(entry, kCatalogueQuantity); // the program keeps every food at 100 g
    const float total = entry.GetCarbohydrate() + entry.GetProtein() + entry.GetFat();
    // Written out only for the few lines that need it: most rows come to less.
    const auto sum = [total] {
        return "carbohydrate, protein and fat come to " + FloatText(total) + " g per 100 g";
    };
    // A little room for the rounding of tables given per portion.
    if (!std::isfinite(total) || total > kRoundingLimit)
    {
        Problem(sum());
        return;
    }
    if (total > kCatalogueQuantity * 1.00001f)
    {
        Mended(sum(), ": scaled down to 100 g");
        if (!m_options.force)
            return;
        ScaleToAHundredGrams(entry, total);
    }
    if (report.problems.size() == before && food != kNoFood)
        EncodeRecord(m_stored.data(), entry.GetValues(), foods[food].record.data());
}
} // namespace

FoodCsvImport ImportFoodCsv(std::string_view bytes, const FoodCsvOptions& options)
{
    Importer importer(options);
    importer.Read(bytes);
    FoodCsvImport result;
    static_cast<FoodCsvReport&>(result) = std::move(importer.report);
    // In the order of the table's lines: sorted once at the end.
    FoodTable::Filler filler(result.table);
    for (const PlacedFood& food : importer.foods)
    {
        const FoodEntry entry = DecodeRecord(food.record.data());
        filler.Add(entry.GetName().utf8_string(), entry.GetValues());
    }
    filler.Finish();
    return result;
}

FoodCsvFile ImportFoodCsvFile(std::string_view bytes, const FoodCsvOptions& options)
{
    Importer importer(options);
    importer.Read(bytes);
    FoodCsvFile file;
    static_cast<FoodCsvReport&>(file) = std::move(importer.report);
    if (file.problems.empty())
    {
        file.records.resize(importer.foods.size());
        std::transform(importer.foods.begin(), importer.foods.end(), file.records.begin(),
                       [](const PlacedFood& food) { return food.record; });
    }
    file.foods = importer.foods.size();
    return file;
}
