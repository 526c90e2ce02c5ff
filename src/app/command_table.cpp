// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_table.h"

#include "pictures/pictures.h"

namespace
{
using Ids = MainIdentifiers;
// Short names for the values that recur in the rows below; the toolbar's radio kind is written out
// there.
constexpr wxItemKind kNormal = wxITEM_NORMAL;
constexpr wxItemKind kCheck = wxITEM_CHECK;
constexpr auto kFromFrench = MenuRelabel::FromFrench;
} // namespace

// The text comes as a parameter so that a translation gets the same shortcut as the French text.
// "Ouvrir" with "Ctrl+O" gives "Ouvrir", a tab, then "Ctrl+O"; with a null shortcut the text is
// returned unchanged.
wxString MenuItemLabel(const MenuItemText& item, const wxString& text)
{
    return item.shortcut ? text + "\t" + item.shortcut : text;
}

// Rows name their command by a pointer to a member of MainIdentifiers, not by a number, so the
// table can be built before the identifiers have values. A reader applies the pointer to a
// MainIdentifiers object, after testing it for null, since separators have none.
const std::vector<MenuText>& MenuTable()
{
    // Built at the first call and shared by later ones. Rows are filled by position: identifier,
    // French text, help, kind, relabel mode, shortcut. A row that stops before the shortcut gets
    // nullptr. The languages are check items, which the toolkit ticks independently of each other,
    // so showing a single choice is up to the code that sets the ticks.
    static const std::vector<MenuText> table = {
        {L"Fichiers",
         {
             {&Ids::open, L"Ouvrir", L"Charge un fichier", kNormal, kFromFrench, L"Ctrl+O"},
             {&Ids::save, L"Enregistrer", L"Sauve le fichier en cours", kNormal, kFromFrench,
              L"Ctrl+S"},
             {&Ids::saveAs, L"Enregistrer sous...", L"Sauv sous un nouveau nom", kNormal,
              kFromFrench, L"Ctrl+Shift+S"},
             {nullptr, nullptr, nullptr, kNormal, MenuRelabel::Never},
             {&Ids::openMeal, L"Ouvrir un repas...", L"Remplace le repas par celui d'un fichier",
              kNormal, kFromFrench},
             {&Ids::addMeal, L"Ajouter un repas...",
              L"Ajoute au repas les aliments d'un fichier de repas", kNormal, kFromFrench},
             {&Ids::saveMeal, L"Enregistrer le repas", L"Sauve le repas dans son fichier", kNormal,
              kFromFrench},
             {&Ids::saveMealAs, L"Enregistrer le repas sous...", L"Sauve le repas sous un nouveau nom",
              kNormal, kFromFrench},
             {nullptr, nullptr, nullptr, kNormal, MenuRelabel::Never},
             {&Ids::print, L"Impression", L"Imprime le diagramme", kNormal, kFromFrench,
              L"Ctrl+P"},
             {nullptr, nullptr, nullptr, kNormal, MenuRelabel::Never},
             {&Ids::quit, L"Quitter", L"Quit the application", kNormal, kFromFrench, L"Ctrl+Q"},
         }},
        {L"Outils",
         {
             {&Ids::availableFoods, L"Aliments disponibles", L"Aliments disponibles", kNormal,
              kFromFrench},
             {&Ids::mealBalance, L"Bilan repas", L"Bilan repas", kNormal, kFromFrench},
             {&Ids::foodEditor, L"Editeur d'aliments", L"Editeur d'aliments", kNormal,
              kFromFrench},
             {&Ids::recipeFood, L"Faire un aliment du repas...",
              L"Fait du repas un aliment du catalogue", kNormal, kFromFrench},
         }},
        {L"Param\u00E8tres",
         {
             {&Ids::unit, L"Unit\u00E9", L"Unit\u00E9", kNormal, MenuRelabel::Composed},
             {&Ids::percentageBasis, L"Pourcentage de ", L"Pourcentage de ", kNormal,
              MenuRelabel::Composed},
         }},
        {L"Langage",
         {
             {&Ids::french, L"Fran\u00E7ais", L"Version Fran\u00E7aise", kCheck, kFromFrench},
             {&Ids::english, L"English", L"English version", kCheck, kFromFrench},
             {&Ids::spanish, L"Castellano", L"Versi\u00F3n Castellana", kCheck,
              MenuRelabel::Never},
         }},
        {L"Aide",
         {
             {&Ids::disclaimer, L"Avertissement", L"Avertissement", kNormal, kFromFrench},
             {&Ids::about, L"A propos", L"A propos", kNormal, kFromFrench},
             {&Ids::help, L"Aide", L"Aide sur Sapidora", kNormal, kFromFrench, L"F1"},
         }},
    };
    return table;
}

// Each tool uses the same identifier member as a menu item, so both stand for one command. The
// picture is a function to call, null for separators like the identifier, so building the table
// loads no picture.
const std::vector<ToolText>& ToolTable()
{
    // The two help texts may differ: the print tool is created with "Imprime le triangle", but the
    // relabel pass starts from "Impression". The flags have no relabel text and keep their first
    // tool tip. Their three radio rows must stay next to each other, because the toolkit groups
    // adjacent radio tools and a separator between them would split the choice.
    static const std::vector<ToolText> table = {
        {&Ids::open, pictures::OpenTool, L"Fichiers", kNormal, L"Fichiers", L"Ouvrir"},
        {&Ids::save, pictures::SaveTool, L"Sauve le fichier en cours", kNormal,
         L"Sauve le fichier en cours", L"Sauve le fichier en cours"},
        {&Ids::print, pictures::PrintTool, L"Imprime", kNormal, L"Imprime le triangle",
         L"Impression"},
        {nullptr, nullptr, nullptr, kNormal, nullptr, nullptr},
        {&Ids::mealBalance, pictures::MealBalanceTool, L"Bilan repas", kNormal, L"Bilan repas",
         L"Bilan repas"},
        {&Ids::availableFoods, pictures::CatalogueTool, L"Aliments disponibles", kNormal,
         L"Aliments disponibles", L"Aliments disponibles"},
        {nullptr, nullptr, nullptr, kNormal, nullptr, nullptr},
        {&Ids::french, pictures::FrenchFlag, L"Fran\u00E7ais", wxITEM_RADIO, L"Fran\u00E7ais",
         nullptr},
        {&Ids::english, pictures::EnglishFlag, L"English", wxITEM_RADIO, L"English", nullptr},
        {&Ids::spanish, pictures::SpanishFlag, L"espa\u00F1ol", wxITEM_RADIO, L"espa\u00F1ol",
         nullptr},
        {nullptr, nullptr, nullptr, kNormal, nullptr, nullptr},
        {&Ids::help, pictures::HelpTool, L"Aide", kNormal, L"Aide", L"Aide"},
        {nullptr, nullptr, nullptr, kNormal, nullptr, nullptr},
        {&Ids::quit, pictures::QuitTool, L"Quitter", kNormal, L"Sortie", L"Quitter"},
    };
    return table;
}
