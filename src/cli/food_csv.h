// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Food tables as CSV (RFC 4180, UTF-8): the catalogue written out, and a table read in
// with every check made before anything is written.

#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

#include <cstddef>
#include <cstdint>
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

struct FoodCsvOptions
{
    char delimiter = ',';
    bool decimalComma = false; ///< numbers written "12,5" (a point is taken too)
    bool force = false;        ///< cut and replace names as the writer does, and say so
    Language language = kFrench; ///< whose group names are tried first
};

/// One finding, with the line of the table where its record starts (1 = the header).
struct FoodCsvNote
{
    std::size_t line;
    std::string text;
};

struct FoodCsvImport
{
    FoodTable table;
    std::vector<FoodCsvNote> problems; ///< any of them: nothing may be written
    std::vector<FoodCsvNote> changes;  ///< what --force changed
};

/// Reads a whole CSV table (a UTF-8 byte-order mark is skipped). Columns are found by
/// their header in French, English or Spanish, case and accents ignored; a quantity
/// column rescales the values to 100 g; the group may be a code or a group name.
FoodCsvImport ImportFoodCsv(std::string_view bytes, const FoodCsvOptions& options);

/// The same reading and checks, giving the food file itself instead of the table: its
/// records one after the other are the very bytes WriteFoodFile writes for
/// ImportFoodCsv's table, built without it.
struct FoodCsvFile
{
    std::vector<FoodRecordBytes> records; ///< left empty when there is a problem
    std::size_t foods = 0;
    std::vector<FoodCsvNote> problems;
    std::vector<FoodCsvNote> changes;
};
FoodCsvFile ImportFoodCsvFile(std::string_view bytes, const FoodCsvOptions& options);
