// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Food tables as CSV (RFC 4180): the catalogue or a meal written out
// (food_csv_export.cpp), and a table read in with every check made before anything is
// written (food_csv_import.cpp), UTF-8 or Windows-1252, in the notations published food
// tables use.

#include "files/csv_reader.h"
#include "files/food_csv_vocabulary.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The header export writes; import also takes the dictionary's words for each column.
constexpr const char* kFoodCsvHeader = "name,group,group_name,carbohydrate,protein,fat,quantity";

/// The shortest decimal text that reads back to the same float (inf and nan as such).
std::string FloatText(float value);

/// The catalogue as CSV: the header, then one line per food in catalogue order, lines
/// ending with CR LF, group names in language, fields quoted only where needed.
std::string ExportFoodCsv(const FoodTable& table, Language language);
/// The same with only the foods whose values keep accepts: the one writer of food
/// tables and meals.
std::string ExportFoodCsv(const FoodTable& table, Language language, bool (*keep)(const NutrientValues&));

/// A column chosen for a field by its exact header text (--column FIELD=HEADER).
struct FoodCsvColumnChoice
{
    FoodCsvField field;
    std::string header; ///< UTF-8
};

struct FoodCsvOptions
{
    char delimiter = ',';
    bool decimalComma = false; ///< numbers written "12,5" (a point is taken too)
    /// Mend what the writer can: cut and spell names, make names equal once cut
    /// distinct, take missing values as 0, scale nutrients a little over 100 g per
    /// 100 g down; each change said.
    bool force = false;
    Language language = kFrench; ///< whose group names are tried first
    FoodCsvEncoding encoding = FoodCsvEncoding::Detect;
    std::vector<FoodCsvColumnChoice> columns; ///< chosen by the user over the headers
    std::optional<std::int32_t> group;        ///< every food's group, for a table without one
};

/// One finding, with the line of the table where its record starts (1 = the header).
struct FoodCsvNote
{
    std::size_t line;
    std::string text;
};

/// What reading a table found, besides its foods.
struct FoodCsvReport
{
    std::vector<FoodCsvNote> problems; ///< any of them: nothing may be written
    std::vector<FoodCsvNote> changes;  ///< what --force changed
    /// How many of the problems are options that do not fit the table (a --column
    /// header it does not have, --group for a table with a group column).
    std::size_t misfits = 0;
    std::size_t mendable = 0; ///< how many of the problems force would mend
    /// When the table was found not to be UTF-8, and so read as Windows-1252: the line
    /// of its first byte that is not UTF-8 (0 otherwise).
    std::size_t firstNonUtf8Line = 0;
    std::size_t traces = 0;     ///< values "traces" or "tr" read as 0
    std::size_t belowLimit = 0; ///< values "< x" read as BelowLimitValue(x)
};

struct FoodCsvImport : FoodCsvReport
{
    FoodTable table;
};

/// Reads a whole CSV table (a UTF-8 byte-order mark is skipped). Columns are found by
/// their header in French, English or Spanish, case, accents, units and qualifiers
/// ignored, or as options choose them; a quantity column rescales the values to 100 g;
/// the group may be a code or a group name.
FoodCsvImport ImportFoodCsv(std::string_view bytes, const FoodCsvOptions& options);

/// The same reading and checks, giving the food file itself instead of the table: its
/// records one after the other are the very bytes WriteFoodFile writes for
/// ImportFoodCsv's table, built without it.
struct FoodCsvFile : FoodCsvReport
{
    std::vector<FoodRecordBytes> records; ///< left empty when there is a problem
    std::size_t foods = 0;
};
FoodCsvFile ImportFoodCsvFile(std::string_view bytes, const FoodCsvOptions& options);
