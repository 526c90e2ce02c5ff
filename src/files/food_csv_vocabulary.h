// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of food tables: which field a column's header names, in French, English or
// Spanish and with the units and qualifiers published tables add to it, and which
// group a group name stands for.

#include "i18n/translation_dictionary.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What a column of a food table can hold.
enum FoodCsvField
{
    kFieldName,
    kFieldGroup,
    kFieldGroupName, ///< the export's second group column: used when the code is empty
    kFieldCarbohydrate,
    kFieldProtein,
    kFieldFat,
    kFieldQuantity,
    kFieldCount
};

/// The field as messages name it: "name", "group name", "carbohydrate"...
const char* FieldWhat(FoodCsvField field);
/// The field's header in the export (name, group, group_name, carbohydrate...).
const char* FieldExportName(FoodCsvField field);

/// The fields --column FIELD=HEADER can give a column, as a user writes them.
constexpr const char* kColumnOptionFields = "name, group, carbohydrate, protein, fat, quantity";
/// The field of a --column option (one of kColumnOptionFields, exactly).
std::optional<FoodCsvField> FieldOfColumnOption(std::string_view field);

/// The field a header names (UTF-8), in any of the three languages, case and accents
/// ignored, and whatever it adds in parentheses or brackets (units such as
/// "(g/100 g)") or after a comma (qualifiers such as ", N x 6.25"): "Glucides
/// (g/100 g)" is the carbohydrate. Nothing for a column the catalogue does not keep.
std::optional<FoodCsvField> FieldOfHeader(std::string_view header);

/// The code of a group name (UTF-8) in any of the three languages, case, accents and a
/// final plural s ignored; the names of language are tried first.
std::optional<std::int32_t> GroupOfName(std::string_view name, Language language);
/// A group as a user gives it: a code 0-7 or a group name.
std::optional<std::int32_t> GroupOfCodeOrName(std::string_view text, Language language);

/// The name of a group code in language; empty for a code outside 0-7.
wxString GroupNameIn(std::int32_t code, Language language);
