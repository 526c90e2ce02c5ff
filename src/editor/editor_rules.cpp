// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_rules.h"

#include "balance/balance_text.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/adjust.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <algorithm>
#include <cmath>
#include <locale.h>
#include <optional>
#include <ostream>
#include <vector>
#include <wctype.h>

// Holds the food editor's decisions apart from its window: which controls are enabled, how a typed
// name or number is read, how far a value is capped and what the user is told. FicheEdition calls
// these functions from its handlers and acts on what they return. A typed number passes through
// ReadTypedValue, then CappedNutrientValue; a typed name through FoodCalledUpBy or
// NormaliseFoodName, and CheckNewFoodName before it is stored. The catalogue is only read here, so
// storing a result is left to the caller.
bool operator==(const EditorEnabling& a, const EditorEnabling& b)
{
    return a.nameField == b.nameField && a.newNameField == b.newNameField &&
           a.undoButton == b.undoButton && a.deleteButton == b.deleteButton &&
           a.renameButton == b.renameButton && a.addButton == b.addButton &&
           a.valuesAndGroup == b.valuesAndGroup;
}

void PrintTo(const EditorEnabling& e, std::ostream* os)
{
    *os << "{name " << e.nameField << ", new name " << e.newNameField << ", undo "
        << e.undoButton << ", delete " << e.deleteButton << ", rename " << e.renameButton
        << ", add " << e.addButton << ", values and group " << e.valuesAndGroup << "}";
}

void PrintTo(EditorMode mode, std::ostream* os)
{
    // Indexed by the enumerator's value: the names must stay in the order of the enum, with one
    // for each enumerator, or the lookup reads the wrong entry or past the end. The two tables
    // below follow the same rule.
    static const char* const names[] = {"Browse", "Renaming", "Edited", "NewFood"};
    *os << names[static_cast<int>(mode)];
}

void PrintTo(EditorUndo undo, std::ostream* os)
{
    static const char* const names[] = {"UndoNone", "UndoRename", "UndoChange", "UndoAdd",
                                        "UndoDelete"};
    *os << names[static_cast<int>(undo)];
}

void PrintTo(TypedValue read, std::ostream* os)
{
    static const char* const names[] = {"Number", "Empty", "NotANumber", "Negative"};
    *os << names[static_cast<int>(read)];
}

EditorEnabling EnabledControls(EditorMode mode, bool catalogueChanged, EditorUndo lastUndo,
                               bool hasCurrentFood)
{
    EditorEnabling e;
    e.nameField = mode != EditorMode::Renaming;
    e.newNameField = mode == EditorMode::Renaming;
    e.undoButton = catalogueChanged && lastUndo != EditorUndo::UndoNone;
    // In Edited, delete and rename stay off until the mode is Browse again, as after calling up a
    // food or undoing the change.
    e.deleteButton = mode == EditorMode::Browse && hasCurrentFood;
    e.renameButton = e.deleteButton;
    e.addButton = mode == EditorMode::NewFood;
    e.valuesAndGroup = mode != EditorMode::NewFood && hasCurrentFood;
    return e;
}

namespace
{
// Case mapping from the C.UTF-8 locale, which knows every letter: the process's own
// locale may be plain C (no é to É) or whatever the user set, and a name must be
// looked up the same way everywhere.
locale_t CaseMappingLocale()
{
    // Created once, at the first call, and kept for the life of the process. A failed newlocale
    // leaves a null locale, which the caller must test before using it.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return locale;
}
} // namespace

wxString NormaliseFoodName(const wxString& typed)
{
    wxString name = typed;
    name.Trim(true /* from the right; only codes up to 126 count as blanks */);
    const locale_t locale = CaseMappingLocale();
    // Without that locale, wxWidgets' own capitalising gives the same shape of name, but its case
    // mapping follows the process's locale.
    if (locale == locale_t(0))
        return name.MakeCapitalized();
    wxString result;
    result.reserve(name.length());
    bool first = true;
    for (const wxUniChar c : name)
    {
        const wint_t code = static_cast<wint_t>(c.GetValue());
        // Only the very first character is raised, even if it is a blank: "éPINARDS " gives
        // "Épinards", but " Pomme" gives " pomme".
        result += wxUniChar(static_cast<wxUint32>(first ? towupper_l(code, locale)
                                                        : towlower_l(code, locale)));
        first = false;
    }
    return result;
}

wxString FoodCalledUpBy(const FoodTable& catalogue, const FoodSearch& search, const wxString& typed)
{
    const wxString name = NormaliseFoodName(typed);
    // The exact name wins, so other foods that differ from it only by accents or punctuation do
    // not make it ambiguous.
    if (catalogue.Contains(name))
        return name;
    const std::vector<wxString> equal = search.NamesEqualTo(typed);
    // The second test ensures that a name returned is a key of the catalogue, which CallUpFood
    // needs to find its values.
    if (equal.size() != 1 || !catalogue.Contains(equal.front()))
        return wxString();
    return equal.front();
}

TypedValue ReadTypedValue(const wxString& text, double* value)
{
    // Trim changes the string in place, hence the copy.
    if (wxString(text).Trim(true).Trim(false).empty())
        return TypedValue::Empty;
    // Read as "Ajuste" reads its target.
    const std::optional<double> v = ParseUserNumber(text);
    if (!v)
        return TypedValue::NotANumber;
    if (*v < 0.0)
        return TypedValue::Negative;
    *value = *v;
    return TypedValue::Number;
}

wxString ValueCappedMessage(const wxString& nutrient, const wxString& kept)
{
    // The pattern is translated before it is filled in, so a translation must keep both %s,
    // nutrient first.
    return wxString::Format(T(L"%s : %s g, pour que l'aliment ne d\u00E9passe pas 100 g."), T(nutrient),
                            kept);
}

wxString ValueRefusedMessage(TypedValue why, const wxString& typed, const wxString& nutrient,
                             const wxString& kept)
{
    if (why == TypedValue::Empty)
        return wxString::Format(T(L"Il faut une valeur : %s reste \u00E0 %s g."), T(nutrient), kept);
    if (why == TypedValue::Negative)
        return wxString::Format(T(L"Une valeur ne peut pas \u00EAtre n\u00E9gative : %s reste \u00E0 %s g."),
                                T(nutrient), kept);
    // Reached for NotANumber; this pattern takes the refused text as well, before the nutrient and
    // the value kept.
    return wxString::Format(T(L"\u00AB %s \u00BB n'est pas un nombre : %s reste \u00E0 %s g."), typed,
                            T(nutrient), kept);
}

float CappedNutrientValue(const FoodEntry& food, float oldValue, double v)
{
    const float others = TotalMass(food) - oldValue; // the other two, plus 0.01
    // With 30 and 20 g in the other two, others is 50.01; typing 60 gives an excess of 10.01, and
    // the value is cut to 49.99.
    const double excess = static_cast<double>(others) + v - kCatalogueQuantity;
    // The plain cast matters: ChangeValue compares the result with the typed number cast the same
    // way, and reports a cap when they differ. A negative v would pass through here, so it must be
    // refused beforehand, as ReadTypedValue does.
    if (excess < 0.0)
        return static_cast<float>(v);
    // v - excess is the cap; for a huge v the subtraction would lose it entirely to
    // rounding, so take the cap it stands for directly. When the other two already
    // reach it, the nutrient gets nothing rather than less than nothing.
    const double capped = std::fabs(v) < 1e6 ? v - excess : kCatalogueQuantity - static_cast<double>(others);
    // With others at 120.01 and 10 typed, capped is -20.01 and the nutrient gets 0.
    return static_cast<float>(std::max(capped, 0.0));
}

FoodNameCheck CheckNewFoodName(const FoodTable& catalogue, const wxString& name, const wxString& renamed)
{
    FoodNameCheck check;
    // The first refusal that applies wins. Since renamed matters only to the last test, renaming a
    // food to its present name is refused as Taken. The assignment inside that test fills other,
    // which stays empty for the earlier refusals.
    if (name.empty())
        check.refusal = FoodNameRefusal::Empty;
    else if (catalogue.Contains(name))
        check.refusal = FoodNameRefusal::Taken;
    else if (!(check.other = FoodStoredAlike(catalogue, name, renamed)).empty())
        check.refusal = FoodNameRefusal::StoredAlike;
    return check;
}

wxString FoodNameRefusalMessage(const FoodNameCheck& check)
{
    switch (check.refusal)
    {
    case FoodNameRefusal::Empty:
    case FoodNameRefusal::Taken:
        return T(L"Impossible! existe d\u00E9j\u00E0!");
    case FoodNameRefusal::StoredAlike:
        // Two names the file stores alike would come back as one food at the next reading.
        return T("Impossible! Le fichier d'aliments enregistrerait ce nom comme celui de : ") + check.other;
    case FoodNameRefusal::None:
        break;
    }
    return wxString();
}

EditorValueLabels ValueLabels(const FoodEntry* food)
{
    EditorValueLabels labels;
    labels.percentOf = T("Pourcent de") + " " + T(PercentageBasis());
    labels.energy = T(L"Valeur \u00E9nerg\u00E9tique");
    // The captions are already set, so they show even with no food.
    if (!food)
        return labels;
    labels.shares = {FormatValue("%.1f", CarbohydrateShare(*food)) + " %",
                     FormatValue("%.1f", ProteinShare(*food)) + " %",
                     FormatValue("%.1f", FatShare(*food)) + " %"};
    // Rescaling a copy gives the energy per 100 g whatever quantity the entry holds, and leaves
    // the caller's food as it was.
    FoodEntry per100 = *food;
    SetQuantity(per100, kCatalogueQuantity);
    labels.energy += " " + FormatValue("%.1f", Energy(per100)) + " " + EnergyUnit();
    return labels;
}
