// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translation_dictionary.h"

#include <gtest/gtest.h>

namespace
{
// The language is process-wide: every test starts from and leaves French.
class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override { SetCurrentLanguage(kFrench); }
    void TearDown() override { SetCurrentLanguage(kFrench); }

    const TranslationDictionary dict = BuildDictionary();
};

struct Case
{
    const char* name;
    Language language;
    const wchar_t* text;
    const wchar_t* expected;
};
} // namespace

// The 68 rows of the original table, then the rows added since: the food editor's
// warning about names a food file cannot keep, the question before unsaved changes are
// lost, the refusal of a file that is no food file and of a name stored as another's,
// the controls that compose a meal by typing, the refusal of a typed quantity and the
// rows of the list of matching names; the twelve months, the page counter and the meal
// total of the printouts, and the food editor's percent label; the messages that say
// what failed with a file, what was not kept and what to do; the command and dialog
// that make a food of the meal, with their refusals; the meal files' commands, and what
// is told of a meal read or saved.
TEST_F(DictionaryTest, HasEveryRowOnce)
{
    EXPECT_EQ(dict.size(), 176u);
}

// A window is relabelled by mapping each shown text back to its row: a text that an
// added row shares with another row would relabel that other row's controls. Every
// text of the added rows, in every language, comes back to its own row.
TEST_F(DictionaryTest, AddedRowsRelabelToThemselves)
{
    const wchar_t* const added[] = {
        L"Ce nom ne sera pas enregistr\u00E9 tel quel dans le fichier d'aliments : il y sera "
        L"coup\u00E9 \u00E0 20 caract\u00E8res ou ses caract\u00E8res sp\u00E9ciaux y seront "
        L"remplac\u00E9s",
        L"Les aliments ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?",
        L"Sinon, elles seront perdues. Fichier d'aliments : ",
        L"Ne pas enregistrer",
        L"Ce fichier n'est pas un fichier d'aliments : il n'a pas \u00E9t\u00E9 lu.",
        L"Impossible! Le fichier d'aliments enregistrerait ce nom comme celui de : ",
        L"Retire",
        L"R\u00E9tablit",
        L"R\u00E9tablit le repas tel qu'il \u00E9tait avant \u00AB\u00A0Purge\u00A0\u00BB",
        L"Quantit\u00E9 en grammes",
        L"La quantit\u00E9 doit \u00EAtre un nombre de grammes de 0 \u00E0 10\u00A0000.",
        L"Aucun aliment ne correspond \u00E0 \u00AB %s \u00BB",
        L"\u2026 et 1 autre",
        L"\u2026 et %s autres",
        L"janvier", L"f\u00E9vrier", L"mars", L"avril", L"mai", L"juin", L"juillet",
        L"ao\u00FBt", L"septembre", L"octobre", L"novembre", L"d\u00E9cembre",
        L"Page", L"Total du repas", L"Pourcent de",
        L"Faire un aliment du repas...", L"Faire un aliment du repas", L"Nom du nouvel aliment",
        L"Groupe", L"Poids du plat fini, en grammes",
        L"Les quantit\u00E9s du repas font %s g ; la cuisson change souvent ce poids.",
        L"Le repas ne contient aucun aliment.",
        L"Le poids du plat doit \u00EAtre un nombre de grammes au-dessus de 0.",
        L"Un plat si l\u00E9ger contiendrait plus de 100 g de nutriments dans 100 g : "
        L"il doit peser au moins %s g.",
        L"Ouvrir un repas...",
        L"Ajouter un repas...",
        L"Enregistrer le repas",
        L"Enregistrer le repas sous...",
        L"Repas",
        L"repas.csv",
        L"Le repas n'a pas pu \u00EAtre lu.",
        L"Le repas n'a pas pu \u00EAtre enregistr\u00E9.",
        L"Choisissez \u00AB %s \u00BB pour enregistrer le repas ailleurs.",
        L"Ce fichier n'est pas un repas : il n'a pas \u00E9t\u00E9 lu.",
        L"Ce n'est pas un texte (une image, une archive ?).",
        L"C'est un fichier d'aliments : ouvrez-le avec \u00AB %s \u00BB.",
        L"Le fichier est vide.",
        L"Il manque la colonne %s.",
        L"Il manque les colonnes %s.",
        L"La colonne %s figure deux fois.",
        L"Les guillemets ne vont pas par paires.",
        L"La ligne n'a pas autant de champs que l'en-t\u00EAte.",
        L"Un aliment n'a pas de nom.",
        L"Un aliment n'a pas de groupe.",
        L"\u00AB %s \u00BB n'est ni un code ni un nom de groupe.",
        L"La colonne %s n'a pas de valeur.",
        L"\u00AB %s \u00BB n'est pas un nombre (colonne %s).",
        L"\u00AB %s \u00BB est un nombre trop grand (colonne %s).",
        L"\u00AB %s \u00BB est n\u00E9gatif (colonne %s).",
        L"La quantit\u00E9 \u00AB %s \u00BB n'est pas sup\u00E9rieure \u00E0 0 g.",
        L"Les glucides, protides et lipides d\u00E9passent la quantit\u00E9.",
        L"Ligne %d : %s",
        L"Un repas est un tableau CSV aux colonnes %s, tel que \u00AB %s \u00BB l'enregistre.",
        L"Le repas garde les valeurs de ses aliments, qui ne sont pas toutes celles des aliments disponibles.",
        L"Aliments absents des aliments disponibles :",
        L"Aliments que les aliments disponibles ont avec d'autres valeurs :",
        L"Le repas a \u00E9t\u00E9 modifi\u00E9. Enregistrer les modifications ?",
        L"Les aliments et le repas ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?",
        L"Sinon, elles seront perdues.",
        L"Repas : ",
        L"Le repas a \u00E9t\u00E9 modifi\u00E9 sur le disque depuis qu'il a \u00E9t\u00E9 lu ou enregistr\u00E9.",
        L"L'\u00E9craser remplacerait ces modifications par le repas affich\u00E9 ici.",
    };
    const Language languages[] = {kFrench, kEnglish, kSpanish};
    for (const wchar_t* french : added)
    {
        SCOPED_TRACE(wxString(french).utf8_string());
        ASSERT_NE(dict.find(french), dict.end());
        for (Language shownIn : languages)
        {
            SetCurrentLanguage(shownIn);
            const wxString shown = Translate(dict, french);
            for (Language wanted : languages)
            {
                SetCurrentLanguage(wanted);
                EXPECT_EQ(TranslateShown(dict, shown), Translate(dict, french))
                    << shown.utf8_string();
            }
        }
    }
}

// Texts with a place for a name or a number are filled in by the program: each language
// has the same places, in the same order, or a message would show another value or none.
TEST_F(DictionaryTest, TextsWithPlacesHaveTheSamePlacesInEveryLanguage)
{
    auto places = [](const wxString& text) {
        wxString found;
        for (size_t i = 0; i + 1 < text.length(); ++i)
            if (text[i] == '%')
                found += text[++i];
        return found;
    };
    for (const auto& [french, translations] : dict)
    {
        SCOPED_TRACE(french.utf8_string());
        for (const auto& [language, text] : translations)
            EXPECT_EQ(places(text), places(french)) << text.utf8_string();
    }
}

TEST_F(DictionaryTest, TranslateTakesExactFrenchKeys)
{
    const Case cases[] = {
        {"English", kEnglish, L"Ouvrir", L"Open"},
        {"Spanish", kSpanish, L"Ouvrir", L"Abrir"},
        {"French returns the key", kFrench, L"Ouvrir", L"Ouvrir"},
        {"French returns an accented key", kFrench, L"\u00C9tat du menu en cours",
         L"\u00C9tat du menu en cours"},
        {"a trailing blank makes another text", kEnglish, L"Ouvrir ", L"Ouvrir "},
        {"small letters make another text", kEnglish, L"ouvrir", L"ouvrir"},
        {"an English text is not a key", kSpanish, L"Open", L"Open"},
        {"unknown text", kEnglish, L"Fran\u00E7ais", L"Fran\u00E7ais"},
        {"empty text", kSpanish, L"", L""},
        // Trailing blanks kept, so that a unit or a basis can follow directly.
        {"energy unit label", kEnglish, L"\u00E9nergie en ", L"energy unit "},
        {"energy unit label, Spanish has no blank", kSpanish, L"\u00E9nergie en ",
         L"Unidad de energ\u00EDa"},
        {"percentage basis label", kEnglish, L"Pourcentage de ", L"Percent of "},
        {"percentage basis label, Spanish keeps its blank", kSpanish, L"Pourcentage de ",
         L"Porcentaje de "},
        // Row 1: one blank each side in French and Spanish, two in English, so that
        // the file name and the count stay apart.
        {"contains, English", kEnglish, L" contient ", L"  of  "},
        {"contains, Spanish", kSpanish, L" contient ", L" contiene "},
        {"contains without its blanks", kEnglish, L"contient", L"contient"},
        {"leading blank kept", kEnglish, L" la quantit\u00E9 de l'aliment choisi",
         L" the quantity of the selected food"},
        {"line feed kept in English", kEnglish, L"Fichier d'aide non trouv\u00E9\n",
         L"Help file not found\n"},
        {"line feed dropped in Spanish", kSpanish, L"Fichier d'aide non trouv\u00E9\n",
         L"Ayuda no encontrada"},
        {"without the line feed it is no key", kEnglish,
         L"Fichier d'aide non trouv\u00E9", L"Fichier d'aide non trouv\u00E9"},
        {"case tells two rows apart", kEnglish, L"Lipides", L"Fat"},
        {"help book", kSpanish, L"sapidorafrahlp", L"sapidoraesphlp"},
        {"a row added after the table", kSpanish,
         L"Ce nom ne sera pas enregistr\u00E9 tel quel dans le fichier d'aliments : il y "
         L"sera coup\u00E9 \u00E0 20 caract\u00E8res ou ses caract\u00E8res sp\u00E9ciaux "
         L"y seront remplac\u00E9s",
         L"Este nombre no se almacenar\u00E1 tal cual en el archivo de alimentos: ser\u00E1 "
         L"cortado a 20 caracteres o sus caracteres especiales ser\u00E1n reemplazados"},
        // A language without a text in the row gives an empty text.
        {"language code 3", 3, L"Ouvrir", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(c.language);
        EXPECT_EQ(Translate(dict, c.text), wxString(c.expected));
    }
}

// The balance text's heading: the columns line up only with these exact blank runs.
TEST_F(DictionaryTest, ColumnHeadingKeepsItsBlanks)
{
    const wchar_t* const french = L"Nom                         Glucide   Protides  Lipides   Qt\u00E9";
    struct Heading
    {
        const char* name;
        Language language;
        const wchar_t* expected;
        size_t length;
    };
    const Heading cases[] = {
        {"French: 25, 3, 2, 3 blanks", kFrench, french, 61},
        {"English: 24, 2, 6, 3 blanks", kEnglish,
         L"Name                        Carbohyd  Protein      Fat   Qty", 60},
        {"Spanish: 21, 2, 4, 3 blanks", kSpanish,
         L"Nombre                     Gl\u00FAcido  prote\u00EDna    L\u00EDpidos   Qtd", 61},
    };
    for (const Heading& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(c.language);
        const wxString heading = Translate(dict, french);
        EXPECT_EQ(heading, wxString(c.expected));
        EXPECT_EQ(heading.length(), c.length);
    }
}

// Shown texts are matched against key, English and Spanish text of every row; the
// match whose key comes last in character-code order decides.
TEST_F(DictionaryTest, TranslateShownFindsTheRowOfAShownText)
{
    const Case cases[] = {
        {"English to French", kFrench, L"Open", L"Ouvrir"},
        {"Spanish to English", kEnglish, L"Abrir", L"Open"},
        {"French to English", kEnglish, L"Ouvrir", L"Open"},
        {"English to Spanish", kSpanish, L"Save as...", L"Almacenar como..."},
        {"same text in French and English", kSpanish, L"Triangle", L"Tri\u00E1ngulo"},
        {"Spanish back to French", kFrench, L"Tri\u00E1ngulo", L"Triangle"},
        // "Nuevo nombre" is the Spanish of "Nouv. nom" and of "Renomme".
        {"Nuevo nombre in French", kFrench, L"Nuevo nombre", L"Renomme"},
        {"Nuevo nombre in English", kEnglish, L"Nuevo nombre", L"Rename"},
        {"New name stays its own row", kSpanish, L"New name", L"Nuevo nombre"},
        {"line feed dropped", kSpanish, L"Help file not found\n", L"Ayuda no encontrada"},
        {"line feed restored", kEnglish, L"Ayuda no encontrada", L"Help file not found\n"},
        {"English text without its line feed", kSpanish, L"Help file not found",
         L"Help file not found"},
        {"blanks are part of the text", kFrench, L"  of  ", L" contient "},
        {"single blanks are not", kFrench, L" of ", L" of "},
        {"Spanish text with its blank", kEnglish, L"para el grupo ", L"for the group "},
        {"Spanish text without its blank is no row", kEnglish, L"para el grupo",
         L"para el grupo"},
        {"fat is a group", kFrench, L"fat", L"corps gras"},
        {"Fat is a nutrient", kFrench, L"Fat", L"Lipides"},
        {"case sensitive", kFrench, L"open", L"open"},
        {"language name", kEnglish, L"Fran\u00E7ais", L"Fran\u00E7ais"},
        {"food name", kSpanish, L"Pomme", L"Pomme"},
        {"number", kEnglish, L"491.01", L"491.01"},
        {"empty label", kSpanish, L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(c.language);
        EXPECT_EQ(TranslateShown(dict, c.text), wxString(c.expected));
    }
}

TEST_F(DictionaryTest, AddTranslationNeverOverwrites)
{
    TranslationDictionary d = BuildDictionary();
    const std::size_t rows = d.size();
    AddTranslation(d, L"Ouvrir", L"Unlock", L"Desbloquear");
    EXPECT_EQ(d.size(), rows);
    SetCurrentLanguage(kEnglish);
    EXPECT_EQ(Translate(d, L"Ouvrir"), wxString(L"Open"));

    TranslationDictionary fresh;
    AddTranslation(fresh, L"Pomme", L"Apple", L"Manzana");
    AddTranslation(fresh, L"Pomme", L"Pear", L"Pera");
    ASSERT_EQ(fresh.size(), 1u);
    const std::map<Language, wxString> row = {{kEnglish, L"Apple"}, {kSpanish, L"Manzana"}};
    EXPECT_EQ(fresh.at(L"Pomme"), row);
}

TEST_F(DictionaryTest, SharedDictionaryTranslatesLikeAFreshOne)
{
    SetCurrentLanguage(kSpanish);
    EXPECT_EQ(SharedDictionary(), dict);
    EXPECT_EQ(T(L"Ouvrir"), wxString(L"Abrir"));
}
