// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The food file's records built straight from a table's lines, without a catalogue in
// between: the name fields as the file stores them, the names made distinct, and the
// catalogue's order the writer keeps.

#include "files/food_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What the file makes of a name given in UTF-8, found without the toolkit's strings.
struct SpeltName
{
    NameField field;        ///< as StoredName's name is stored: spelt in Latin-1, cut
    std::size_t characters; ///< the name's length in characters
    bool latin1;            ///< whether every character of the name is in ISO 8859-1
};

/// The stored field of a well-formed UTF-8 name, as the long way (StoredName) gives
/// it: characters outside ISO 8859-1 spelt (SpellInLatin1), then cut to 20 bytes. False
/// for a text this does not settle, which has to go the long way: not well-formed
/// UTF-8, a zero, or a field that would end with what the reader trims or might trim
/// (white space, controls, 80 to A0).
bool SpellNameField(std::string_view utf8, SpeltName& name);

/// A stored name (the field up to its padding) in UTF-8, as DecodeName gives it.
std::string NameFieldUtf8(const std::uint8_t* field);

/// Whether the file gives the name back as it is (the long way's quick answer).
bool StoredAsItIs(const wxString& name);
/// The name as the file gives it back: spelt in Latin-1, cut to 20 characters,
/// trailing white space dropped.
wxString StoredName(const wxString& name);

/// A food's record with the place its line had in the table.
struct PlacedFood
{
    FoodRecordBytes record;
    std::uint32_t order;
};

/// Foods in the catalogue's order, the order the program's writer gives them: names by
/// character code, a name before its longer forms; equal names in the order they came,
/// side by side.
void SortInCatalogueOrder(std::vector<PlacedFood>& foods);
/// The same order again once the names of the foods from first on have changed, the
/// others being still in order: those sorted, then merged with the others.
void MergeInCatalogueOrder(std::vector<PlacedFood>& foods, std::size_t first);
/// Whether two records have the same name.
bool SameName(const FoodRecordBytes& a, const FoodRecordBytes& b);
/// Whether foods, in the catalogue's order, have a food of that name.
bool HasName(const std::vector<PlacedFood>& sorted, const NameField& name);
