// SPDX-License-Identifier: GPL-3.0-or-later
// A few checks with real input events, to be sure that what the handlers do is
// what a click or a key press reaches.
#include "main_frame_fixture.h"

#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "ui/name_completion.h"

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
    wxComboBox* chooser = m_frame->FoodChooser();
    chooser->SetFocus();
    chooser->ChangeValue(wxEmptyString);
    ASSERT_TRUE(WaitFor([chooser] { return chooser->HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Text("pom");
    ASSERT_TRUE(WaitFor([chooser] { return chooser->GetValue() == "pom"; }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([] { return CurrentFood().GetName() == "Pomme"; }));
    ASSERT_TRUE(m_frame->PlusButton()->IsEnabled());

    Click(m_frame->PlusButton());
    ASSERT_TRUE(WaitFor([] { return Meal().Find("Pomme")->quantity > 5.0f; }));
    EXPECT_NEAR(Meal().Find("Pomme")->quantity, 5.001f, 1e-4);
    EXPECT_EQ(m_frame->EnergyField()->GetValue(), "  10"); // 0.6 g of carbohydrate in kJ

    Click(m_frame->ChooseButton());
    EXPECT_TRUE(WaitFor([chooser] { return chooser->IsEnabled(); }));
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
    wxComboBox* chooser = m_frame->FoodChooser();
    NameCompletion* list = m_frame->ChooserCompletion();
    ASSERT_NE(list, nullptr);
    wxUIActionSimulator sim;
    const auto typeInChooser = [chooser, &sim](const char* text) {
        ASSERT_TRUE(WaitFor([chooser] { return chooser->IsEnabled(); }));
        chooser->ChangeValue(wxEmptyString);
        chooser->SetFocus();
        ASSERT_TRUE(WaitFor([chooser] { return chooser->HasFocus(); }));
        sim.Text(text);
        ASSERT_TRUE(WaitFor([chooser, text] { return chooser->GetValue() == text; }));
    };

    typeInChooser("dal");
    ASSERT_TRUE(WaitFor([list] { return list->IsShown(); }));
    const std::vector<wxString> dal = {L"Dal makhani", L"Dalia", L"Moong dal", L"Lentil dal",
                                       L"Chana dal, cooked"};
    EXPECT_EQ(list->Rows(), dal);
    EXPECT_EQ(AccessibleRows(list), dal);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([] { return CurrentFood().GetName() == "Dalia"; }));
    EXPECT_EQ(chooser->GetStringSelection(), "Dalia");
    EXPECT_TRUE(Meal().Contains("Dalia"));
    EXPECT_TRUE(m_frame->PlusButton()->IsEnabled()); // modifying mode, as after any choice
    EXPECT_TRUE(WaitFor([list] { return !list->IsShown(); }));

    Click(m_frame->ChooseButton());
    typeInChooser("xyz");
    ASSERT_TRUE(WaitFor([list] { return list->IsShown(); }));
    EXPECT_EQ(list->Rows(),
              (std::vector<wxString>{L"Aucun aliment ne correspond \u00E0 \u00AB xyz \u00BB"}));
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([list] { return !list->IsShown(); }));
    EXPECT_EQ(chooser->GetValue(), "xyz");
    EXPECT_EQ(CurrentFood().GetName(), "Dalia");

    // Enter with no name of the list highlighted: the chooser's own rule, which now
    // takes a name equal but for its accent before the names it begins.
    typeInChooser("epinards");
    ASSERT_TRUE(WaitFor([list] { return list->IsShown(); }));
    EXPECT_EQ(list->Rows(), (std::vector<wxString>{L"\u00C9pinards", L"\u00C9pinards, cuits"}));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([] { return CurrentFood().GetName() == L"\u00C9pinards"; }));
    EXPECT_TRUE(WaitFor([list] { return !list->IsShown(); }));
}

#endif
