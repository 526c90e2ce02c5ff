// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_rules.h"

#include "model/food_search.h"
#include "model/food_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr EditorMode kBrowse = EditorMode::Browse;
constexpr EditorMode kRenaming = EditorMode::Renaming;
constexpr EditorMode kEdited = EditorMode::Edited;
constexpr EditorMode kNewFood = EditorMode::NewFood;

// name, new name, undo, delete, rename, add, values and group
EditorEnabling Enabling(bool name, bool newName, bool undo, bool del, bool rename, bool add,
                        bool values)
{
    return EditorEnabling{name, newName, undo, del, rename, add, values};
}
} // namespace

TEST(EditorRules, EnablingFollowsTheMode)
{
    struct Case
    {
        const char* name;
        EditorMode mode;
        bool catalogueChanged;
        EditorUndo lastUndo;
        bool hasCurrentFood;
        EditorEnabling expected;
    };
    const EditorUndo none = EditorUndo::UndoNone;
    const EditorUndo change = EditorUndo::UndoChange;
    const Case cases[] = {
        {"browse", kBrowse, false, none, true, Enabling(1, 0, 0, 1, 1, 0, 1)},
        {"renaming", kRenaming, true, none, true, Enabling(0, 1, 0, 0, 0, 0, 1)},
        {"edited", kEdited, true, change, true, Enabling(1, 0, 1, 0, 0, 0, 1)},
        {"new food", kNewFood, true, change, true, Enabling(1, 0, 1, 0, 0, 1, 0)},
        // "Annule" needs both a change of the catalogue since the main window last
        // looked and something to take back.
        {"undo without change flag", kEdited, false, change, true,
         Enabling(1, 0, 0, 0, 0, 0, 1)},
        {"undo with nothing to take back", kBrowse, true, none, true,
         Enabling(1, 0, 0, 1, 1, 0, 1)},
        {"undo of an add", kBrowse, true, EditorUndo::UndoAdd, true,
         Enabling(1, 0, 1, 1, 1, 0, 1)},
        {"undo of a rename", kEdited, true, EditorUndo::UndoRename, true,
         Enabling(1, 0, 1, 0, 0, 0, 1)},
        {"undo of a delete", kBrowse, true, EditorUndo::UndoDelete, true,
         Enabling(1, 0, 1, 1, 1, 0, 1)},
        // An empty catalogue: no current food to change, delete or rename.
        {"browse, no current food", kBrowse, false, none, false, Enabling(1, 0, 0, 0, 0, 0, 0)},
        {"new food, no current food", kNewFood, true, change, false,
         Enabling(1, 0, 1, 0, 0, 1, 0)},
        {"after deleting the last food", kBrowse, true, EditorUndo::UndoDelete, false,
         Enabling(1, 0, 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnabledControls(c.mode, c.catalogueChanged, c.lastUndo, c.hasCurrentFood),
                  c.expected);
    }
}

TEST(EditorRules, NormalisationCapitalisesAndCutsTrailingBlanksOnly)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"capitals", L"POMME", L"Pomme"},
        {"small letters", L"pomme", L"Pomme"},
        {"mixed", L"pOMME de TERRE", L"Pomme de terre"},
        // The first character is the blank: the name stays in small letters.
        {"leading blanks kept", L"  pomme  ", L"  pomme"},
        {"trailing tab and line end", L"Pomme\t\n", L"Pomme"},
        {"inner blanks kept", L"Pomme  verte", L"Pomme  verte"},
        // Only characters up to code 126 count as white space.
        {"no-break space is kept", L"Pomme\u00A0", L"Pomme\u00A0"},
        {"blanks only", L"   ", L""},
        {"empty", L"", L""},
        {"inconnu", L"inconnu", L"Inconnu"},
        // Letters beyond ASCII too, whatever the process's locale.
        {"accents inside", L"CR\u00C8ME", L"Cr\u00E8me"},
        {"accent first", L"\u00E9pinards", L"\u00C9pinards"},
        {"ligature", L"\u0153UFS", L"\u0152ufs"},
        {"digits first", L"7UP", L"7up"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormaliseFoodName(c.typed), wxString(c.expected));
    }
}

// A name typed in the editor calls up its food as written (normalised) first, then the
// one food of that name but for case, accents and punctuation; otherwise it is new.
TEST(EditorRules, ANameCallsUpTheFoodItEqualsButForCaseAndAccents)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* calledUp; // empty: a new food
    };
    const Case cases[] = {
        {"normalised name", L"POMME", L"Pomme"},
        {"accents", L"epinards", L"\u00C9pinards"},
        {"accents and capitals", L"EPINARDS  ", L"\u00C9pinards"},
        {"capitals inside the name", L"Milk, whole, cow", L"Milk, whole, Cow"},
        {"punctuation", L"milk whole cow", L"Milk, whole, Cow"},
        {"ligature", L"\u0153uf, dur", L"OEuf, dur"},
        // The normalised name first, though others are equal but for case.
        {"normalised name among equals", L"POIRE", L"Poire"},
        // Two other names equal but for case and accents: none is chosen.
        {"several equal", L"peche", L""},
        {"only a beginning", L"epin", L""},
        {"no such food", L"Kiwi", L""},
        {"empty", L"", L""},
    };
    FoodTable catalogue;
    for (const wchar_t* name : {L"Pomme", L"\u00C9pinards", L"Milk, whole, Cow", L"OEuf, dur", L"Poire",
                                L"poire", L"POIRE ", L"P\u00EAche", L"p\u00EAch\u00E9"})
        catalogue.Insert(name, NutrientValues{});
    FoodSearch search;
    search.Follow(catalogue);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoodCalledUpBy(catalogue, search, c.typed), wxString(c.calledUp));
    }
}

TEST(EditorRules, TypedValuesTakeAPointOrAComma)
{
    constexpr TypedValue kNumber = TypedValue::Number;
    constexpr TypedValue kEmpty = TypedValue::Empty;
    constexpr TypedValue kNot = TypedValue::NotANumber;
    constexpr TypedValue kNegative = TypedValue::Negative;
    struct Case
    {
        const char* name;
        const char* text;
        TypedValue read;
        double value;
    };
    const Case cases[] = {
        {"integer", "30", kNumber, 30.0},
        {"decimal point", "30.5", kNumber, 30.5},
        {"decimal comma", "30,5", kNumber, 30.5},
        {"as the field shows it", " 0.0", kNumber, 0.0},
        {"blanks around", "  12,25  ", kNumber, 12.25},
        {"negative", "-3", kNegative, 0.0},
        {"negative with a comma", "-0,5", kNegative, 0.0},
        {"exponent", "1e2", kNumber, 100.0},
        {"large but finite in single precision", "1e30", kNumber, 1e30},
        // The cap brings it down to what the food can hold, and says so.
        {"beyond single precision", "1e39", kNumber, 1e39},
        {"empty", "", kEmpty, 0.0},
        {"blanks only", "   ", kEmpty, 0.0},
        {"word", "beaucoup", kNot, 0.0},
        {"number then letters", "30g", kNot, 0.0},
        {"letter O for zero", "3O", kNot, 0.0},
        {"two separators", "1,234.5", kNot, 0.0},
        {"two commas", "1,5,2", kNot, 0.0},
        {"infinity", "inf", kNot, 0.0},
        {"not a number", "nan", kNot, 0.0},
        {"beyond double precision", "1e400", kNot, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double v = -12345.0;
        EXPECT_EQ(ReadTypedValue(c.text, &v), c.read);
        if (c.read == kNumber)
            EXPECT_DOUBLE_EQ(v, c.value);
        else
            EXPECT_EQ(v, -12345.0) << "left alone";
    }
}

TEST(EditorRules, ValuesAreCutSoThatTheThreeStayUnder99_99)
{
    struct Case
    {
        const char* name;
        float carbohydrate, protein, fat;
        int nutrient; // 0 carbohydrate, 1 protein, 2 fat
        double typed;
        float expected;
    };
    const Case cases[] = {
        {"fat 50 on 30 / 30 / 0", 30, 30, 0, 2, 50, 39.99f},
        {"carbohydrate 100 on zeros", 0, 0, 0, 0, 100, 99.99f},
        {"carbohydrate 100 replacing 10", 10, 0, 0, 0, 100, 99.99f},
        {"replacing a value counts only the other two", 30, 30, 30, 0, 50, 39.99f},
        {"protein below the cap is kept", 30, 30, 0, 1, 39.98, 39.98f},
        {"exactly the cap", 30, 30, 0, 2, 39.99, 39.99f},
        {"small value", 30, 30, 0, 2, 20, 20.0f},
        {"zero", 30, 30, 30, 2, 0, 0.0f},
        // The cap never takes a value below nothing.
        {"other two already over the cap", 60, 60, 0, 2, 10, 0.0f},
        {"carbohydrate 10 on 0 / 0 / 100", 0, 0, 100, 0, 10, 0.0f},
        // Cancellation would give 0 here; the cap is still 99.99 minus the others.
        {"huge value", 30, 30, 0, 2, 1e30, 39.99f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FoodEntry food("Pomme", c.carbohydrate, c.protein, c.fat, 100.0f, 4);
        const float old = c.nutrient == 0 ? c.carbohydrate : c.nutrient == 1 ? c.protein : c.fat;
        EXPECT_FLOAT_EQ(CappedNutrientValue(food, old, c.typed), c.expected);
    }
}

// The refusals the editor makes of a name, shared with a food made from a meal.
TEST(EditorRules, NewNamesAreRefusedWhenEmptyTakenOrStoredAlike)
{
    FoodTable catalogue;
    for (const wchar_t* name : {L"Pomme, pulpe et peau, crue", L"Boeuf"})
        catalogue.Insert(FoodEntry(name, 1, 1, 1, 100, 2));
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* renamed;
        FoodNameRefusal refusal;
        const wchar_t* other;
        const wchar_t* message; // what the editor tells, in French
    };
    const wchar_t* const taken = L"Impossible! existe d\u00E9j\u00E0!";
    const Case cases[] = {
        {"a new name", L"Pomme", L"", FoodNameRefusal::None, L"", L""},
        {"empty", L"", L"", FoodNameRefusal::Empty, L"", taken},
        {"taken", L"Boeuf", L"", FoodNameRefusal::Taken, L"", taken},
        {"renamed to itself", L"Boeuf", L"Boeuf", FoodNameRefusal::Taken, L"", taken},
        {"stored alike", L"B\u0153uf", L"", FoodNameRefusal::StoredAlike, L"Boeuf",
         L"Impossible! Le fichier d'aliments enregistrerait ce nom comme celui de : Boeuf"},
        {"stored alike with the food being renamed", L"Pomme, pulpe et peau, cuite", L"Pomme, pulpe et peau, crue",
         FoodNameRefusal::None, L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FoodNameCheck check = CheckNewFoodName(catalogue, c.typed, c.renamed);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.other, wxString(c.other));
        EXPECT_EQ(FoodNameRefusalMessage(check), wxString(c.message));
    }
}
