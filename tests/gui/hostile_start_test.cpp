// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole against what can go wrong around it: a default food file
// of random bytes of every length, and one run through every window, which the leak
// checkers (the sanitized build, scripts/check-leaks.sh) watch from start to quit.
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/food_table.h"
#include "model/program_state.h"
#include "window_probes.h"

#include <wx/combobox.h>
#include <wx/html/helpctrl.h>
#include <wx/ffile.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#include <functional>
#include <random>
#include <vector>

namespace
{
/// Answers every modal dialog (the older-layout notice, "Liste vide") without
/// showing it, as a user clicking OK would.
class AnswerEveryDialog : public wxModalDialogHook
{
public:
    AnswerEveryDialog() { Register(); }
    ~AnswerEveryDialog() override { Unregister(); }
    int answered = 0;

protected:
    int Enter(wxDialog* /*dialog*/) override
    {
        ++answered;
        return wxID_OK;
    }
};

void WriteBytes(const wxString& path, const std::vector<unsigned char>& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

void Button(MainFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

/// Lengths first..last of random default files, one program start each.
class RandomDefaultFileTest : public MainFrameTest,
                              public ::testing::WithParamInterface<std::pair<int, int>>
{
};
} // namespace

TEST_P(RandomDefaultFileTest, StartsComposesAndQuits)
{
    AnswerEveryDialog dialogs;
    std::mt19937 random(static_cast<unsigned>(GetParam().first) + 2026u);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int length = GetParam().first; length <= GetParam().second; ++length)
    {
        SCOPED_TRACE(length);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(byte(random));
        // Half the files pass for the current layout, whose first food holds 100 g.
        if (length >= 40 && length % 2 == 0)
        {
            const FoodRecordBytes first = EncodeRecord("a", NutrientValues{1, 1, 1, 1, 100});
            std::copy(first.begin() + 36, first.end(), bytes.begin() + 36);
        }
        WriteBytes(DataFile("defaut.sapd"), bytes);

        Start();
        const int foods = static_cast<int>(Catalogue().Size());
        EXPECT_EQ(static_cast<int>(ChooserRowCount(Inside(m_frame).FoodChooser())), foods);
        if (foods > 0)
        {
            // Whatever numbers the file holds, they go into the meal and are shown.
            ChooseFood(Inside(m_frame).FoodChooser()->GetString(0));
            Button(m_frame, MainIds().plus);
            Button(m_frame, MainIds().plus);
            Paint();
            Command(MainIds().mealBalance);
            ProcessPendingEvents();
        }
        DestroyFrame();
        ResetProgramState();
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RandomDefaultFileTest,
                         ::testing::Values(std::make_pair(0, 49), std::make_pair(50, 99),
                                           std::make_pair(100, 149), std::make_pair(150, 200)),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.second);
                         });

TEST_F(MainFrameTest, EveryWindowOpensAndTheProgramQuits)
{
    AnswerEveryDialog dialogs;
    Start();
    ChooseFood(Inside(m_frame).FoodChooser()->GetString(0));
    Button(m_frame, MainIds().plus);
    Button(m_frame, MainIds().plus);
    Paint();
    // The print preview, a top-level window of its own.
    auto shownFrameTitled = [](const wxString& title) {
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown() && static_cast<wxTopLevelWindow*>(top)->GetTitle().Contains(title))
                return true;
        return false;
    };
    struct Window
    {
        const char* name;
        int command;
        std::function<bool()> shown;
    };
    MainFrame* frame = m_frame;
    const Window windows[] = {
        {"meal balance", MainIds().mealBalance,
         [frame] { return frame->MealBalanceWindow()->IsShown(); }},
        {"available foods", MainIds().availableFoods,
         [frame] {
             return frame->MealBalanceWindow()->IsShown() &&
                    frame->MealBalanceWindow()->showsCatalogue;
         }},
        {"food editor", MainIds().foodEditor,
         [frame] { return frame->FoodEditor()->IsShown() && !frame->IsEnabled(); }},
        {"about", MainIds().about, [frame] { return frame->AboutWindow()->IsShown(); }},
        {"print preview", MainIds().print, [&] { return shownFrameTitled("Aliments"); }},
        {"help", MainIds().help,
         [frame] {
             const wxFrame* help = Inside(frame).HelpController()->GetFrame();
             return help && help->IsShown();
         }},
    };
    for (const Window& window : windows)
    {
        SCOPED_TRACE(window.name);
        Command(window.command);
        EXPECT_TRUE(WaitFor(window.name, window.shown));
        Paint();
    }
    // The meal composed above is kept in a file, so that quitting asks nothing.
    ASSERT_TRUE(frame->SaveMealTo(DataFile("repas.csv")));
    // Quit as the menu does: the frame and every window it owns go, the preview and
    // the help window with it, so that nothing keeps the process alive.
    Command(MainIds().quit);
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    EXPECT_TRUE(WaitFor("TheMainFrame() == nullptr && wxTopLevelWindows.IsEmpty()",
                        [] { return TheMainFrame() == nullptr && wxTopLevelWindows.IsEmpty(); }));
    m_frame = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
    {
        ADD_FAILURE() << "left behind: " << static_cast<wxTopLevelWindow*>(top)->GetTitle();
        top->Destroy();
    }
}

TEST_F(MainFrameTest, AHundredThousandFoodsWorkInEveryWindow)
{
    AnswerEveryDialog dialogs;
    const int count = 100000;
    {
        FoodTable big;
        for (int i = 0; i < count; ++i)
            big.Insert(wxString::Format("aliment %06d", i), NutrientValues{i % 7, 10, 5, 2, 100});
        ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), big));
    }
    Start();
    // Every food, and the balance food the program adds.
    ASSERT_EQ(static_cast<int>(ChooserRowCount(Inside(m_frame).FoodChooser())), count + 1);
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetString(count), "aliment 099999");

    ChooseFood("aliment 099999");
    Button(m_frame, MainIds().plus);
    EXPECT_TRUE(Meal().Contains("aliment 099999"));
    for (int id : {MainIds().availableFoods, MainIds().mealBalance, MainIds().foodEditor})
    {
        Command(id);
        ProcessPendingEvents();
        Paint();
    }
    EXPECT_EQ(static_cast<int>(ChooserRowCount(Inside(m_frame).FoodChooser())), count + 1);

    Command(MainIds().save);
    FoodTable saved;
    ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), saved));
    // Every food but the balance food the program added.
    EXPECT_EQ(saved.Size(), Catalogue().Size() - 1);
    EXPECT_TRUE(saved.Contains("aliment 099999"));
    EXPECT_FALSE(saved.Contains("Equilibre"));
}
