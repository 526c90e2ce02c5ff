// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/food_file.h" // the rules of stored names: FoodFileKeepsName, FoodStoredAlike
#include "model/food_entry.h"

#include <wx/string.h>

#include <array>
#include <iosfwd>

class FoodSearch;
class FoodTable;

/// Which of the food editor's controls are enabled.
enum class EditorMode
{
    Browse,   ///< a catalogue food is current
    Renaming, ///< a new name is being typed
    Edited,   ///< the current food was just changed
    NewFood,  ///< a name not in the catalogue was typed
};

/// What "Annule" takes back; one level only.
enum class EditorUndo
{
    UndoNone,
    UndoRename,
    UndoChange,
    UndoAdd,
    UndoDelete, ///< puts the deleted food back and makes it current
};

/// The enabled state of each of the editor's controls (the three value fields and
/// the group list go together).
struct EditorEnabling
{
    bool nameField = false;
    bool newNameField = false;
    bool undoButton = false;
    bool deleteButton = false;
    bool renameButton = false;
    bool addButton = false;
    bool valuesAndGroup = false;
};

bool operator==(const EditorEnabling& a, const EditorEnabling& b);
inline bool operator!=(const EditorEnabling& a, const EditorEnabling& b) { return !(a == b); }
void PrintTo(const EditorEnabling& e, std::ostream* os);
void PrintTo(EditorMode mode, std::ostream* os);
void PrintTo(EditorUndo undo, std::ostream* os);

/// The enabling table. hasCurrentFood: the edited food's name is a key of the
/// catalogue. Without it (an empty catalogue) nothing that changes or removes the
/// current food is enabled, so the group list and value fields are enabled only for
/// a food that is in the catalogue.
EditorEnabling EnabledControls(EditorMode mode, bool catalogueChanged, EditorUndo lastUndo,
                               bool hasCurrentFood);

/// A typed name as it is looked up and stored: trailing white space removed
/// (leading kept), first character upper case, the rest lower case.
wxString NormaliseFoodName(const wxString& typed);

/// The food of catalogue that a name typed into the editor's name field calls up: the
/// name normalised (NormaliseFoodName) when the catalogue holds it; otherwise the one
/// name equal to it when case, accents and punctuation are ignored ("epinards" calls up
/// "Épinards"). Empty when there is none, or more than one: the typed name is then a
/// new food. search follows catalogue.
wxString FoodCalledUpBy(const FoodTable& catalogue, const FoodSearch& search, const wxString& typed);

/// What a text typed into a value field is.
enum class TypedValue
{
    Number,
    Empty,      ///< nothing but blanks
    NotANumber, ///< not a finite number (an infinity, NaN or beyond double precision included)
    Negative,   ///< no food holds less than nothing
};

void PrintTo(TypedValue read, std::ostream* os);

/// Reads a text typed into a value field: the whole text (blanks around it aside), with
/// a decimal point or a decimal comma. value is set only for a Number; a number too
/// large for a food's floats is still one, and the cap then brings it down.
TypedValue ReadTypedValue(const wxString& text, double* value);

/// What the editor tells, in the current language, when it does not keep what was
/// typed. nutrient is the French name ("Glucides", "Protides" or "Lipides"), kept the
/// value now stored, written as the field shows it, typed the text that was refused.
wxString ValueCappedMessage(const wxString& nutrient, const wxString& kept);
wxString ValueRefusedMessage(TypedValue why, const wxString& typed, const wxString& nutrient,
                             const wxString& kept);

/// The value a nutrient takes when v is typed for it, food holding the values before
/// the change and oldValue being that nutrient's current value: v, cut to 99.99 minus
/// the other two nutrients whenever it would bring the three to 99.99 or more, and never
/// below 0 (when the other two already reach the cap).
float CappedNutrientValue(const FoodEntry& food, float oldValue, double v);

/// Why a name cannot be given to a food of the catalogue.
enum class FoodNameRefusal
{
    None,
    Empty,       ///< nothing but blanks was typed
    Taken,       ///< the catalogue holds a food of that very name
    StoredAlike, ///< a food file would store it as the name of another food (other)
};

struct FoodNameCheck
{
    FoodNameRefusal refusal = FoodNameRefusal::None;
    wxString other; ///< StoredAlike: the food whose name the file would store alike
};

/// The editor's refusals of a name (already normalised, NormaliseFoodName) for a food
/// added to the catalogue, or given to the food named renamed: empty, taken, or stored
/// alike with another food's (FoodStoredAlike), in that order.
FoodNameCheck CheckNewFoodName(const FoodTable& catalogue, const wxString& name,
                               const wxString& renamed = wxString());
/// What the editor tells of a refused name, in the current language: the same for an
/// empty name as for a taken one, and the name of the other food for one stored alike.
/// Empty for a name not refused.
wxString FoodNameRefusalMessage(const FoodNameCheck& check);
/// The texts of the editor's labels under its value fields, in the current language.
struct EditorValueLabels
{
    wxString percentOf;             // "Pourcent de" and the percentage basis
    std::array<wxString, 3> shares; // carbohydrate, protein, fat, each under its field
    wxString energy;                // "Valeur énergétique" and the energy per 100 g
};

/// The labels for food, the food called up, or for none (nullptr): its shares on the
/// current basis ("43.2 %") and its energy per 100 g in the current unit, blank
/// without a food; the words before them in any case.
EditorValueLabels ValueLabels(const FoodEntry* food);
