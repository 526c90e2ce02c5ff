// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/meal_file.h"

#include "files/csv_reader.h"
#include "files/file_replacement.h"
#include "files/food_csv_values.h"
#include "files/food_file.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Up to 1 % more nutrients than the quantity is taken for the rounding of published
// figures (an oil at 100.01 g in 100 g), as the import takes it.
constexpr float kRoundingAllowance = 1.01f;

// A meal's foods, read from a table once its delimiter is known; or, for headerOnly,
// how many of a meal's columns its header names.
class MealReader : public CsvReader
{
public:
    MealReader(char delimiter, bool headerOnly) : CsvReader(delimiter, FoodCsvEncoding::Utf8), m_headerOnly(headerOnly)
    {
        m_column.fill(-1);
    }

    FoodTable meal;
    MealProblem problem;
    std::size_t columnsFound = 0; // of kMealColumns, a group column counting for the group

private:
    void Record() override
    {
        if (!m_headerRead)
            Header();
        else
            Row();
        if (m_headerOnly || problem.kind != MealProblemKind::None)
            StopReading();
    }
    void Header();
    void Row();
    bool Has(FoodCsvField field) const { return m_column[field] >= 0; }
    const std::string& Cell(FoodCsvField field) const { return Field(static_cast<std::size_t>(m_column[field])); }
    void Problem(MealProblemKind kind, FoodCsvField field = kFieldName, const std::string& text = std::string())
    {
        problem.kind = kind;
        problem.line = Line();
        problem.field = field;
        problem.text = text;
    }
    bool Group(std::int32_t& group);
    bool Nutrient(FoodCsvField field, float& value);
    bool Quantity(float& value);

    bool m_headerOnly;
    bool m_headerRead = false;
    std::size_t m_fieldCount = 0;
    std::array<int, kFieldCount> m_column;
};

void MealReader::Header()
{
    m_headerRead = true;
    m_fieldCount = FieldCount();
    for (std::size_t i = 0; i < m_fieldCount; ++i)
    {
        const auto field = FieldOfHeader(Field(i));
        if (!field)
            continue;
        if (Has(*field))
        {
            if (problem.kind == MealProblemKind::None)
                Problem(MealProblemKind::SameFieldTwice, *field);
            continue;
        }
        m_column[*field] = static_cast<int>(i);
    }
    std::vector<FoodCsvField> missing;
    for (const FoodCsvField field : kMealColumns)
    {
        const bool found = Has(field) || (field == kFieldGroup && Has(kFieldGroupName));
        if (found)
            ++columnsFound;
        else
            missing.push_back(field);
    }
    if (!missing.empty())
    {
        Problem(MealProblemKind::MissingColumns);
        problem.missing = std::move(missing);
    }
    // Past the header, only the fields of a meal's columns are kept.
    std::vector<bool> keep(m_fieldCount, false);
    for (const int column : m_column)
        if (column >= 0)
            keep[static_cast<std::size_t>(column)] = true;
    KeepColumns(std::move(keep));
}

bool MealReader::Group(std::int32_t& group)
{
    const bool useName = !Has(kFieldGroup) || (Cell(kFieldGroup).empty() && Has(kFieldGroupName));
    const std::string& text = Cell(useName ? kFieldGroupName : kFieldGroup);
    const char* const end = text.data() + text.size();
    const char* first = text.data();
    if (first != end && *first == '+')
        ++first;
    // Any code the program may hold, so that every meal it writes reads back.
    const auto [at, error] = std::from_chars(first, end, group);
    if (first != end && at == end && error == std::errc())
        return true;
    if (const auto code = GroupOfName(text, kFrench))
    {
        group = *code;
        return true;
    }
    Problem(MealProblemKind::BadGroup, useName ? kFieldGroupName : kFieldGroup, text);
    return false;
}

bool MealReader::Nutrient(FoodCsvField field, float& value)
{
    // A decimal comma or a point, whichever the number has: a meal re-saved by a
    // spreadsheet opens whatever its locale.
    const std::string& text = Cell(field);
    const CsvValue read = ReadCsvValue(text, true);
    switch (read.kind)
    {
    case CsvValueKind::Number:
        if (read.value < 0)
        {
            Problem(MealProblemKind::Negative, field, text);
            return false;
        }
        break;
    case CsvValueKind::Traces:
    case CsvValueKind::BelowLimit:
        break;
    case CsvValueKind::Missing:
        Problem(MealProblemKind::MissingValue, field, text);
        return false;
    case CsvValueKind::NotANumber:
        Problem(MealProblemKind::NotANumber, field, text);
        return false;
    case CsvValueKind::NotFinite:
        Problem(MealProblemKind::NotFinite, field, text);
        return false;
    }
    value = read.value;
    return true;
}

// The grams of the food in the meal: a plain number above 0.
bool MealReader::Quantity(float& value)
{
    const std::string& text = Cell(kFieldQuantity);
    const CsvValue read = ReadCsvValue(text, true);
    switch (read.kind)
    {
    case CsvValueKind::Number:
        if (read.value > 0)
        {
            value = read.value;
            return true;
        }
        Problem(MealProblemKind::NoQuantity, kFieldQuantity, text);
        return false;
    case CsvValueKind::Missing:
        Problem(MealProblemKind::MissingValue, kFieldQuantity, text);
        return false;
    case CsvValueKind::NotFinite:
        Problem(MealProblemKind::NotFinite, kFieldQuantity, text);
        return false;
    case CsvValueKind::Traces:
    case CsvValueKind::BelowLimit:
    case CsvValueKind::NotANumber:
        break;
    }
    Problem(MealProblemKind::NotANumber, kFieldQuantity, text);
    return false;
}

void MealReader::Row()
{
    if (FieldCount() != m_fieldCount)
    {
        Problem(MealProblemKind::FieldCount);
        return;
    }
    const std::string& nameText = Cell(kFieldName);
    if (nameText.empty())
    {
        Problem(MealProblemKind::NoName);
        return;
    }
    NutrientValues v;
    if (!Group(v.group) || !Nutrient(kFieldCarbohydrate, v.carbohydrate) || !Nutrient(kFieldProtein, v.protein) ||
        !Nutrient(kFieldFat, v.fat) || !Quantity(v.quantity))
        return;
    // The bytes are UTF-8 here, whatever the file's encoding was.
    const wxString name = wxString::FromUTF8(nameText.data(), nameText.size());
    NutrientValues* earlier = meal.Find(name);
    NutrientValues food = v;
    if (earlier)
    {
        // The same food twice is one food of both quantities, in the group it came in.
        food = *earlier;
        food.carbohydrate += v.carbohydrate;
        food.protein += v.protein;
        food.fat += v.fat;
        food.quantity += v.quantity;
        const struct
        {
            FoodCsvField field;
            float value;
        } sums[] = {{kFieldCarbohydrate, food.carbohydrate},
                    {kFieldProtein, food.protein},
                    {kFieldFat, food.fat},
                    {kFieldQuantity, food.quantity}};
        for (const auto& added : sums)
            if (!std::isfinite(added.value))
            {
                // Beyond single precision once added: this line's value is one too many.
                Problem(MealProblemKind::NotFinite, added.field, Cell(added.field));
                return;
            }
    }
    // Checked on the food as the meal holds it, so that it reads back from the meal's
    // own file alike.
    if (food.carbohydrate + food.protein + food.fat > food.quantity * kRoundingAllowance)
    {
        Problem(MealProblemKind::OverQuantity);
        return;
    }
    if (earlier)
        *earlier = food;
    else
        meal.Insert(name, food);
}

bool HasListedValues(const NutrientValues& values)
{
    return IsListedFood(values, kAllGroups);
}

// What bytes with zero bytes in them are: no text at all.
MealProblemKind NotTextKind(const std::uint8_t* bytes, std::size_t size)
{
    const std::size_t judged = std::min(size, kJudgedRecords * kFoodRecordSize);
    return size >= kFoodRecordSize && LooksLikeFoodFile(bytes, judged) ? MealProblemKind::FoodFile
                                                                       : MealProblemKind::NotText;
}

// Appends what the descriptor gives until it ends or bytes holds limit bytes; false with
// errno on a read error.
bool ReadUpTo(int fd, std::string& bytes, std::size_t limit)
{
    char buffer[1 << 16];
    while (bytes.size() < limit)
    {
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}
} // namespace

bool operator==(const MealProblem& a, const MealProblem& b)
{
    return a.kind == b.kind && a.line == b.line && a.missing == b.missing && a.field == b.field && a.text == b.text;
}

void PrintTo(const MealProblem& problem, std::ostream* os)
{
    static const char* const kinds[] = {
        "None",         "NotText",    "FoodFile",     "Empty",      "MissingColumns", "SameFieldTwice",
        "BrokenQuotes", "FieldCount", "NoName",       "BadGroup",   "MissingValue",   "NotANumber",
        "NotFinite",    "Negative",   "NoQuantity",   "OverQuantity"};
    *os << "{" << kinds[static_cast<int>(problem.kind)] << ", line " << problem.line;
    if (!problem.missing.empty())
    {
        *os << ", missing";
        for (const FoodCsvField field : problem.missing)
            *os << " " << FieldExportName(field);
    }
    *os << ", field " << FieldExportName(problem.field) << ", \"" << problem.text << "\"}";
}

std::string MealCsv(const FoodTable& meal, Language language)
{
    return ExportFoodCsv(meal, language, HasListedValues);
}

MealCsvRead ReadMealCsv(std::string_view bytes)
{
    MealCsvRead read;
    if (bytes.find('\0') != std::string_view::npos)
    {
        read.problem.kind = NotTextKind(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return read;
    }
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.remove_prefix(3);
    // The encoding is told once, for every delimiter tried.
    std::string converted;
    if (FirstNonUtf8Byte(bytes) != std::string_view::npos)
    {
        converted = Windows1252ToUtf8(bytes);
        bytes = converted;
    }
    // The delimiter is the one whose header names most of a meal's columns (the comma
    // when none names any).
    char delimiter = ',';
    std::size_t found = 0;
    for (const char candidate : {',', ';', '\t'})
    {
        MealReader header(candidate, true /* header only */);
        header.Read(bytes);
        if (header.columnsFound > found)
        {
            found = header.columnsFound;
            delimiter = candidate;
        }
    }
    MealReader reader(delimiter, false /* the whole table */);
    const CsvReading reading = reader.Read(bytes);
    if (reader.problem.kind != MealProblemKind::None)
        read.problem = std::move(reader.problem);
    else if (reading.brokenQuotesLine != 0)
    {
        read.problem.kind = MealProblemKind::BrokenQuotes;
        read.problem.line = reading.brokenQuotesLine;
    }
    else if (reading.records == 0)
        read.problem.kind = MealProblemKind::Empty;
    else
        read.meal = std::move(reader.meal);
    return read;
}

wxString WithMealFileExtension(const wxString& path)
{
    return WithDefaultExtension(path, ".csv");
}

MealFile ReadMealFile(const wxString& path)
{
    MealFile file;
    file.outcome.path = path;
    const auto failed = [&file] {
        file.outcome.status = MealFileStatus::CannotRead;
        file.outcome.error = errno;
        return file;
    };
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed();
    struct stat st;
    std::string bytes;
    bool sound = ::fstat(fd, &st) == 0;
    if (sound && !S_ISREG(st.st_mode))
    {
        // A folder, a device or a pipe holds no meal; reading one could wait for ever.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        sound = false;
    }
    // A file that is no text is told from its first bytes: a large picture opened by
    // mistake is not read whole.
    const std::size_t judged = kJudgedRecords * kFoodRecordSize;
    sound = sound && ReadUpTo(fd, bytes, judged);
    if (sound && bytes.size() == judged && bytes.find('\0') == std::string::npos)
        sound = ReadUpTo(fd, bytes, static_cast<std::size_t>(-1));
    if (!sound)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        return failed();
    }
    file.outcome.stamp = StampOfOpenFile(fd);
    ::close(fd);
    MealCsvRead read = ReadMealCsv(bytes);
    if (read.problem.kind != MealProblemKind::None)
    {
        file.outcome.status = MealFileStatus::NotAMeal;
        file.outcome.problem = std::move(read.problem);
        return file;
    }
    file.meal = std::move(read.meal);
    return file;
}

MealFileOutcome WriteMealFile(const wxString& path, const FoodTable& meal, Language language)
{
    MealFileOutcome outcome;
    outcome.path = path;
    const std::string csv = MealCsv(meal, language);
    // The caller words the failure in the program's language.
    FileFailure failure;
    FileStamp stamp;
    if (!ReplaceFileContent(path, csv.data(), csv.size(), &failure, &stamp))
    {
        outcome.status = MealFileStatus::CannotWrite;
        outcome.error = failure.error != 0 ? failure.error : EIO;
        outcome.failureKind = failure.kind;
        return outcome;
    }
    outcome.stamp = stamp;
    return outcome;
}
