// SPDX-License-Identifier: GPL-3.0-or-later
// A few checks with real input events, to be sure that what the handlers do is
// what a click or a key press reaches.
#include "main_frame_fixture.h"

#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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

#endif
