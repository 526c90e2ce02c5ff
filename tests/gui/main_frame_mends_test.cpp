// SPDX-License-Identifier: GPL-3.0-or-later
// Faults that once lost data or showed wrong numbers: file dialogs with typed paths,
// absurd or comma-typed "Ajuste" targets, a busy idle window, a noisy first run.
#include "expect_message.h"
#include "main_frame_fixture.h"
#include "../core/log_capture.h"

#include "model/program_state.h"

#include "app/identifiers.h"
#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace
{
/// The file chooser the toolkit shows, once it is on the screen.
GtkFileChooser* ShownFileChooser()
{
    GtkFileChooser* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
    {
        GtkWidget* widget = GTK_WIDGET(w->data);
        if (GTK_IS_FILE_CHOOSER(widget) && gtk_widget_get_mapped(widget))
            shown = GTK_FILE_CHOOSER(widget);
    }
    g_list_free(windows);
    return shown;
}

/// Types a full path into the next file dialog's name field and presses Enter, as a
/// user does; the dialog shows the folder it was opened in, not the typed one. The
/// toolkit's dialog only reports its path once really shown, so it is shown for real:
/// the typist looks every 50 ms for the shown dialog, types, and presses Enter once the
/// entry holds the path.
void TypeIntoNextFileDialog(wxTimer* timer, const wxString& path)
{
    auto typed = std::make_shared<bool>(false);
    timer->Bind(wxEVT_TIMER, [timer, path, typed](wxTimerEvent&) {
        GtkFileChooser* chooser = ShownFileChooser();
        if (!chooser)
            return;
        wxUIActionSimulator sim;
        if (!*typed)
        {
            sim.Char('a', wxMOD_CONTROL); // the proposed name, whole
            sim.Text(path.utf8_str());
            *typed = true;
            return;
        }
        // The entry the keys went to: the save dialog's name, the open dialog's location.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser));
        if (!focus || !GTK_IS_ENTRY(focus) ||
            wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(focus))) != path)
            return;
        sim.Char(WXK_RETURN);
        timer->Stop();
    });
    timer->Start(50);
}

FoodTable TwoFoods()
{
    FoodTable foods;
    foods.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0, 0, 100, 4));
    return foods;
}
} // namespace

TEST_F(MainFrameTest, SaveAsWritesToTheTypedPathNotTheShownFolder)
{
    Start();
    TemporaryPrefix other;
    wxFileName::Mkdir(other.DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString typed = other.DataDir() + "/repas.sapd";
    ASSERT_TRUE(WriteFoodFile(DataFile("repas.sapd"), TwoFoods()));

    wxTimer typist;
    TypeIntoNextFileDialog(&typist, typed);
    Command(MainIds().saveAs);

    EXPECT_EQ(m_frame->FoodFilePath(), typed);
    FoodTable written;
    ASSERT_TRUE(ReadFoodFile(typed, written));
    EXPECT_EQ(written.Size(), 4u); // the default catalogue
    FoodTable untouched;
    ASSERT_TRUE(ReadFoodFile(DataFile("repas.sapd"), untouched));
    EXPECT_TRUE(untouched.Contains("Pomme")) << "the file in the shown folder was overwritten";
}

// A name typed without an extension gets ".sapd", so that "Ouvrir" lists the file.
TEST_F(MainFrameTest, SaveAsAddsTheFoodFileExtensionToATypedName)
{
    Start();
    TemporaryPrefix other;
    wxFileName::Mkdir(other.DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    wxTimer typist;
    TypeIntoNextFileDialog(&typist, other.DataDir() + "/menu");
    Command(MainIds().saveAs);

    EXPECT_EQ(m_frame->FoodFilePath(), other.DataDir() + "/menu.sapd");
    EXPECT_TRUE(wxFileExists(other.DataDir() + "/menu.sapd"));
    EXPECT_FALSE(wxFileExists(other.DataDir() + "/menu"));
}

TEST_F(MainFrameTest, OpenReadsTheTypedPathAndSaveWritesThere)
{
    Start();
    TemporaryPrefix other;
    wxFileName::Mkdir(other.DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString typed = other.DataDir() + "/repas.sapd";
    ASSERT_TRUE(WriteFoodFile(typed, TwoFoods()));

    LogCapture log(wxLOG_Warning);
    wxTimer typist;
    TypeIntoNextFileDialog(&typist, typed);
    Command(MainIds().open);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();
    EXPECT_TRUE(Catalogue().Contains("Pomme"));
    EXPECT_EQ(m_frame->FoodFilePath(), typed);
    EXPECT_FALSE(wxFileExists(DataFile("repas.sapd")));
}

namespace
{
struct AdjustCase
{
    const char* name;
    const char* typed;
    bool changes;
    double energy; // of the meal afterwards, when it changes
};

const AdjustCase kAdjustCases[] = {
    {"point", "539.5", true, 539.5},
    {"comma", "539,5", true, 539.5},
    {"blanks and comma", " 2158,0 ", true, 2158.0},
    {"not a number", "beaucoup", false, 0},
    {"two commas", "1,2,3", false, 0},
    {"overflowing double", "1e999", false, 0},
    {"nan", "nan", false, 0},
    {"beyond single precision", "1e300", false, 0},
    {"energy beyond single precision", "1e39", false, 0},
    {"zero", "0", false, 0},
    {"negative", "-500", false, 0},
    {"negative with a comma", "-0,5", false, 0},
};
} // namespace

TEST_F(MainFrameTest, AdjustReadsCommasAndRefusesAbsurdTargets)
{
    for (const AdjustCase& c : kAdjustCases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), TwoFoods()));
        Start();
        ChooseFood("Pain");
        // Choosing puts the food in the meal at 0 g; give it 100 g.
        for (int i = 0; i < 20; ++i)
            Command(MainIds().plus, wxEVT_BUTTON);
        Paint();
        const NutrientValues before = *Meal().Find("Pain");
        const FoodEntry totalBefore = MealTotal();

        Inside(m_frame).EnergyField()->ChangeValue(c.typed);
        Command(MainIds().adjust, wxEVT_BUTTON);
        Paint();

        const NutrientValues after = *Meal().Find("Pain");
        if (c.changes)
        {
            EXPECT_NEAR(Energy(GroupSum(Meal(), 7)), c.energy, 0.1);
        }
        else
        {
            EXPECT_EQ(after, before);
            EXPECT_EQ(MealTotal(), totalBefore);
        }
        EXPECT_TRUE(std::isfinite(after.carbohydrate));
        EXPECT_TRUE(std::isfinite(Energy(MealTotal())));
        EXPECT_GT(Inside(m_frame).EnergyGauge()->GetValue(), 0);

        DestroyFrame();
        ResetProgramState();
    }
}

TEST_F(MainFrameTest, EnterInTheEnergyFieldAcceptsADecimalComma)
{
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), TwoFoods()));
    Start();
    ChooseFood("Pain");
    for (int i = 0; i < 20; ++i)
        Command(MainIds().plus, wxEVT_BUTTON);
    Inside(m_frame).EnergyField()->ChangeValue("539,5");
    Command(MainIds().energyField, wxEVT_TEXT_ENTER);
    EXPECT_NEAR(Energy(GroupSum(Meal(), 7)), 539.5, 0.1);
}

TEST_F(MainFrameTest, AnIdleWindowDoesNotPaintItself)
{
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), TwoFoods()));
    Start();
    ChooseFood("Pain");
    Command(MainIds().plus, wxEVT_BUTTON);
    // The choice put the keyboard in the quantity field, where the toolkit repaints the
    // blinking caret's area about twice a second: the keyboard goes to a button, where
    // nothing blinks.
    Inside(m_frame).PlusButton()->SetFocus();
    // The paints the step asked for, and the theme's animations of the buttons it enabled,
    // come to an end.
    ASSERT_TRUE(WaitUntilQuiet(m_frame));
    // Watched for a second and a half: nothing changed, so at most a stray paint, where
    // the fault gave about fifty.
    EXPECT_LE(PaintsWhileWatching(m_frame, 1500), 1);
    // What a paint shows still follows a change. Counted in a state the handler shares:
    // paints may still come while the window is destroyed after the test.
    auto paints = std::make_shared<int>(0);
    m_frame->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    });
    Command(MainIds().plus, wxEVT_BUTTON);
    EXPECT_TRUE(WaitFor("*paints > 0", [paints] { return *paints > 0; }));
}

namespace
{
struct FirstRunCase
{
    const char* name;
    void (*prepare)(const wxString& dataDir);
    std::optional<FileFailure> told; // the one message, in the program's words
    size_t foods;
};
} // namespace

TEST_F(MainFrameTest, AFirstRunIsQuietAndRealFailuresAreReported)
{
    const wxString file = "/share/sapidora/defaut.sapd";
    const FirstRunCase cases[] = {
        {"missing default file", [](const wxString&) {}, std::nullopt, 4},
        {"default file is a directory",
         [](const wxString& dir) { wxFileName::Mkdir(dir + "/defaut.sapd"); },
         FileFailure{FileFailureKind::Read, EISDIR, file}, 4},
        {"data directory missing", [](const wxString& dir) { wxFileName::Rmdir(dir); },
         FileFailure{FileFailureKind::Write, ENOENT, file}, 4},
    };
    for (const FirstRunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_prefix = std::make_unique<TemporaryPrefix>();
        c.prepare(m_prefix->DataDir());
        {
            // Each failure is told once, though the file is also read ahead on another
            // thread, and read back after the default catalogue was written; nothing
            // reaches the toolkit's log, which would show a box of its own.
            LogCapture log(wxLOG_Warning);
            if (c.told)
            {
                wxTEST_DIALOG(Build(), ExpectFailure(c.told->kind, c.told->error,
                                                     m_prefix->Prefix() + c.told->path));
            }
            else
            {
                Build();
            }
            wxLog::FlushActive();
            EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();
        }
        EXPECT_EQ(Catalogue().Size(), c.foods);
        if (!c.told)
        {
            EXPECT_TRUE(wxFileExists(DataFile("defaut.sapd")));
        }
        DestroyFrame();
        ResetProgramState();
    }
}
