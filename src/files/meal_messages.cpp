// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/meal_messages.h"

#include "i18n/translation_dictionary.h"

#include <cstddef>
#include <vector>

namespace
{
// A column as the meal file's header names it: the same word in every language.
wxString Column(FoodCsvField field)
{
    return wxString::FromAscii(FieldExportName(field));
}

wxString Columns(const std::vector<FoodCsvField>& fields)
{
    // The separator goes in front of a name, and only once the list holds something, so no comma
    // leads or trails; no fields give an empty string.
    wxString list;
    for (const FoodCsvField field : fields)
        list += (list.empty() ? "" : ", ") + Column(field);
    return list;
}

// What is wrong, in one sentence.
wxString ProblemSentence(const MealProblem& problem)
{
    // The length is passed along, so the text is read to its own end and needs no terminating
    // null.
    const wxString text = wxString::FromUTF8(problem.text.data(), problem.text.size());
    // Looked up before the switch, so problem.field has to be one that FieldExportName accepts
    // even for the kinds whose sentence names no column.
    const wxString column = Column(problem.field);
    // There is no default case: None, or a kind without a case here, falls through to the empty
    // string at the end.
    switch (problem.kind)
    {
    case MealProblemKind::None:
        break;
    case MealProblemKind::NotText:
        return T(L"Ce n'est pas un texte (une image, une archive ?).");
    case MealProblemKind::FoodFile:
        // The command's name is translated on its own and put into the translated sentence, whose
        // translations must therefore keep the %s.
        return wxString::Format(T(L"C'est un fichier d'aliments : ouvrez-le avec \u00AB %s \u00BB."), T("Ouvrir"));
    case MealProblemKind::Empty:
        return T("Le fichier est vide.");
    case MealProblemKind::MissingColumns:
        return wxString::Format(problem.missing.size() == 1 ? T("Il manque la colonne %s.")
                                                            : T("Il manque les colonnes %s."),
                                Columns(problem.missing));
    case MealProblemKind::SameFieldTwice:
        return wxString::Format(T("La colonne %s figure deux fois."), column);
    case MealProblemKind::BrokenQuotes:
        return T("Les guillemets ne vont pas par paires.");
    case MealProblemKind::FieldCount:
        return T(L"La ligne n'a pas autant de champs que l'en-t\u00EAte.");
    case MealProblemKind::NoName:
        return T("Un aliment n'a pas de nom.");
    case MealProblemKind::BadGroup:
        // An empty text gets its own sentence, as quoting it would show a pair of guillemets
        // around nothing.
        if (text.empty())
            return T("Un aliment n'a pas de groupe.");
        return wxString::Format(T(L"\u00AB %s \u00BB n'est ni un code ni un nom de groupe."), text);
    case MealProblemKind::MissingValue:
        return wxString::Format(T("La colonne %s n'a pas de valeur."), column);
    case MealProblemKind::NotANumber:
        // A translation with two plain %s must keep their order: the text read first, then the
        // column.
        return wxString::Format(T(L"\u00AB %s \u00BB n'est pas un nombre (colonne %s)."), text, column);
    case MealProblemKind::NotFinite:
        return wxString::Format(T(L"\u00AB %s \u00BB est un nombre trop grand (colonne %s)."), text, column);
    case MealProblemKind::Negative:
        return wxString::Format(T(L"\u00AB %s \u00BB est n\u00E9gatif (colonne %s)."), text, column);
    case MealProblemKind::NoQuantity:
        return wxString::Format(T(L"La quantit\u00E9 \u00AB %s \u00BB n'est pas sup\u00E9rieure \u00E0 0 g."), text);
    case MealProblemKind::OverQuantity:
        return T(L"Les glucides, protides et lipides d\u00E9passent la quantit\u00E9.");
    }
    return wxString();
}

// So many names one below the other, and how many more there are.
constexpr std::size_t kNamesShown = 10;

// Each name brings its own line break in front, so the result can follow a heading directly and
// leaves no blank line at the end.
wxString NameLines(const std::vector<wxString>& names)
{
    wxString lines;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        lines += "\n" + names[i];
    // The sizes are unsigned, so the subtraction is made only when it cannot wrap. With 13 names,
    // 10 are shown and 3 remain; with 10 or fewer, none remain and no closing line is added.
    const std::size_t more = names.size() > kNamesShown ? names.size() - kNamesShown : 0;
    if (more == 1)
        lines += "\n" + T(L"\u2026 et 1 autre");
    else if (more > 1)
        lines += "\n" + wxString::Format(T(L"\u2026 et %s autres"), wxString::Format("%zu", more));
    return lines;
}
} // namespace

FileFailureText DescribeMealProblem(const wxString& path, const MealProblem& problem)
{
    FileFailureText text;
    text.headline = T(L"Ce fichier n'est pas un repas : il n'a pas \u00E9t\u00E9 lu.");
    text.details = path + "\n";
    if (problem.line != 0)
        text.details += wxString::Format(T(L"Ligne %d : %s"), static_cast<int>(problem.line), ProblemSentence(problem));
    else
        text.details += ProblemSentence(problem);
    // Copied into a vector because Columns takes one; the list shown follows kMealColumns by
    // itself when that changes.
    std::vector<FoodCsvField> columns(std::begin(kMealColumns), std::end(kMealColumns));
    text.details += "\n" + wxString::Format(T(L"Un repas est un tableau CSV aux colonnes %s, tel que \u00AB %s \u00BB "
                                              L"l'enregistre."),
                                            Columns(columns), T("Enregistrer le repas"));
    return text;
}

FileFailureText DescribeMealAgainstCatalogue(const MealAgainstCatalogue& comparison)
{
    FileFailureText text;
    // The headline is still empty here, which is how the caller learns that there is nothing to
    // tell.
    if (comparison.missing.empty() && comparison.different.empty())
        return text;
    text.headline = T(L"Le repas garde les valeurs de ses aliments, qui ne sont pas toutes celles des aliments "
                      L"disponibles.");
    if (!comparison.missing.empty())
        text.details += T(L"Aliments absents des aliments disponibles :") + NameLines(comparison.missing);
    // The blank line separates the two lists, so it is added only when the first one was written.
    if (!comparison.different.empty())
        text.details += (text.details.empty() ? "" : "\n\n") +
                        T(L"Aliments que les aliments disponibles ont avec d'autres valeurs :") +
                        NameLines(comparison.different);
    return text;
}
