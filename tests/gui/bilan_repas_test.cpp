// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "balance/balance_text.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <vector>

namespace
{
// The meal the text cases list: three groups, names in character-code order
// Beurre < Pain < Pomme. 420 kcal = 1755.6 kJ; 80 g of nutrients.
void FillThreeGroupMeal()
{
    FoodTable& meal = Meal();
    meal.Insert("Pain", NutrientValues{2, 40.0f, 10.0f, 0.0f, 100.0f});
    meal.Insert("Beurre", NutrientValues{3, 0.0f, 0.0f, 20.0f, 25.0f});
    meal.Insert("Pomme", NutrientValues{4, 10.0f, 0.0f, 0.0f, 80.0f});
}

// The words of a label, blanks left out.
std::vector<wxString> Words(const wxString& label)
{
    std::vector<wxString> words;
    for (const wxString& word : wxSplit(label, ' ', '\0'))
    {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

const wchar_t* const kThreeFoodLines = L"Beurre\t 0.0\t 0.0\t20.0\t25.0\n"
                                       L"Pain\t40.0\t10.0\t 0.0\t100.0\n"
                                       L"Pomme\t10.0\t 0.0\t 0.0\t80.0\n";
} // namespace

class BilanRepasTest : public MainFrameTest
{
protected:
    BilanRepas* Balance() { return m_frame->MealBalanceWindow(); }

    /// A new main window in lang, on the program's state as at start-up (for each
    /// case of a table).
    void Restart(const char* lang)
    {
        DestroyFrame();
        ResetProgramState();
        Start(lang);
    }

    /// Shows the window through the main window's command and waits for its paint.
    void Show(int command)
    {
        Command(command);
        Paint();
        WaitForPaint();
    }

    /// Lets the main window's paint carry the window along, as after any handler.
    void WaitForPaint()
    {
        Paint();
        EXPECT_TRUE(WaitFor("the balance window to finish its work", [this] {
            return !Balance()->refreshRequested && !Balance()->relabelRequested &&
                   !Balance()->relayoutRequested;
        }));
    }

    wxString Text() { return Balance()->TextArea()->GetValue(); }

    void ChooseGroup(int code)
    {
        wxComboBox* list = Balance()->GroupList();
        list->SetSelection(code);
        wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(code);
        list->ProcessWindowEvent(event);
    }
};

// The exact balance text and value labels: header, tab-separated lines with "%4.1f",
// the group block; the labels with "%04.1f" and "%03.1f".
TEST_F(BilanRepasTest, ExactBalanceText)
{
    struct Case
    {
        const char* name;
        const char* lang;
        bool catalogue;
        int group;          // chosen in the list
        const char* unit;   // "kJ" or "kcal"
        bool massBasis;
        void (*fill)();     // the meal
        wxString text;
        const wchar_t* totals;
        const wchar_t* percentages;
    };
    const Case cases[] = {
        {"empty meal", "fr_FR.UTF-8", false, 7, "kJ", false, [] {},
         L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
         L"\nBilan repas pour le groupe Tous les groupes\n"
         L"masse\t 0.0\t 0.0\t 0.0\t 0.0 gr\n"
         L"Pourcentage de \n\u00E9nergie\t0.0\t0.0\t0.0\t0.0 kJ\n",
         L"00.0\t00.0\t00.0\t00.0 gr", L"0.0\t0.0\t0.0\t00.0 kJ"},
        // A food at 0.1 g or less is not listed, but its nutrients are counted.
        {"a food just chosen", "fr_FR.UTF-8", false, 7, "kJ", false,
         [] { Meal().Insert("Abricot", NutrientValues{4, 1.0f, 0.0f, 0.0f, 0.1f}); },
         L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
         L"\nBilan repas pour le groupe Tous les groupes\n"
         L"masse\t 1.0\t 0.0\t 0.0\t 0.1 gr\n"
         L"Pourcentage de \n\u00E9nergie\t99.9\t0.0\t0.0\t16.7 kJ\n",
         L"01.0\t00.0\t00.0\t00.1 gr", L"99.9\t0.0\t0.0\t16.7 kJ"},
        {"several groups, all", "fr_FR.UTF-8", false, 7, "kJ", false, FillThreeGroupMeal,
         wxString(L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n") +
             kThreeFoodLines +
             L"\nBilan repas pour le groupe Tous les groupes\n"
             L"masse\t50.0\t10.0\t20.0\t205.0 gr\n"
             L"Pourcentage de \n\u00E9nergie\t47.6\t9.5\t42.9\t1755.6 kJ\n",
         L"50.0\t10.0\t20.0\t205.0 gr", L"47.6\t9.5\t42.9\t1755.6 kJ"},
        {"several groups, one chosen", "fr_FR.UTF-8", false, 2, "kJ", false,
         FillThreeGroupMeal,
         L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
         L"Pain\t40.0\t10.0\t 0.0\t100.0\n"
         L"\nBilan repas pour le groupe f\u00E9culents\n"
         L"masse\t40.0\t10.0\t 0.0\t100.0 gr\n"
         L"Pourcentage de \n\u00E9nergie\t80.0\t20.0\t0.0\t836.0 kJ\n",
         L"40.0\t10.0\t00.0\t100.0 gr", L"80.0\t20.0\t0.0\t836.0 kJ"},
        {"kcal", "fr_FR.UTF-8", false, 7, "kcal", false, FillThreeGroupMeal,
         wxString(L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n") +
             kThreeFoodLines +
             L"\nBilan repas pour le groupe Tous les groupes\n"
             L"masse\t50.0\t10.0\t20.0\t205.0 gr\n"
             L"Pourcentage de \n\u00E9nergie\t47.6\t9.5\t42.9\t420.0 kcal\n",
         L"50.0\t10.0\t20.0\t205.0 gr", L"47.6\t9.5\t42.9\t420.0 kcal"},
        // 80.01 g of nutrients.
        {"mass basis", "fr_FR.UTF-8", false, 7, "kJ", true, FillThreeGroupMeal,
         wxString(L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n") +
             kThreeFoodLines +
             L"\nBilan repas pour le groupe Tous les groupes\n"
             L"masse\t50.0\t10.0\t20.0\t205.0 gr\n"
             L"Pourcentage de \nmasse\t62.5\t12.5\t25.0\t1755.6 kJ\n",
         L"50.0\t10.0\t20.0\t205.0 gr", L"62.5\t12.5\t25.0\t1755.6 kJ"},
        {"long name", "fr_FR.UTF-8", false, 7, "kcal", false,
         [] {
             Meal().Insert(L"Pain complet au levain naturel et aux graines",
                           NutrientValues{2, 1.0f, 0.0f, 0.0f, 2.5f});
         },
         L"\u00C9tat du menu en cours\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
         L"Pain complet au levain naturel et aux graines\t 1.0\t 0.0\t 0.0\t 2.5\n"
         L"\nBilan repas pour le groupe Tous les groupes\n"
         L"masse\t 1.0\t 0.0\t 0.0\t 2.5 gr\n"
         L"Pourcentage de \n\u00E9nergie\t99.8\t0.0\t0.0\t4.0 kcal\n",
         L"01.0\t00.0\t00.0\t02.5 gr", L"99.8\t0.0\t0.0\t04.0 kcal"},
        {"English", "en_US.UTF-8", false, 7, "kJ", false, FillThreeGroupMeal,
         wxString(L"Current meal's state\nname\tCar\tPro\tFat\tQty\n") + kThreeFoodLines +
             L"\nMeal balance for the group All groups\n"
             L"weight\t50.0\t10.0\t20.0\t205.0 gr\n"
             L"Percent of \nenergy\t47.6\t9.5\t42.9\t1755.6 kJ\n",
         L"50.0\t10.0\t20.0\t205.0 gr", L"47.6\t9.5\t42.9\t1755.6 kJ"},
        // The group's name follows "para el grupo " after a blank, as in French.
        {"Spanish", "es_ES.UTF-8", false, 3, "kJ", true, FillThreeGroupMeal,
         L"Corriente comida\nnombre\tGl\u00FA\tPro\tL\u00EDp\tQtd\n"
         L"Beurre\t 0.0\t 0.0\t20.0\t25.0\n"
         L"\nEquilibrio de la comida para el grupo Aceites y grasas\n"
         L"masa\t 0.0\t 0.0\t20.0\t25.0 gr\n"
         L"Porcentaje de \nmasa\t0.0\t0.0\t100.0\t752.4 kJ\n",
         L"00.0\t00.0\t20.0\t25.0 gr", L"0.0\t0.0\t100.0\t752.4 kJ"},
        // The default catalogue in name order, under the current file's name.
        {"catalogue", "fr_FR.UTF-8", true, 7, "kJ", false, [] {},
         L"Fichier d'aliment : defaut.sapd\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
         L"Equilibre\t61.4\t20.4\t18.2\t100.0\n"
         L"glu\t10.0\t 0.0\t 0.0\t100.0\n"
         L"lip\t 0.0\t 0.0\t10.0\t100.0\n"
         L"pro\t 0.0\t10.0\t 0.0\t100.0\n"
         L"\nBilan repas pour le groupe Tous les groupes\n"
         L"masse\t71.4\t30.4\t28.2\t400.0 gr\n"
         L"Pourcentage de \n\u00E9nergie\t43.2\t18.4\t38.4\t2763.0 kJ\n",
         L"71.4\t30.4\t28.2\t400.0 gr", L"43.2\t18.4\t38.4\t2763.0 kJ"},
        // In English the catalogue also holds the balance food under its English name.
        {"catalogue in English", "en_US.UTF-8", true, 1, "kcal", false, [] {},
         L"Foods' file : defaut.sapd\nname\tCar\tPro\tFat\tQty\n"
         L"Balance\t61.4\t20.4\t18.2\t100.0\n"
         L"Equilibre\t61.4\t20.4\t18.2\t100.0\n"
         L"glu\t10.0\t 0.0\t 0.0\t100.0\n"
         L"lip\t 0.0\t 0.0\t10.0\t100.0\n"
         L"pro\t 0.0\t10.0\t 0.0\t100.0\n"
         L"\nMeal balance for the group Milk & milk products\n"
         L"weight\t132.8\t50.8\t46.4\t500.0 gr\n"
         L"Percent of \nenergy\t46.1\t17.6\t36.2\t1152.0 kcal\n",
         L"132.8\t50.8\t46.4\t500.0 gr", L"46.1\t17.6\t36.2\t1152.0 kcal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart(c.lang);
        c.fill();
        if (EnergyUnit() != c.unit)
            Command(MainIds().unit);
        if (c.massBasis)
            Command(MainIds().percentageBasis);
        Show(c.catalogue ? MainIds().availableFoods : MainIds().mealBalance);
        if (c.group != 7)
            ChooseGroup(c.group);

        EXPECT_EQ(Text().utf8_string(), c.text.utf8_string());
        EXPECT_EQ(Balance()->TotalsLabel()->GetLabel(), c.totals);
        EXPECT_EQ(Balance()->PercentagesLabel()->GetLabel(), c.percentages);
    }
}

// The first showing lists every group; the list is rebuilt in the new language at
// the next paint after a language change, keeping the chosen group by its code.
TEST_F(BilanRepasTest, GroupListFollowsTheLanguageAndKeepsTheCode)
{
    Start();
    FillThreeGroupMeal();
    EXPECT_EQ(Balance()->GroupList()->GetString(0), "Vide");
    Show(MainIds().mealBalance);
    wxComboBox* list = Balance()->GroupList();
    ASSERT_EQ(list->GetCount(), 8u);
    EXPECT_EQ(list->GetSelection(), 7);
    EXPECT_EQ(list->GetString(7), "Tous les groupes");

    ChooseGroup(3);
    EXPECT_EQ(Balance()->selectedGroup, 3);
    EXPECT_TRUE(Text().Contains("Bilan repas pour le groupe corps gras\n"));
    EXPECT_FALSE(Text().Contains("Pain"));

    struct Case
    {
        int command;
        const wchar_t* first;
        const wchar_t* fat;
        const wchar_t* title;
        const wchar_t* basis;
    };
    const Case cases[] = {
        {MainIds().english, L"Meat & Meat alternative", L"fat",
         L"Meal balance for the group fat\n", L"Percent of energy"},
        {MainIds().spanish, L"Alimentos proteicos", L"Aceites y grasas",
         L"Equilibrio de la comida para el grupo Aceites y grasas\n",
         L"Porcentaje de energ\u00EDa"},
        {MainIds().french, L"aliments protidiques", L"corps gras",
         L"Bilan repas pour le groupe corps gras\n", L"Pourcentage de \u00E9nergie"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first);
        Command(c.command);
        WaitForPaint();
        ASSERT_EQ(list->GetCount(), 8u);
        EXPECT_EQ(list->GetString(0), c.first);
        EXPECT_EQ(list->GetString(3), c.fat);
        EXPECT_EQ(list->GetSelection(), 3);
        EXPECT_EQ(Balance()->selectedGroup, 3);
        EXPECT_TRUE(Text().Contains(c.title)) << Text();
        EXPECT_EQ(Balance()->PercentBasisLabel()->GetLabel(), c.basis);
    }
}

// Every change of the meal, the catalogue or the settings shows in the window at the
// main window's next paint.
TEST_F(BilanRepasTest, FollowsTheMainWindow)
{
    Start();
    Show(MainIds().mealBalance);
    EXPECT_TRUE(Text().Contains("masse\t 0.0\t 0.0\t 0.0\t 0.0 gr\n"));

    // "+" in modifying mode: 5 g of glu.
    ChooseFood("glu");
    Command(MainIds().plus, wxEVT_BUTTON);
    WaitForPaint();
    EXPECT_TRUE(Text().Contains("\nglu\t 0.5\t 0.0\t 0.0\t 5.0\n")) << Text();

    // "Ajuste" to 20.9 kJ: 5 kcal, 12.5 g of glu.
    Inside(m_frame).EnergyField()->ChangeValue("20.9");
    Command(MainIds().adjust, wxEVT_BUTTON);
    WaitForPaint();
    EXPECT_TRUE(Text().Contains("\nglu\t 1.2\t 0.0\t 0.0\t12.5\n")) << Text();

    Command(MainIds().unit);
    WaitForPaint();
    EXPECT_TRUE(Text().EndsWith("\t5.0 kcal\n")) << Text();
    EXPECT_EQ(Balance()->PercentagesLabel()->GetLabel(), "99.8\t0.0\t0.0\t05.0 kcal");

    Command(MainIds().percentageBasis);
    WaitForPaint();
    EXPECT_TRUE(Text().Contains("Pourcentage de \nmasse\t99.2\t")) << Text();
    EXPECT_EQ(Balance()->PercentBasisLabel()->GetLabel(), "Pourcentage de masse");

    Command(MainIds().purge, wxEVT_BUTTON);
    WaitForPaint();
    EXPECT_FALSE(Text().Contains("glu")) << Text();
    EXPECT_EQ(Balance()->TotalsLabel()->GetLabel(), "00.0\t00.0\t00.0\t00.0 gr");

    // An opened file: the catalogue listing names it and lists its foods.
    Show(MainIds().availableFoods);
    EXPECT_TRUE(Text().StartsWith("Fichier d'aliment : defaut.sapd\n"));
    FoodTable other;
    other.Insert("Riz", NutrientValues{2, 78.0f, 7.0f, 0.6f, 100.0f});
    ASSERT_TRUE(WriteFoodFile(DataFile("riz.sapd"), other));
    // What "Ouvrir" does once its dialog has given the path.
    m_frame->MakeCurrentFile(DataFile("riz.sapd"));
    m_frame->LoadFoodFile(m_frame->FoodFilePath());
    WaitForPaint();
    EXPECT_TRUE(Text().StartsWith(L"Fichier d'aliment : riz.sapd\nnom\tGlu\tPro\tLip\tQt\u00E9\n"
                                  L"Equilibre\t61.4\t20.4\t18.2\t100.0\n"
                                  L"Riz\t78.0\t 7.0\t 0.6\t100.0\n\n"))
        << Text();

    // An editor change, and the catalogue saved under another name (the dialogs
    // themselves are driven by the main window's own tests).
    Catalogue().Insert("Lentilles", NutrientValues{2, 50.0f, 24.0f, 1.5f, 100.0f});
    m_frame->FoodEditor()->catalogueChanged = true;
    WaitForPaint();
    EXPECT_TRUE(Text().Contains("\nLentilles\t50.0\t24.0\t 1.5\t100.0\nRiz\t")) << Text();
    // What "Enregistrer sous..." does once its dialog has given the path.
    m_frame->MakeCurrentFile(DataFile("legumes.sapd"));
    wxCommandEvent save;
    m_frame->SaveFoodFile(save);
    m_frame->Refresh(true);
    WaitForPaint();
    EXPECT_TRUE(Text().StartsWith("Fichier d'aliment : legumes.sapd\n")) << Text();
}

namespace
{
// The tab stops of every line of text, in pixels.
std::vector<int> TabStopsOf(wxTextCtrl* text)
{
    std::vector<int> stops;
    GtkWidget* scrolled = text->GetHandle();
    GtkWidget* view = GTK_IS_BIN(scrolled) ? gtk_bin_get_child(GTK_BIN(scrolled)) : nullptr;
    PangoTabArray* tabs = view && GTK_IS_TEXT_VIEW(view) ? gtk_text_view_get_tabs(GTK_TEXT_VIEW(view)) : nullptr;
    if (!tabs)
        return stops;
    for (gint i = 0; i < pango_tab_array_get_size(tabs); ++i)
    {
        gint location = 0;
        pango_tab_array_get_tab(tabs, i, nullptr, &location);
        stops.push_back(location);
    }
    pango_tab_array_free(tabs);
    return stops;
}
} // namespace

// A shown listing refreshed after a change gets only the lines that changed: after
// each change its text is what a listing made anew would show, every line in red, the
// view at its top.
TEST_F(BilanRepasTest, RefreshedListingIsTheWholeListingAnew)
{
    struct Change
    {
        const char* name;
        void (*apply)();
    };
    const Change changes[] = {
        {"a value changed", [] { Catalogue().Find("Riz")->fat = 12.5f; }},
        {"a food added first", [] { Catalogue().Insert("Abricot", NutrientValues{4, 9.0f, 1.0f, 0.0f, 100.0f}); }},
        {"a food added last", [] { Catalogue().Insert("Zeste", NutrientValues{4, 16.0f, 1.5f, 0.3f, 100.0f}); }},
        {"a food removed", [] { Catalogue().Erase("Riz"); }},
        {"a food renamed", [] {
             const NutrientValues values = *Catalogue().Find("Abricot");
             Catalogue().Erase("Abricot");
             Catalogue().Insert("Prune", values);
         }},
        {"values of two foods", [] {
             Catalogue().Find("Aliment 04")->protein = 6.5f;
             Catalogue().Find("Aliment 32")->quantity = 150.0f;
         }},
        {"a value of a food of another group", [] { Catalogue().Find("Aliment 05")->fat = 3.0f; }},
        {"a value wider than its column", [] { Catalogue().Find("Zeste")->carbohydrate = 987.5f; }},
        {"the widest value narrower again", [] { Catalogue().Find("Zeste")->carbohydrate = 16.0f; }},
        {"a food out of the group", [] { Catalogue().Find("Aliment 11")->group = 2; }},
        {"every food out of the group", [] {
             for (const wchar_t* name : {L"Prune", L"Zeste"})
                 Catalogue().Find(name)->group = 2;
         }},
    };
    Start();
    for (int i = 0; i < 40; ++i)
        Catalogue().Insert(wxString::Format("Aliment %02d", i),
                           NutrientValues{i % 7, 10.0f + i, 5.0f, 2.0f, 100.0f});
    Catalogue().Insert("Riz", NutrientValues{4, 78.0f, 7.0f, 0.6f, 100.0f});
    m_frame->FoodEditor()->catalogueChanged = true;
    Show(MainIds().availableFoods);
    ChooseGroup(4);
    WaitForPaint();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        change.apply();
        m_frame->FoodEditor()->catalogueChanged = true;
        WaitForPaint();
        EXPECT_EQ(Text(), BalanceText(Catalogue(), 4, BalanceHeader(true, "defaut.sapd")));
        wxTextCtrl* text = Balance()->TextArea();
        // The columns as wide as those of the listing made anew.
        const size_t blockStart = BalanceListing(Catalogue(), 4, BalanceHeader(true, "defaut.sapd")).length();
        const BalanceTabStops stops = ComputeBalanceTabStops(
            Text(), blockStart, text->GetCharWidth(), [text](const wxString& t) { return text->GetTextExtent(t).x; });
        EXPECT_EQ(TabStopsOf(text), stops.listing);
        for (long position = 0; position < text->GetLastPosition(); position += 7)
        {
            wxTextAttr style;
            ASSERT_TRUE(text->GetStyle(position, style));
            ASSERT_EQ(style.GetTextColour(), *wxRED) << "at " << position;
        }
        EXPECT_EQ(text->GetInsertionPoint(), 1);
    }
}

// The catalogue listing's first line names the current file, apart from the words
// before it in every language.
TEST_F(BilanRepasTest, CatalogueHeaderNamesTheFileInEachLanguage)
{
    struct Case
    {
        const char* lang;
        const wchar_t* header;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", L"Fichier d'aliment : defaut.sapd\n"},
        {"en_GB.UTF-8", L"Foods' file : defaut.sapd\n"},
        {"es_ES.UTF-8", L"Archivo de alimento defaut.sapd\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        Restart(c.lang);
        Show(MainIds().availableFoods);
        EXPECT_TRUE(Text().StartsWith(c.header)) << Text();
    }
}

// Closing only hides the window; the next showing keeps the group chosen before.
TEST_F(BilanRepasTest, ClosingHides)
{
    Start();
    Show(MainIds().mealBalance);
    ChooseGroup(4);
    Balance()->Close();
    EXPECT_FALSE(Balance()->IsShown());
    Show(MainIds().availableFoods);
    EXPECT_TRUE(Balance()->IsShown());
    EXPECT_EQ(Balance()->GroupList()->GetSelection(), 4);
    EXPECT_TRUE(Text().Contains(L"pour le groupe crudit\u00E9s\n"));
}

// The controls sit at their thousandths of the client area, the text in red with
// its tab stops.
TEST_F(BilanRepasTest, ControlsPlacedAndStyled)
{
    Start();
    Show(MainIds().mealBalance);
    BilanRepas* w = Balance();
    EXPECT_EQ(w->GetPosition(), wxPoint(871, 50));
    EXPECT_EQ(w->GetSize(), wxSize(300, 350));
    // At the first paint, then after a resize.
    for (const wxSize& size : {wxSize(300, 350), wxSize(600, 500)})
    {
        SCOPED_TRACE(size.x);
        if (w->GetSize() != size)
        {
            w->SetSize(size);
            ASSERT_TRUE(WaitForNewSize(w));
            w->Refresh(true);
            w->Update();
        }
        EXPECT_FALSE(w->relayoutRequested);
        const wxSize client = w->GetClientSize();
        auto at = [&client](int x, int y) {
            return wxPoint(x * client.x / 1000, y * client.y / 1000);
        };
        EXPECT_NEAR(w->TextArea()->GetPosition().x, at(20, 200).x, 1);
        EXPECT_NEAR(w->TextArea()->GetPosition().y, at(20, 200).y, 1);
        EXPECT_NEAR(w->TextArea()->GetSize().x, at(960, 550).x, 1);
        EXPECT_NEAR(w->PrintButton()->GetPosition().x, at(750, 30).x, 1);
        EXPECT_NEAR(w->PercentBasisLabel()->GetPosition().y, at(300, 920).y, 1);
        EXPECT_NEAR(w->GroupList()->GetSize().x, at(700, 70).x, 1);
    }
    // The header line keeps its words; its blanks follow the text's columns
    // (ColumnsStayAlignedAtEveryWidth).
    EXPECT_EQ(Words(w->HeaderLine()->GetLabel()),
              (std::vector<wxString>{"Nom", "Glucide", "Protides", "Lipides", L"Qt\u00E9"}));
    EXPECT_EQ(w->PrintButton()->GetLabel(), "Impression");

    wxTextAttr style;
    ASSERT_TRUE(w->TextArea()->GetStyle(3, style));
    EXPECT_EQ(style.GetTextColour(), *wxRED);
}

// Names of up to 20 characters keep every number in its column, on every line and at
// every width of the window; the group block's totals stand under the columns, or in
// columns of their own when a large catalogue's would push the foods' out of the
// window. The header line starts where the text does. At the default size every line
// of a meal and of a catalogue of 527 foods shows whole, and so does the header line,
// in the three languages.
TEST_F(BilanRepasTest, ColumnsStayAlignedAtEveryWidth)
{
    struct Language
    {
        const char* lang;
        std::vector<wxString> header;
    };
    const Language languages[] = {
        {"fr_FR.UTF-8", {"Nom", "Glucide", "Protides", "Lipides", L"Qt\u00E9"}},
        {"en_US.UTF-8", {"Name", "Carbohyd", "Protein", "Fat", "Qty"}},
        {"es_ES.UTF-8", {"Nombre", L"Gl\u00FAcido", L"prote\u00EDna", L"L\u00EDpidos", "Qtd"}},
    };
    struct Listing
    {
        const char* name;
        bool catalogue;
        bool totalsUnderTheColumns;
        void (*fill)();
    };
    const Listing listings[] = {
        // Names of 20 characters, capitals and digits among them, and a quantity of
        // four digits.
        {"meal", false, true,
         [] {
             Meal().Insert("Amaranth seed, black", NutrientValues{2, 65.2f, 13.6f, 7.0f, 150.0f});
             Meal().Insert("MOZZARELLA DI BUFALA", NutrientValues{1, 1.0f, 20.0f, 24.0f, 125.0f});
             Meal().Insert("Riz basmati 2022 n17", NutrientValues{2, 78.0f, 7.0f, 0.6f, 80.0f});
             Meal().Insert("Pomme", NutrientValues{4, 11.6f, 0.3f, 0.2f, 1200.0f});
         }},
        // Totals of five digits.
        {"catalogue", true, false,
         [] {
             for (int i = 0; i < 527; ++i)
                 Catalogue().Insert(wxString::Format("Amaranth seed, %05d", i),
                                    NutrientValues{i % 7, 65.2f, 13.6f, 7.0f, 100.0f});
         }},
    };
    const wxSize defaultSize(300, 350);
    for (const Language& language : languages)
    {
        for (const Listing& listing : listings)
        {
            SCOPED_TRACE(listing.name);
            SCOPED_TRACE(language.lang);
            Restart(language.lang);
            listing.fill();
            Show(listing.catalogue ? MainIds().availableFoods : MainIds().mealBalance);
            BilanRepas* w = Balance();
            wxTextCtrl* text = w->TextArea();

            // Where each field after a tab starts, line by line, the foods' lines (with
            // the column names') and the group block's lines apart.
            const wxString value = text->GetValue();
            std::vector<std::vector<long>> foodLines;
            std::vector<std::vector<long>> blockLines;
            long lineStart = 0;
            bool inBlock = false;
            for (const wxString& line : wxSplit(value, '\n', '\0'))
            {
                inBlock = inBlock || line.empty();
                std::vector<long> starts;
                for (size_t i = 0; i < line.length(); ++i)
                {
                    if (line[i] == '\t')
                        starts.push_back(lineStart + static_cast<long>(i) + 1);
                }
                if (starts.size() == 4)
                    (inBlock ? blockLines : foodLines).push_back(starts);
                lineStart += static_cast<long>(line.length()) + 1;
            }
            ASSERT_GE(foodLines.size(), 5u);
            ASSERT_EQ(blockLines.size(), 2u); // mass, then basis

            std::vector<int> headerOffsets;
            for (const wxSize& size : {defaultSize, wxSize(220, 350), wxSize(700, 500)})
            {
                SCOPED_TRACE(size.x);
                w->SetSize(size);
                ASSERT_TRUE(WaitForNewSize(w));
                w->Refresh(true);
                w->Update();
                ASSERT_FALSE(w->relayoutRequested);
                // GTK lays the lines out when it is idle.
                ASSERT_TRUE(WaitFor(
                    "GTK to lay out the last line",
                    [&] { return text->PositionToCoords(blockLines.back()[3]).x > 0; }, 5000));

                auto columns = [text](const std::vector<std::vector<long>>& lines) {
                    std::vector<int> xs;
                    for (long start : lines.front())
                        xs.push_back(text->PositionToCoords(start).x);
                    for (const std::vector<long>& starts : lines)
                    {
                        for (size_t column = 0; column < starts.size(); ++column)
                            EXPECT_EQ(text->PositionToCoords(starts[column]).x, xs[column])
                                << "column " << column;
                    }
                    return xs;
                };
                const std::vector<int> foodColumns = columns(foodLines);
                const std::vector<int> blockColumns = columns(blockLines);
                if (listing.totalsUnderTheColumns)
                {
                    EXPECT_EQ(blockColumns, foodColumns);
                }

                // The header line starts where the text does, at every width.
                wxStaticText* header = w->HeaderLine();
                headerOffsets.push_back(header->GetPosition().x - text->GetPosition().x);
                const wxString label = header->GetLabel();
                EXPECT_EQ(Words(label), language.header);
                // Its second word over the first number column (blanks are some pixels
                // wide): at the column when there is room, a blank or two to its left at
                // the default width (narrower, the words move further left, into the
                // names' column, to stay in the window).
                const size_t second = label.find_first_not_of(' ', label.find(' '));
                const int secondX = header->GetTextExtent(label.Left(second)).x;
                const int column = foodColumns[0] - text->PositionToCoords(0).x;
                const int blank = header->GetTextExtent(" ").x;
                if (size.x > defaultSize.x)
                {
                    EXPECT_GE(secondX, column);
                    EXPECT_LT(secondX, column + blank);
                }
                else if (size == defaultSize)
                {
                    EXPECT_NEAR(secondX, column, 2 * blank);
                }

                if (size == defaultSize)
                {
                    // Whole: the header line in the window, every line of the text in view.
                    EXPECT_LE(header->GetTextExtent(label).x, header->GetSize().x);
                    EXPECT_LE(header->GetPosition().x + header->GetTextExtent(label).x,
                              w->GetClientSize().x);
                    GdkRectangle visible;
                    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(text->GetHandle())));
                    // The toolkit gives the text view its new size once the X server
                    // answered the resize.
                    ASSERT_TRUE(WaitFor("the text view to get its new width", [&] {
                        gtk_text_view_get_visible_rect(view, &visible);
                        return visible.width > text->GetSize().x / 2;
                    }));
                    for (const auto* lines : {&foodLines, &blockLines})
                    {
                        for (const std::vector<long>& starts : *lines)
                        {
                            const long end = value.find('\n', starts[3]);
                            EXPECT_LE(text->PositionToCoords(end).x, visible.width)
                                << value.Mid(starts[0], end - starts[0]).utf8_string();
                        }
                    }
                }
            }
            // The text area's frame and margin apart, the same at every width.
            for (int offset : headerOffsets)
                EXPECT_EQ(offset, headerOffsets.front());
            EXPECT_GE(headerOffsets.front(), 0);
            EXPECT_LE(headerOffsets.front(), 4);
        }
    }
}

// The totals and percentages under the text show whole at the default size, beside
// their titles, in the three languages, for a meal and for a large catalogue.
TEST_F(BilanRepasTest, ValueLabelsShowWholeAtTheDefaultSize)
{
    struct Case
    {
        const char* name;
        const char* lang;
        bool catalogue;
        bool kcal;
        void (*fill)();
    };
    auto largeMeal = [] {
        Meal().Insert("Pain complet", NutrientValues{2, 1225.0f, 225.0f, 80.0f, 2500.0f});
        Meal().Insert("Huile d'olive", NutrientValues{3, 0.0f, 0.0f, 999.0f, 1000.0f});
    };
    // 527 foods: totals of five digits, an energy of six.
    auto largeCatalogue = [] {
        for (int i = 0; i < 527; ++i)
            Catalogue().Insert(wxString::Format("Amaranth seed, %05d", i),
                               NutrientValues{i % 7, 30.0f, 12.0f, 28.0f, 100.0f});
    };
    const Case cases[] = {
        {"meal", "fr_FR.UTF-8", false, false, FillThreeGroupMeal},
        {"large meal", "fr_FR.UTF-8", false, false, largeMeal},
        {"large catalogue", "fr_FR.UTF-8", true, false, largeCatalogue},
        {"meal in English", "en_US.UTF-8", false, false, FillThreeGroupMeal},
        {"large meal in English", "en_US.UTF-8", false, true, largeMeal},
        {"large catalogue in English", "en_US.UTF-8", true, false, largeCatalogue},
        {"meal in Spanish", "es_ES.UTF-8", false, false, FillThreeGroupMeal},
        {"large meal in Spanish", "es_ES.UTF-8", false, true, largeMeal},
        {"large catalogue in Spanish", "es_ES.UTF-8", true, false, largeCatalogue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart(c.lang);
        c.fill();
        if (c.kcal)
            Command(MainIds().unit);
        Show(c.catalogue ? MainIds().availableFoods : MainIds().mealBalance);
        BilanRepas* w = Balance();
        ASSERT_EQ(w->GetSize(), wxSize(300, 350));
        const int clientWidth = w->GetClientSize().x;
        for (wxStaticText* label : {w->MassLabel(), w->TotalsLabel(), w->PercentagesTitle(),
                                    w->PercentagesLabel(), w->PercentBasisLabel()})
        {
            const wxString text = label->GetLabel();
            SCOPED_TRACE(text.utf8_string());
            EXPECT_LE(label->GetTextExtent(text).x, label->GetSize().x);
            EXPECT_LE(label->GetPosition().x + label->GetSize().x, clientWidth);
        }
        // Each title ends before its values begin.
        EXPECT_LE(w->MassLabel()->GetPosition().x + w->MassLabel()->GetSize().x,
                  w->TotalsLabel()->GetPosition().x);
        EXPECT_LE(w->PercentagesTitle()->GetPosition().x + w->PercentagesTitle()->GetSize().x,
                  w->PercentagesLabel()->GetPosition().x);
    }
}

// The text starts at its first line, shown whole at the top of the area, and the
// header line over it shows whole: at the default size, at the size a window
// manager's title bar leaves of it, and grown, in the three languages, for a meal
// longer than the area. A window manager gives the window its size only after it
// first showed small, where the text scrolled to keep the insertion point in view:
// the first line then stayed half hidden.
TEST_F(BilanRepasTest, FirstLineAndHeaderShowWhole)
{
    const wxSize sizes[] = {{300, 350}, {298, 325}, {700, 500}};
    for (const char* lang : {"fr_FR.UTF-8", "en_US.UTF-8", "es_ES.UTF-8"})
    {
        SCOPED_TRACE(lang);
        Restart(lang);
        for (int i = 0; i < 30; ++i)
            Meal().Insert(wxString::Format("Aliment %02d", i),
                          NutrientValues{i % 7, 10.0f, 5.0f, 2.0f, 100.0f});
        BilanRepas* w = Balance();
        wxTextCtrl* text = w->TextArea();
        GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(text->GetHandle())));
        GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
        // First shown so low that its text area holds less than a line.
        w->SetSize(300, 24);
        Show(MainIds().mealBalance);
        ASSERT_TRUE(WaitUntilShown(w));
        // GTK has laid the whole text out (and scrolled to the insertion point).
        ASSERT_TRUE(WaitFor("GTK to lay out the whole text", [&] {
            return gtk_adjustment_get_upper(vertical) > 30 * text->GetCharHeight();
        }));
        ASSERT_TRUE(WaitUntilQuiet(w));
        for (const wxSize& size : sizes)
        {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
            w->SetSize(size);
            ASSERT_TRUE(WaitForNewSize(w));
            // The view has its new height once GTK allocated it.
            ASSERT_TRUE(WaitFor("GTK to give the view its new height", [&] {
                return gtk_adjustment_get_page_size(vertical) > text->GetSize().y / 2;
            }));
            ASSERT_TRUE(WaitUntilQuiet(w));
            GdkRectangle visible{};
            gtk_text_view_get_visible_rect(view, &visible);
            EXPECT_EQ(visible.y, 0) << "the text is scrolled by " << visible.y << " pixels";
            EXPECT_EQ(visible.x, 0);

            wxStaticText* header = w->HeaderLine();
            const int headerRight =
                header->GetPosition().x + header->GetTextExtent(header->GetLabel()).x;
            EXPECT_LE(headerRight, w->GetClientSize().x) << header->GetLabel().utf8_string();
            EXPECT_GE(header->GetSize().y, header->GetTextExtent(header->GetLabel()).y);
        }
    }
}
