// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_failure.h"
#include "model/food_entry.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FoodTable;

/// Size of one record, in both the current and the older layout.
constexpr std::size_t kFoodRecordSize = 40;
/// Bytes of the name field: ISO 8859-1, padded with blanks, no terminator.
constexpr std::size_t kFoodNameSize = 20;

using FoodRecordBytes = std::array<std::uint8_t, kFoodRecordSize>;

/// Which record layout a file was read in.
enum class FoodFileLayout
{
    Current, ///< group as int32 before the four floats
    Legacy,  ///< group byte after the four floats
    Empty,   ///< no record at all
    NotFoodFile, ///< most of the first records hold values no food can have: not read
};

/// How many records at the start of a file decide whether it is a food file at all.
constexpr std::size_t kJudgedRecords = 64;

/// Whether a record holds values a food can have, read in the current (legacy false)
/// or the older layout: finite amounts, none negative, a quantity above 0 that they
/// do not exceed far (twice), and in the current layout a group code of 0 to 255.
bool PlausibleRecord(const std::uint8_t* record, bool legacy);
/// Whether the start of a file (its first kJudgedRecords records or fewer) is that of
/// a food file: at least half of those records plausible in one layout or the other.
/// A picture, a text or random bytes opened by mistake are not; a file of real foods
/// with a few odd values is. Bytes shorter than a record count as a food file (an
/// empty one).
bool LooksLikeFoodFile(const std::uint8_t* bytes, std::size_t size);

/// The name field of a record: Latin-1, cut to 20 characters, padded with blanks;
/// characters outside ISO 8859-1 are spelt first (SpellInLatin1: œ as oe, '?' for what
/// has no plain spelling).
std::array<std::uint8_t, kFoodNameSize> EncodeName(const wxString& name);
/// Bytes up to the first zero or the 20th byte, decoded from Latin-1, trailing
/// white space removed.
wxString DecodeName(const std::uint8_t* field);

/// A name field as the file stores it: ISO 8859-1 bytes padded with blanks. A stored
/// name never ends with a blank (the reader trims them), so the field tells names apart.
using NameField = std::array<std::uint8_t, kFoodNameSize>;

/// The length of the name in a field, padding left out.
std::size_t NameLength(const std::uint8_t* field);

/// The field of the k-th food (k >= 2) whose stored name is base's: as much of base as
/// leaves room, then "~k", within the 20 bytes ("Fromage de chevre ~2").
NameField DistinctNameField(const NameField& base, unsigned k);

/// The one rule that gives a food whose stored name an earlier food of the same file
/// already has a name of its own: the lowest "~k" (DistinctNameField) that no food of
/// the whole file is stored under and that was not given before. A name the file keeps
/// as it is therefore always stays its own food's, whatever order the foods come in.
/// The food file's writer and the import of a table both name foods through it.
class DistinctStoredNames
{
public:
    /// taken tells whether a food of the file is stored under a field.
    explicit DistinctStoredNames(std::function<bool(const NameField&)> taken);
    /// The field for the next food whose stored name is base, in the order they are
    /// numbered.
    NameField For(const NameField& base);

private:
    std::function<bool(const NameField&)> m_taken;
    // Per part kept before "~", the number to try next, so that names cut from many
    // others sharing their first characters try each number once.
    std::map<std::string, unsigned> m_next;
    std::set<NameField> m_given;
};

/// Whether a food file gives the name back exactly as it is: at most 20 characters,
/// all of them from ISO 8859-1, and nothing the reader would cut.
bool FoodFileKeepsName(const wxString& name);

/// The name of a food of catalogue, other than the one named except, that a food file
/// would store under the same name as name (cut to 20 characters, spelt in Latin-1):
/// the two would come back as one food. Empty when there is none.
wxString FoodStoredAlike(const FoodTable& catalogue, const wxString& name,
                         const wxString& except = wxString());

/// One record in the current layout, little-endian.
FoodRecordBytes EncodeRecord(const wxString& name, const NutrientValues& values);
/// The same from a name field already encoded (EncodeName's bytes), written to out.
void EncodeRecord(const std::uint8_t* nameField, const NutrientValues& values, std::uint8_t* out);
FoodEntry DecodeRecord(const std::uint8_t* record);
/// One record of the older layout: four floats, then the group byte, 3 bytes ignored.
FoodEntry DecodeLegacyRecord(const std::uint8_t* record);

/// Every whole record of a file's bytes inserted into table (first of a name wins);
/// a trailing partial record is dropped.
void DecodeCurrentRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table);
void DecodeLegacyRecords(const std::vector<std::uint8_t>& bytes, FoodTable& table);

/// The whole file in one read. False, with failure set when given, when it cannot be
/// opened or read (a directory counts as such); nothing is logged.
bool ReadFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes,
                   FileFailure* failure = nullptr);

/// The bytes of a food file, read whole unless its first records show it is no food
/// file: that is judged before the rest is read, so that a large file opened by mistake
/// is refused at once. False with failure set (Read or NotFoodFile) otherwise. stamp,
/// when given, gets what the file was when it was opened.
bool ReadFoodFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes, FileFailure& failure,
                       FileStamp* stamp = nullptr);

/// A table read in the current layout is of the older layout when its first food
/// does not hold exactly 100 g; a table with no food is Empty.
FoodFileLayout DetectLayout(const FoodTable& readInCurrentLayout);

/// Clears table and fills it from a file's bytes with the layout check and, for the
/// older layout, the conversion; no message, no balance food. Bytes that are not a
/// food file (LooksLikeFoodFile) give NotFoodFile and leave table as it was.
FoodFileLayout DecodeFoodFile(const std::vector<std::uint8_t>& bytes, FoodTable& table);

/// What a reading of a food file found besides its foods.
struct FoodFileReading
{
    std::optional<FileFailure> failure; ///< why nothing was read (Read or NotFoodFile)
    std::size_t partialBytes = 0;       ///< bytes after the last whole record: not a food, not kept
    FileStamp stamp;                    ///< what the file was when it was opened
};

/// The one food file loader, for the program and the companion command alike: reads
/// a food file with the layout check and the older-layout conversion (no message, no
/// balance food). Nothing, and table untouched, when it cannot be opened or read. A
/// file that is not a food file is judged from its first records, before the rest is
/// read, and gives NotFoodFile with table untouched. Nothing is logged: reading says
/// what failed, and how many bytes at the end were not a whole record.
std::optional<FoodFileLayout> ReadFoodFile(const wxString& path, FoodTable& table,
                                           FoodFileReading& reading);
/// The same, for a caller that needs nothing but the foods.
std::optional<FoodFileLayout> ReadFoodFile(const wxString& path, FoodTable& table);

/// The path a food file is saved under when its name was typed without an extension:
/// ".sapd" added, as desktop programs do, so that the file shows under the food file
/// filter of "Ouvrir". A name with an extension (a dot after its first character) is
/// kept as typed.
wxString WithFoodFileExtension(const wxString& path);
/// The same rule for any kind of file: extension (with its dot) added to a name typed
/// without one.
wxString WithDefaultExtension(const wxString& path, const wxString& extension);

/// True when nothing at all exists at path (a dangling symbolic link counts as
/// missing), so that a reader can tell an expected absence from a failure without
/// anything being logged.
bool FoodFileMissing(const wxString& path);

/// A food that the file stores under another name than the catalogue's.
struct RenamedFood
{
    wxString name;   ///< in the catalogue
    wxString stored; ///< in the file, ending "~2", "~3"...
};

/// What a writing of a food file did besides writing.
struct FoodFileWriting
{
    std::optional<FileFailure> failure; ///< why it was not written
    std::vector<RenamedFood> renamed;   ///< foods stored under a name of their own
    FileStamp stamp;                    ///< what the file is once written
};

/// Every food of table, in order, as current-layout records, through the file
/// replacement (files/file_replacement.h): the previous file survives any failure
/// wherever a temporary file can be renamed over it, and links, owner and permissions
/// stay. A food whose stored name would equal an earlier one's is written under a
/// distinct name ending "~2", "~3"... (told in writing.renamed), so that no food is
/// lost at the next reading. The food named leftOut, if any, is not written. Nothing
/// is logged: writing says what failed.
bool WriteFoodFile(const wxString& path, const FoodTable& table, FoodFileWriting& writing,
                   const wxString& leftOut = wxString());
/// The same, for a caller that needs to know nothing but whether it was written.
bool WriteFoodFile(const wxString& path, const FoodTable& table);
/// Records already encoded and in the catalogue's order, as one food file, through the
/// file replacement: what WriteFoodFile and the import of a table both write with.
bool WriteFoodRecords(const wxString& path, const std::vector<FoodRecordBytes>& records,
                      FileFailure* failure, FileStamp* stamp = nullptr);
