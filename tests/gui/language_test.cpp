// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "i18n/translation_dictionary.h"
#include "model/nutrients.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <ostream>

namespace
{
// One sample of each kind of text a language change has to reach: a button, a menu title, a window
// title, two menu items, a tool's short help and a box label. Values are built by position, in
// Read and in the constants below, and every field is a wxString, so reordering the fields still
// compiles but compares the wrong texts.
struct Shown
{
    wxString chooseButton;
    wxString firstMenu;
    wxString balanceTitle;
    wxString unitItem;
    wxString basisItem;
    wxString printToolHelp;
    wxString stepBox;
};

// Asks the widgets for their labels without needing them on the screen, so it works before the
// first Show and for a balance window that stays hidden.
Shown Read(MainFrame* frame)
{
    wxMenuBar* bar = frame->GetMenuBar();
    return {Inside(frame).ChooseButton()->GetLabel(),
            bar->GetMenuLabel(0),
            frame->MealBalanceWindow()->GetTitle(),
            bar->GetLabel(MainIds().unit),
            bar->GetLabel(MainIds().percentageBasis),
            frame->GetToolBar()->GetToolShortHelp(MainIds().print),
            Inside(frame).StepBox()->GetLabel()};
}

// Compares field by field with EXPECT rather than ASSERT, so that one run names every text left in
// the wrong language.
void ExpectShown(const Shown& actual, const Shown& expected)
{
    EXPECT_EQ(actual.chooseButton, expected.chooseButton);
    EXPECT_EQ(actual.firstMenu, expected.firstMenu);
    EXPECT_EQ(actual.balanceTitle, expected.balanceTitle);
    EXPECT_EQ(actual.unitItem, expected.unitItem);
    EXPECT_EQ(actual.basisItem, expected.basisItem);
    EXPECT_EQ(actual.printToolHelp, expected.printToolHelp);
    EXPECT_EQ(actual.stepBox, expected.stepBox);
}

// The French texts after a paint. Four of them differ from the ones the windows are built with
// (the unit item goes from "Unité" to "Énergie en kJ"), so a French start also shows whether the
// relabelling took place.
const Shown kFrenchTexts{"Choisit", "Fichiers", "Bilan repas", L"\u00E9nergie en kJ",
                         L"Pourcentage de \u00E9nergie", "Impression",
                         L"Valeur de l'incr\u00E9ment"};
const Shown kEnglishTexts{"Choose", "Files", "Meal balance", "energy unit kJ", "Percent of energy",
                          "Print", "Increment step"};
const Shown kSpanishTexts{"Elige", "Archivos", "Equilibrio de la comida",
                          L"Unidad de energ\u00EDakJ", L"Porcentaje de energ\u00EDa",
                          L"Impresi\u00F3n", "Incremente"};

// The menu and the toolbar share the same identifiers. Each line compares a mark with a condition,
// so it also fails when the mark of a language left behind stays on.
void ExpectLanguageMarks(MainFrame* frame, Language language)
{
    wxMenuBar* bar = frame->GetMenuBar();
    wxToolBar* tools = frame->GetToolBar();
    const MainIdentifiers& ids = MainIds();
    EXPECT_EQ(bar->IsChecked(ids.french), language == kFrench);
    EXPECT_EQ(bar->IsChecked(ids.english), language == kEnglish);
    EXPECT_EQ(bar->IsChecked(ids.spanish), language == kSpanish);
    EXPECT_EQ(tools->GetToolState(ids.french), language == kFrench);
    EXPECT_EQ(tools->GetToolState(ids.english), language == kEnglish);
    EXPECT_EQ(tools->GetToolState(ids.spanish), language == kSpanish);
    // These three never change.
    EXPECT_EQ(bar->GetLabel(ids.french), L"Fran\u00E7ais");
    EXPECT_EQ(bar->GetLabel(ids.english), "English");
    EXPECT_EQ(bar->GetLabel(ids.spanish), "Castellano");
}
} // namespace

struct StartupCase
{
    const char* lang; // nullptr: LANG not set
    Language language;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartupCase. A null lang is replaced because streaming a null char pointer is undefined.
void PrintTo(const StartupCase& c, std::ostream* os)
{
    *os << (c.lang ? c.lang : "(unset)") << " -> " << c.language;
}

class StartupLanguage : public MainFrameTest, public ::testing::WithParamInterface<StartupCase>
{
};

// Uses Build and not Start, which would already have painted: the texts have to be read once
// before the first paint and once after it.
TEST_P(StartupLanguage, FirstPaintRelabelsEveryWindow)
{
    const auto [lang, language] = GetParam();
    Build(lang);
    // Until the first paint every window carries its French texts.
    ExpectShown(Read(m_frame), {"Choisit", "Fichiers", "Bilan repas", L"Unit\u00E9",
                                "Pourcentage de ", "Imprime le triangle",
                                L"Valeur de l'incr\u00E9ment"});
    m_frame->Show(true);
    ASSERT_TRUE(WaitUntilShown(m_frame));
    Paint();
    EXPECT_EQ(CurrentLanguage(), language);
    ExpectShown(Read(m_frame), language == kEnglish   ? kEnglishTexts
                               : language == kSpanish ? kSpanishTexts
                                                      : kFrenchTexts);
    ExpectLanguageMarks(m_frame, language);
    // The file's name and the program's have no row: the same in every language.
    EXPECT_EQ(m_frame->GetTitle(), L"defaut.sapd \u2013 Sapidora");
    EXPECT_EQ(Inside(m_frame).CurrentFileName(), "defaut.sapd");
}

// The language code is matched with its case: "en_GB.UTF-8" gives English, but "EN_US" falls back
// to French, as do "C" and an unset LANG.
INSTANTIATE_TEST_SUITE_P(
    Lang, StartupLanguage,
    ::testing::Values(StartupCase{"en_GB.UTF-8", kEnglish}, StartupCase{"es_ES", kSpanish},
                      StartupCase{"fr_FR.UTF-8", kFrench}, StartupCase{"C", kFrench},
                      StartupCase{"EN_US", kFrench}, StartupCase{nullptr, kFrench}),
    [](const auto& info) {
        const char* lang = info.param.lang;
        // GoogleTest accepts only letters, digits and underscores in these names: "en_GB.UTF-8"
        // becomes "en_GB_UTF_8".
        wxString name = lang ? wxString(lang) : wxString("unset");
        name.Replace(".", "_");
        name.Replace("-", "_");
        return std::string(name.utf8_string());
    });

TEST_F(MainFrameTest, SwitchingLanguageRelabelsHiddenWindowsMenusAndTools)
{
    Start("en_US.UTF-8");
    ExpectShown(Read(m_frame), kEnglishTexts);

    // The command leaves the labels as they are; the next paint of the main window changes them.
    Command(MainIds().spanish);
    // Nothing changes before the paint.
    EXPECT_EQ(Inside(m_frame).ChooseButton()->GetLabel(), "Choose");
    Paint();
    ExpectShown(Read(m_frame), kSpanishTexts);
    ExpectLanguageMarks(m_frame, kSpanish);
    EXPECT_FALSE(m_frame->MealBalanceWindow()->IsShown());
    EXPECT_EQ(m_frame->FoodEditor()->GetTitle(), "Modificaciones de los alimentos");
    EXPECT_EQ(m_frame->AboutWindow()->GetTitle(), "Acerca de Sapidora");
    // The main window's paint has already changed this window's title, yet its own request is
    // still pending while it is hidden.
    EXPECT_TRUE(m_frame->MealBalanceWindow()->relabelRequested);
    EXPECT_EQ(m_frame->GetToolBar()->GetToolShortHelp(MainIds().quit), "Salir");
    EXPECT_EQ(m_frame->GetToolBar()->GetToolShortHelp(MainIds().open), "Abrir");
    EXPECT_EQ(Inside(m_frame).TrianglePanel()->GetToolTipText(), L"Tri\u00E1ngulo");

    // Going back to French starts from Spanish labels, so the lookup has to work from a language
    // other than the one the windows were built in.
    Command(MainIds().french);
    Paint();
    ExpectShown(Read(m_frame), kFrenchTexts);
    ExpectLanguageMarks(m_frame, kFrench);
    EXPECT_EQ(m_frame->GetToolBar()->GetToolShortHelp(MainIds().quit), "Quitter");
    EXPECT_EQ(Inside(m_frame).TrianglePanel()->GetToolTipText(), "Triangle");
}

TEST_F(MainFrameTest, SeveralLanguageCommandsLeadToOneRelabelInTheLastLanguage)
{
    Start();
    Command(MainIds().english);
    Command(MainIds().spanish);
    Command(MainIds().english);
    // Three commands leave one pending request, and a single paint clears it using the language
    // chosen last.
    EXPECT_TRUE(m_frame->relabelRequested);
    Paint();
    EXPECT_FALSE(m_frame->relabelRequested);
    ExpectShown(Read(m_frame), kEnglishTexts);
    ExpectLanguageMarks(m_frame, kEnglish);
}

TEST_F(MainFrameTest, RelabellingLeavesTypedTextAlone)
{
    Start("en_US.UTF-8");
    // Texts that happen to be dictionary words stay as the user typed them.
    Inside(m_frame).EnergyField()->ChangeValue("Open");
    // ChangeValue sends no text event, so the handlers that react to typing do not run and the
    // relabelling is the only thing that could alter the text.
    Inside(m_frame).FoodChooser()->ChangeValue("Aide");
    Command(MainIds().french);
    Paint();
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "Open");
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetValue(), "Aide");
}
