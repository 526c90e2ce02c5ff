// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Meals kept in files: a CSV table in the very layout the catalogue's export writes, so
// that a spreadsheet opens a meal and the import takes its foods per 100 g, with one
// line per food the meal balance lists and the values of its quantity in the meal.
// Unlike a food file, a meal keeps names of any length and in any characters.

#include "files/file_failure.h"
#include "files/food_csv.h"
#include "files/food_csv_vocabulary.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

#include <wx/string.h>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A meal as its file holds it: the header kFoodCsvHeader, then one line per food of
/// the meal that the balance lists (above 0.1 g), in the meal's order, with its group
/// (the code, and the name in language), the grams of carbohydrate, protein and fat in
/// its quantity, and the quantity; UTF-8, RFC 4180, lines ending with CR LF, numbers
/// that read back to the same bits. A meal with nothing listed gives the header alone.
std::string MealCsv(const FoodTable& meal, Language language);

/// Why bytes are not a meal, or why one line of them is not a food of a meal.
enum class MealProblemKind
{
    None,
    NotText,         ///< bytes no text holds (zero bytes): a picture, an archive...
    FoodFile,        ///< the records of a food file
    Empty,           ///< not a single line
    MissingColumns,  ///< a table (or a text) without every column of a meal: see missing
    SameFieldTwice,  ///< two columns whose headers name field
    BrokenQuotes,    ///< quotes that do not pair up (nothing from line on is read)
    FieldCount,      ///< a line with more or fewer fields than the header
    NoName,          ///< a line with an empty name
    BadGroup,        ///< a group that is neither a whole number nor a group name (text)
    MissingValue,    ///< a value of field not given ("", "-", "nd"...)
    NotANumber,      ///< a value of field (text) that is not a number
    NotFinite,       ///< a value of field (text) that single precision cannot hold, alone
                     ///< or added to the same food's on an earlier line
    Negative,        ///< a nutrient (field, text) below 0
    NoQuantity,      ///< a quantity (text) that is not above 0 g
    OverQuantity,    ///< carbohydrate, protein and fat that come to more than the quantity
};

/// What makes bytes no meal, for a caller to say in its own words, with what a meal is
/// (kMealColumns).
struct MealProblem
{
    MealProblemKind kind = MealProblemKind::None;
    /// The line of the table the problem is on (1 is the header); 0 when it is about the
    /// whole (NotText, FoodFile, Empty).
    std::size_t line = 0;
    /// MissingColumns: the columns of a meal the header lacks, in kMealColumns' order
    /// (kFieldGroup standing for a group given by its code or its name).
    std::vector<FoodCsvField> missing;
    /// SameFieldTwice, MissingValue, NotANumber, NotFinite, Negative: the column's field.
    FoodCsvField field = kFieldName;
    /// BadGroup, NotANumber, NotFinite, Negative, NoQuantity: the field as the line
    /// gives it (UTF-8).
    std::string text;
};

bool operator==(const MealProblem& a, const MealProblem& b);
inline bool operator!=(const MealProblem& a, const MealProblem& b) { return !(a == b); }
void PrintTo(const MealProblem& problem, std::ostream* os);

/// The columns a meal needs, in the order of kFoodCsvHeader; the group may be given by
/// its code or by its name (group_name).
constexpr FoodCsvField kMealColumns[] = {kFieldName,    kFieldGroup, kFieldCarbohydrate,
                                         kFieldProtein, kFieldFat,   kFieldQuantity};

struct MealCsvRead
{
    FoodTable meal; ///< empty when there is a problem
    MealProblem problem;
};

/// Reads a meal from a CSV table's bytes, whatever saved it: UTF-8 or Windows-1252
/// (a UTF-8 byte-order mark is skipped), fields delimited by ',', ';' or tabs, numbers
/// with a decimal point or comma, all found from the bytes alone. Columns are found by
/// their header as the import finds them (the export's names, and the words of the
/// three languages), other columns ignored; the notations "traces" and "< x" of the
/// import are taken too. A group is a whole number (any code, as the program may hold
/// it) or a group name; the export's code is used unless it is empty. Names are kept
/// as they are; a food on two lines has their quantities and values added. The first
/// problem ends the reading.
MealCsvRead ReadMealCsv(std::string_view bytes);

/// What happened to a meal file, for the caller to word.
enum class MealFileStatus
{
    Done,
    CannotRead,  ///< the file could not be opened or read (error)
    CannotWrite, ///< the file could not be written (error); the file on disk is as it was
                 ///< wherever the safe replacement could do so
    NotAMeal,    ///< the file was read, and is no meal (problem)
};

struct MealFileOutcome
{
    MealFileStatus status = MealFileStatus::Done;
    int error = 0;       ///< CannotRead, CannotWrite: the system's error number (errno)
    /// CannotRead, CannotWrite: what failed, as a food file's failure says it (Read; or
    /// Write, NotRegularFile, ForeignLink, ForeignFile), for the same words.
    FileFailureKind failureKind = FileFailureKind::Read;
    wxString path;       ///< the file, as given
    MealProblem problem; ///< NotAMeal: why
    /// Done: what the file was when it was read or once written, for the guard against
    /// a file changed on disk since (FileChangedSince).
    std::optional<FileStamp> stamp;
};

struct MealFile
{
    FoodTable meal; ///< empty unless the outcome is Done
    MealFileOutcome outcome;
};

/// The path a meal is saved under when its name was typed without an extension:
/// ".csv" added (WithDefaultExtension).
wxString WithMealFileExtension(const wxString& path);

/// Reads the meal file at path. A file that is no text (a picture, a food file) is
/// judged from its first bytes, before the rest is read. Nothing is logged.
MealFile ReadMealFile(const wxString& path);

/// Writes MealCsv(meal, language) to path through the safe file replacement
/// (files/file_replacement.h). Nothing is logged.
MealFileOutcome WriteMealFile(const wxString& path, const FoodTable& meal, Language language);
