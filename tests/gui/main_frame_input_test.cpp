// SPDX-License-Identifier: GPL-3.0-or-later
// A few checks with real input events, to be sure that what the handlers do is
// what a click or a key press reaches.
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "ui/name_completion.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <vector>

#if wxUSE_UIACTIONSIMULATOR

namespace
{
void Click(wxWindow* window)
{
    // Aim inside the control, away from its border.
    ASSERT_TRUE(MovePointerTo(window->GetScreenPosition() + wxPoint(window->GetSize().x / 2, 5)));
    wxUIActionSimulator sim;
    sim.MouseClick();
    ProcessPendingEvents();
}

// What a screen reader reads of the list: the names of its table's cells.
std::vector<wxString> AccessibleRows(NameCompletion* list)
{
    std::vector<wxString> names;
    GtkTreeView* view = list->ListView();
    if (view == nullptr)
        return names;
    AtkObject* table = gtk_widget_get_accessible(GTK_WIDGET(view));
    for (int i = 0; i < atk_object_get_n_accessible_children(table); ++i)
    {
        AtkObject* cell = atk_object_ref_accessible_child(table, i);
        if (atk_object_get_role(cell) == ATK_ROLE_TABLE_CELL)
            names.push_back(wxString::FromUTF8(atk_object_get_name(cell)));
        g_object_unref(cell);
    }
    return names;
}
} // namespace

TEST_F(MainFrameTest, TypingANameAndClickingPlusComposeTheMeal)
{
    FoodTable foods;
    foods.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0, 0, 100, 4));
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), foods));
    Start();
    ASSERT_EQ(CurrentFood().GetName(), "Pain");
    m_frame->Raise();
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    chooser->SetFocus();
    chooser->ChangeValue(wxEmptyString);
    ASSERT_TRUE(WaitFor("chooser->HasFocus()", [chooser] { return chooser->HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Text("pom");
    ASSERT_TRUE(WaitFor("chooser->GetValue() == \"pom\"",
                        [chooser] { return chooser->GetValue() == "pom"; }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor("CurrentFood().GetName() == \"Pomme\"",
                        [] { return CurrentFood().GetName() == "Pomme"; }));
    ASSERT_TRUE(Inside(m_frame).PlusButton()->IsEnabled());

    Click(Inside(m_frame).PlusButton());
    ASSERT_TRUE(WaitFor("Meal().Find(\"Pomme\")->quantity > 5.0f",
                        [] { return Meal().Find("Pomme")->quantity > 5.0f; }));
    EXPECT_NEAR(Meal().Find("Pomme")->quantity, 5.001f, 1e-4);
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "  10"); // 0.6 g of carbohydrate in kJ

    Click(Inside(m_frame).ChooseButton());
    EXPECT_TRUE(WaitFor("chooser->IsEnabled()", [chooser] { return chooser->IsEnabled(); }));
}

// Typing "Pomme", Enter, "137", Enter, "Lait", Enter, "250", Enter composes the meal,
// with no pointer: Enter in the chooser puts the keyboard in the quantity field, Enter
// there puts it back in the chooser, its text selected for the next name.
TEST_F(MainFrameTest, TheKeyboardAloneComposesAMeal)
{
    FoodTable foods;
    foods.Insert(FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100, 1));
    foods.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0, 0, 100, 4));
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), foods));
    Start();
    m_frame->Raise();
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    wxTextCtrl* quantity = Inside(m_frame).QuantityField();
    // Where a click or Tab would have put the keyboard.
    chooser->SetFocus();
    chooser->SelectAll();
    ASSERT_TRUE(WaitFor("chooser->HasFocus()", [chooser] { return chooser->HasFocus(); }));

    wxUIActionSimulator sim;
    const auto textSelected = [](wxTextEntry* entry) {
        long from = 0;
        long to = 0;
        entry->GetSelection(&from, &to);
        return from == 0 && to == entry->GetLastPosition() && to > 0;
    };
    struct Food
    {
        const char* name;
        const char* grams;
        float quantity;
    };
    for (const Food& food : {Food{"Pomme", "137", 137.0f}, Food{"Lait", "250", 250.0f}})
    {
        SCOPED_TRACE(food.name);
        sim.Text(food.name);
        ASSERT_TRUE(WaitFor("chooser->GetValue() == food.name",
                            [&] { return chooser->GetValue() == food.name; }))
            << chooser->GetValue().utf8_string();
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor("the food chosen and its quantity selected", [&] {
            return CurrentFood().GetName() == food.name && quantity->HasFocus() &&
                   textSelected(quantity);
        }));
        EXPECT_FALSE(chooser->IsEnabled()); // modifying mode
        sim.Text(food.grams);
        ASSERT_TRUE(WaitFor("quantity->GetValue() == food.grams",
                            [&] { return quantity->GetValue() == food.grams; }));
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor("the chooser ready for the next food", [&] {
            return chooser->IsEnabled() && chooser->HasFocus() && textSelected(chooser);
        }));
        EXPECT_FLOAT_EQ(Meal().Find(food.name)->quantity, food.quantity);
        EXPECT_FALSE(quantity->IsEnabled()); // choosing mode
    }
    // Lait, the catalogue's first food, was put into the meal at start-up.
    EXPECT_EQ(Meal().Size(), 2u);

    // The meal balance window lists both quantities.
    Command(MainIds().mealBalance);
    Paint();
    wxTextCtrl* listing = m_frame->MealBalanceWindow()->TextArea();
    ASSERT_TRUE(WaitFor("listing->GetValue().Contains(\"Pomme\")",
                        [listing] { return listing->GetValue().Contains("Pomme"); }));
    const wxString text = listing->GetValue();
    // 250 g of Lait: 12 g of carbohydrate; 137 g of Pomme: 16.44 g.
    EXPECT_TRUE(text.Contains("\nLait\t12.0\t 8.0\t 4.0\t250.0\n")) << text.utf8_string();
    EXPECT_TRUE(text.Contains("\nPomme\t16.4\t 0.0\t 0.0\t137.0\n")) << text.utf8_string();
}

// The menus' shortcuts work after the menus were relabelled: Ctrl+S in Spanish saves.
TEST_F(MainFrameTest, CtrlSSavesInAnotherLanguage)
{
    Start();
    Command(MainIds().spanish);
    Paint();
    Catalogue().Insert(FoodEntry("Abricot", 10, 1, 0, 100, 4));
    CatalogueHasUnsavedChanges() = true;
    m_frame->Raise();
    Inside(m_frame).FoodChooser()->SetFocus();
    ASSERT_TRUE(WaitFor("Inside(m_frame).FoodChooser()->HasFocus()",
                        [this] { return Inside(m_frame).FoodChooser()->HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor("!CatalogueHasUnsavedChanges()",
                        [] { return !CatalogueHasUnsavedChanges(); }));
    FoodTable saved;
    ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), saved).has_value());
    EXPECT_TRUE(saved.Contains("Abricot"));
}

// Typing in the chooser lists the names any of whose words begin as typed, best
// first; Down and Enter choose from the list as the chooser's own list does, Escape
// closes it and keeps the text, Enter without it keeps the chooser's rule.
TEST_F(MainFrameTest, TypingInTheChooserListsTheMatchingNamesToChooseFrom)
{
    FoodTable foods;
    for (const wchar_t* name :
         {L"Chana dal, cooked", L"Dal makhani", L"Dalia", L"Lentil dal", L"Moong dal", L"OEuf, dur",
          L"Pain", L"Rice, raw, milled", L"Ricebean", L"\u00C9pinards", L"\u00C9pinards, cuits"})
        foods.Insert(FoodEntry(name, 10, 5, 3, 100, 2));
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), foods));
    Start();
    // The window takes the keyboard for good: with no window manager the focus would
    // otherwise follow the pointer, and the list's pointer grab would close it.
    m_frame->Raise();
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    NameCompletion* list = Inside(m_frame).ChooserCompletion();
    ASSERT_NE(list, nullptr);
    wxUIActionSimulator sim;
    const auto typeInChooser = [chooser, &sim](const char* text) {
        ASSERT_TRUE(WaitFor("chooser->IsEnabled()", [chooser] { return chooser->IsEnabled(); }));
        chooser->ChangeValue(wxEmptyString);
        chooser->SetFocus();
        ASSERT_TRUE(WaitFor("chooser->HasFocus()", [chooser] { return chooser->HasFocus(); }));
        sim.Text(text);
        ASSERT_TRUE(WaitFor("chooser->GetValue() == text",
                            [chooser, text] { return chooser->GetValue() == text; }));
    };

    typeInChooser("dal");
    ASSERT_TRUE(WaitFor("list->IsShown()", [list] { return list->IsShown(); }));
    const std::vector<wxString> dal = {L"Dal makhani", L"Dalia", L"Moong dal", L"Lentil dal",
                                       L"Chana dal, cooked"};
    EXPECT_EQ(list->Rows(), dal);
    EXPECT_EQ(AccessibleRows(list), dal);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor("CurrentFood().GetName() == \"Dalia\"",
                        [] { return CurrentFood().GetName() == "Dalia"; }));
    EXPECT_EQ(chooser->GetStringSelection(), "Dalia");
    EXPECT_TRUE(Meal().Contains("Dalia"));
    EXPECT_TRUE(Inside(m_frame).PlusButton()->IsEnabled()); // modifying mode, as after any choice
    EXPECT_TRUE(WaitFor("!list->IsShown()", [list] { return !list->IsShown(); }));

    Click(Inside(m_frame).ChooseButton());
    typeInChooser("xyz");
    ASSERT_TRUE(WaitFor("list->IsShown()", [list] { return list->IsShown(); }));
    EXPECT_EQ(list->Rows(),
              (std::vector<wxString>{L"Aucun aliment ne correspond \u00E0 \u00AB xyz \u00BB"}));
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("!list->IsShown()", [list] { return !list->IsShown(); }));
    EXPECT_EQ(chooser->GetValue(), "xyz");
    EXPECT_EQ(CurrentFood().GetName(), "Dalia");

    // Enter with no name of the list highlighted: the chooser's own rule, which now
    // takes a name equal but for its accent before the names it begins.
    typeInChooser("epinards");
    ASSERT_TRUE(WaitFor("list->IsShown()", [list] { return list->IsShown(); }));
    EXPECT_EQ(list->Rows(), (std::vector<wxString>{L"\u00C9pinards", L"\u00C9pinards, cuits"}));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor("CurrentFood().GetName() == L\"\\u00C9pinards\"",
                        [] { return CurrentFood().GetName() == L"\u00C9pinards"; }));
    EXPECT_TRUE(WaitFor("!list->IsShown()", [list] { return !list->IsShown(); }));
}

#endif
