// SPDX-License-Identifier: GPL-3.0-or-later
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "ui/window_helpers.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace
{
// Hands back whatever ReadFileBytes left in the vector. A failed read is recorded with EXPECT
// rather than ASSERT, because ASSERT needs a function that returns void; the caller goes on and
// its own size check then fails as well.
std::vector<std::uint8_t> FileBytes(const wxString& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path.utf8_string();
    return bytes;
}

// A failed ASSERT leaves this helper only, not the test that called it. The file is closed when
// the local wxFFile goes out of scope, so the bytes are on disk before the caller builds the
// window or loads the file. An empty vector makes a file of zero bytes.
void WriteBytes(const wxString& path, const std::vector<std::uint8_t>& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

// The foods pass through a FoodTable, so the order they are given in is not the order they are
// listed in: "Pain", "Beurre" comes back as "Beurre", "Pain".
void WriteCatalogueFile(const wxString& path, const std::vector<FoodEntry>& foods)
{
    FoodTable table;
    for (const FoodEntry& food : foods)
        table.Insert(food);
    ASSERT_TRUE(WriteFoodFile(path, table));
}

// One record of the older layout: four floats, then the group byte.
void AppendLegacyRecord(std::vector<std::uint8_t>& out, const char* name, float c, float p,
                        float f, float q, std::uint8_t group)
{
    // 20 bytes of name, 4 floats of 4 bytes (offsets 20 to 35), the group at 36 and three spare
    // bytes make 40. The name is padded with spaces and has no terminator; a longer one is cut at
    // 20 characters.
    std::uint8_t record[40];
    std::fill(record, record + 20, ' ');
    for (int i = 0; name[i] && i < 20; ++i)
        record[i] = static_cast<std::uint8_t>(name[i]);
    const float values[] = {c, p, f, q};
    for (int v = 0; v < 4; ++v)
    {
        // The float's bits are copied into an integer so that the shifts below can take them apart
        // without converting the value.
        std::uint32_t bits;
        std::memcpy(&bits, &values[v], 4);
        // Lowest byte first, whatever the byte order of the machine: 77.0f is 0x429A0000, so
        // offsets 20 to 23 receive 00 00 9A 42.
        for (int b = 0; b < 4; ++b)
            record[20 + 4 * v + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    record[36] = group;
    record[37] = 0xAB; // ignored bytes may hold anything
    record[38] = 0xCD;
    record[39] = 0xEF;
    // Appended without any header or separator, so several calls in a row make a whole older file.
    out.insert(out.end(), record, record + 40);
}
} // namespace

// --- Start-up -------------------------------------------------------------------

TEST_F(MainFrameTest, FirstRunCreatesTheDefaultFileAndChoosesItsFirstFood)
{
    Start();
    const wxString file = DataFile("defaut.sapd");
    ASSERT_TRUE(wxFileExists(file));
    // Four foods at 40 bytes each.
    EXPECT_EQ(FileBytes(file).size(), 160u);
    EXPECT_EQ(Inside(m_frame).CurrentFileName(), "defaut.sapd");
    EXPECT_EQ(m_frame->FoodFilePath(), file);

    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Equilibre", "glu", "lip", "pro"}));
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetSelection(), 0);

    EXPECT_EQ(CurrentFood().GetName(), "Equilibre");
    // The current food starts at the 0.001 g floor, while its entry in the meal still holds plain
    // zeros; the first step of the quantity brings the two together.
    EXPECT_FLOAT_EQ(CurrentFood().GetQuantity(), 0.001f);
    ASSERT_EQ(Meal().Size(), 1u);
    EXPECT_EQ(Meal().First(), FoodEntry("Equilibre", NutrientValues()));
    EXPECT_EQ(BalanceReference(), BuiltInBalanceEntry());

    // Choosing mode with a non-empty meal.
    EXPECT_TRUE(Inside(m_frame).FoodChooser()->IsEnabled());
    // "Modifie" needs a current food to go back to. Start-up has chosen one, so the button is
    // enabled here, unlike after a purge.
    EXPECT_TRUE(Inside(m_frame).ModifyButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).ChooseButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).PlusButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).MinusButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).StepBox()->IsEnabled());

    EXPECT_FALSE(m_frame->AboutWindow()->IsShown());
    EXPECT_FALSE(m_frame->MealBalanceWindow()->IsShown());
    EXPECT_FALSE(m_frame->FoodEditor()->IsShown());
    // Both flags are down because the paints that Start() waited for have already served them; a
    // flag still up would mean a pass left undone.
    EXPECT_FALSE(m_frame->relabelRequested);
    EXPECT_FALSE(m_frame->relayoutRequested);
}

TEST_F(MainFrameTest, WindowsStartAtTheirPlaces)
{
    Start();
    EXPECT_EQ(m_frame->GetTitle(), L"defaut.sapd \u2013 Sapidora");
    EXPECT_EQ(m_frame->GetRect(), wxRect(250, 50, 621, 462));
    EXPECT_EQ(m_frame->GetMinSize(), wxSize(200, 200));
    EXPECT_EQ(m_frame->GetFont().GetPointSize(), 8);
    EXPECT_EQ(m_frame->GetIcons().GetIconCount(), 1u);

    // The top left corner of this window is the centre of the main one: 250 + 621 / 2 = 560 and 50
    // + 462 / 2 = 281, in whole pixels.
    EXPECT_EQ(m_frame->AboutWindow()->GetPosition(), wxPoint(560, 281));
    // The hidden windows are placed against the main one's edges: the balance starts at its right,
    // 250 + 621 = 871, and the editor below it, 50 + 462 = 512. Changing the main rectangle means
    // changing these numbers too.
    EXPECT_EQ(m_frame->MealBalanceWindow()->GetRect(), wxRect(871, 50, 300, 350));
    EXPECT_EQ(m_frame->FoodEditor()->GetRect(), wxRect(250, 512, 621, 155));
    EXPECT_EQ(m_frame->MealBalanceWindow()->GetTitle(), "Bilan repas");
    EXPECT_EQ(m_frame->FoodEditor()->GetTitle(), "Editeur d'aliments");
    EXPECT_EQ(m_frame->AboutWindow()->GetTitle(), "A propos");

    EXPECT_EQ(Inside(m_frame).TrianglePanel()->GetToolTipText(), "Triangle");
    EXPECT_EQ(Inside(m_frame).EnergyGauge()->GetRange(), 20900);
    EXPECT_EQ(Inside(m_frame).UnitLabel()->GetLabel(), "kJ");
}

TEST_F(MainFrameTest, TheFoodChooserPopsUpAScrollingList)
{
    // As a menu, GTK builds one item per food and filling takes quadratic time; the
    // list must be in force for the first fill of the whole catalogue.
    Start();
    // wxWidgets does not tell how the list pops up, so the native widget is asked: the accessible
    // object of its popup has the menu role in one mode and not in the other.
    GtkComboBox* box = GTK_COMBO_BOX(Inside(m_frame).FoodChooser()->GetHandle());
    AtkObject* popup = gtk_combo_box_get_popup_accessible(box);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(atk_object_get_role(popup), ATK_ROLE_MENU);
}

TEST_F(MainFrameTest, TheChooserOpensOnALongCatalogueWithinTheScreen)
{
    // Realized for the first time with all its rows, the popup's list made a drawing
    // window taller than X allows (32,767 pixels, about 1,500 foods) and the program
    // died of the X error as the list opened.
    std::vector<FoodEntry> foods;
    // Four digits with leading zeros make the order by name the order by number, so "Aliment 2999"
    // is the last of them. The remainder spreads the foods over groups 0 to 7.
    for (int i = 0; i < 3000; ++i)
        foods.push_back(FoodEntry(wxString::Format("Aliment %04d", i), 10, 5, 3, 100, i % 8));
    WriteCatalogueFile(DataFile("defaut.sapd"), foods);
    Build();
    m_frame->Show(true);
    ASSERT_TRUE(WaitUntilShown(m_frame));
    // The rows come only after the first paint, so the popup must not be opened before the layout
    // pass has lowered its flag.
    ASSERT_TRUE(WaitFor("!m_frame->relayoutRequested",
                        [this] { return !m_frame->relayoutRequested; })); // placed
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    GtkComboBox* box = GTK_COMBO_BOX(chooser->GetHandle());
    // In list mode the popup's accessible object belongs to the tree view itself; in menu mode the
    // check below stops the test before the widget is used as a tree view.
    GtkWidget* list = gtk_accessible_get_widget(GTK_ACCESSIBLE(gtk_combo_box_get_popup_accessible(box)));
    ASSERT_TRUE(GTK_IS_TREE_VIEW(list));
    chooser->Popup();
    // Popup() only asks for the list. Its windows can be measured once it is mapped and the events
    // still queued have been handled.
    ASSERT_TRUE(WaitFor("gtk_widget_get_mapped(list) != FALSE",
                        [list] { return gtk_widget_get_mapped(list) != FALSE; }));
    ProcessPendingEvents();
    // The bin window is the one the rows are drawn in. At about 22 pixels a row (32,767 / 1,500),
    // a window holding all 3,000 rows would be some 65,000 pixels tall, far over both X's limit
    // and the 4096 allowed here.
    GdkWindow* drawing = gtk_tree_view_get_bin_window(GTK_TREE_VIEW(list));
    ASSERT_NE(drawing, nullptr);
    EXPECT_LE(gdk_window_get_height(drawing), 4096);
    EXPECT_LE(gtk_widget_get_allocated_height(gtk_widget_get_toplevel(list)), 4096);
    // The list is still a list of every food, and choosing from it works.
    EXPECT_EQ(ChooserRowCount(chooser), 3001u); // and the balance food
    chooser->Dismiss();
    // The list has to be off the screen again before a food is chosen through the chooser.
    ASSERT_TRUE(WaitFor("gtk_widget_get_mapped(list) == FALSE",
                        [list] { return gtk_widget_get_mapped(list) == FALSE; }));
    ChooseFood("Aliment 2999");
    EXPECT_EQ(CurrentFood().GetName(), "Aliment 2999");
}

TEST_F(MainFrameTest, ReadsAnExistingFileAndAddsTheBalanceFoodAfterTheRefill)
{
    // Written before the window exists, as a previous run would have left it.
    WriteCatalogueFile(DataFile("defaut.sapd"),
                       {FoodEntry("Pain", 50, 8, 2, 100, 2), FoodEntry("Beurre", 0, 1, 80, 100, 3)});
    // Built but not yet shown, so that the state before the first paint can be checked: a food is
    // already current though the chooser does not yet have all its rows.
    Build();
    // The file's first food is chosen, and the balance food added to the catalogue...
    EXPECT_TRUE(Catalogue().Contains("Equilibre"));
    // "Beurre" is first by name, though "Pain" was given first.
    EXPECT_EQ(CurrentFood().GetName(), "Beurre");
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetStringSelection(), "Beurre");
    // ...and listed once the rows come, after the first paint.
    m_frame->Show(true);
    ASSERT_TRUE(WaitUntilShown(m_frame));
    ASSERT_TRUE(WaitFor("m_frame->StartUpFinished()",
                        [this] { return m_frame->StartUpFinished(); }));
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Beurre", "Equilibre", "Pain"}));
    // Filling in the rows, and listing "Equilibre" among them, must not change the food chosen
    // before they came.
    EXPECT_EQ(CurrentFood().GetName(), "Beurre");
    // The file itself is not rewritten at start-up.
    EXPECT_EQ(FileBytes(DataFile("defaut.sapd")).size(), 80u);
}

TEST_F(MainFrameTest, AnOlderFileIsConvertedAfterOneMessage)
{
    std::vector<std::uint8_t> bytes;
    AppendLegacyRecord(bytes, "Riz", 77.0f, 7.0f, 0.6f, 100.0f, 2);
    AppendLegacyRecord(bytes, "Lait", 4.8f, 3.2f, 3.5f, 100.0f, 1);
    AppendLegacyRecord(bytes, "Sucre", 100.0f, 0.0f, 0.0f, 100.0f, 6);
    WriteBytes(DataFile("defaut.sapd"), bytes);

    // The conversion happens while the window is being built, so the whole of Build() runs under
    // the expectation. The macro fails the test if the message does not come, or if a second one
    // does.
    wxTEST_DIALOG(Build(), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("conversion message"));

    ASSERT_EQ(Catalogue().Size(), 4u); // three foods and the balance food
    const NutrientValues* rice = Catalogue().Find("Riz");
    ASSERT_NE(rice, nullptr);
    // NutrientValues takes the group first, whereas the older record and FoodEntry take it last.
    // Exact comparison is right even for 0.6f, since the bits were copied and nothing was
    // calculated.
    EXPECT_EQ(*rice, (NutrientValues{2, 77.0f, 7.0f, 0.6f, 100.0f}));
    EXPECT_EQ(*Catalogue().Find("Sucre"), (NutrientValues{6, 100.0f, 0.0f, 0.0f, 100.0f}));

    // Saved under a new name ("Enregistrer" asks for one), the current layout is
    // written; reading it again asks nothing.
    EXPECT_TRUE(m_frame->SaveCatalogueAs(DataFile("converti.sapd")));
    // FoodFilePath() must name the converted file by now. Were it still the older one, a message
    // would come up here with no expectation to answer it.
    EXPECT_EQ(m_frame->LoadFoodFile(m_frame->FoodFilePath()), 1);
    EXPECT_EQ(*Catalogue().Find("Riz"), (NutrientValues{2, 77.0f, 7.0f, 0.6f, 100.0f}));
}

TEST_F(MainFrameTest, TheConversionMessageIsTranslated)
{
    std::vector<std::uint8_t> bytes;
    AppendLegacyRecord(bytes, "Riz", 77.0f, 7.0f, 0.6f, 100.0f, 2);
    WriteBytes(DataFile("defaut.sapd"), bytes);
    wxString shown;
    wxString caption;
    // Answers OK like the plain expectation, but keeps what the message said. OnInvoked is const,
    // so the texts go out through references; the two strings must outlive the object, which they
    // do as locals of the test.
    class Capture : public wxExpectModal<wxMessageDialog>
    {
    public:
        Capture(wxString& text, wxString& title)
            : wxExpectModal<wxMessageDialog>(wxID_OK), m_text(text), m_title(title) {}

    protected:
        int OnInvoked(wxMessageDialog* dlg) const override
        {
            m_text = dlg->GetMessage();
            m_title = dlg->GetTitle();
            return wxID_OK;
        }

    private:
        wxString& m_text;
        wxString& m_title;
    };
    // The locale is given to Build() because the message comes up during it, before a language
    // command could be sent.
    wxTEST_DIALOG(Build("en_US.UTF-8"), Capture(shown, caption));
    EXPECT_EQ(shown, "This file have been translated from an older format. Save it under a new "
                     "name to keep both versions");
    EXPECT_EQ(caption, "Message");
}

TEST_F(MainFrameTest, AnUnreadableFileLeavesTheCatalogueAndStillRaisesTheFlags)
{
    Start();
    // Lowered by hand, because start-up may have left them raised and the checks at the end would
    // then prove nothing.
    m_frame->FoodEditor()->catalogueChanged = false;
    m_frame->MealBalanceWindow()->refreshRequested = false;
    // The check on the returned 0 sits inside the macro so that the load it calls runs while the
    // failure message is expected.
    wxTEST_DIALOG(EXPECT_EQ(m_frame->LoadFoodFile(DataFile("missing.sapd")), 0),
                  ExpectFailure(FileFailureKind::Read, ENOENT, DataFile("missing.sapd")));
    EXPECT_EQ(Catalogue().Size(), 4u);
    EXPECT_TRUE(m_frame->FoodEditor()->catalogueChanged);
    EXPECT_TRUE(m_frame->FoodEditor()->resetRequested);
    EXPECT_TRUE(m_frame->MealBalanceWindow()->refreshRequested);
}

TEST_F(MainFrameTest, AFileWithoutFoodsSaysTheListIsEmpty)
{
    Start();
    WriteBytes(DataFile("empty.sapd"), {});
    // Not taken for the older layout: the only message is the empty list's.
    wxTEST_DIALOG(EXPECT_EQ(m_frame->LoadFoodFile(DataFile("empty.sapd")), 1),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Liste vide"));
    // The refill ran while the catalogue was still empty, which is why the chooser has no row
    // beside a catalogue of one food.
    EXPECT_EQ(ChooserRowCount(Inside(m_frame).FoodChooser()), 0u);
    // The balance food is added after the refill and listed at the next one.
    EXPECT_EQ(Catalogue().Size(), 1u);
    Paint();
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()), std::vector<wxString>{"Equilibre"});
}

TEST_F(MainFrameTest, AnUnwritableDataDirectoryKeepsTheDefaultsInMemory)
{
    // The data directory does not exist, so the default file can be neither read
    // nor created: told once.
    wxFileName::Rmdir(m_prefix->DataDir());
    // Two operations fail here, but only the write is told: a default file that is not there to be
    // read is the normal first run.
    wxTEST_DIALOG(Build(), ExpectFailure(FileFailureKind::Write, ENOENT, DataFile("defaut.sapd")));
    EXPECT_FALSE(wxFileExists(DataFile("defaut.sapd")));
    EXPECT_EQ(Catalogue().Size(), 4u);
    // The placeholders stay until a paint refills the chooser; "Un" is no food.
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Un", "Deux", "Trois"}));
    EXPECT_EQ(CurrentFood(), FoodEntry());
    EXPECT_TRUE(Meal().Empty());
    m_frame->Show(true);
    ASSERT_TRUE(WaitUntilShown(m_frame));
    // One paint is not enough. The first does the layout, and the state pass that refills the
    // chooser comes with the next, hence the further Paint().
    ASSERT_TRUE(WaitFor("!m_frame->relayoutRequested",
                        [this] { return !m_frame->relayoutRequested; })); // the first paint
    Paint();
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Equilibre", "glu", "lip", "pro"}));
}

TEST_F(MainFrameTest, TheDiagramRepaintsWithTheMainWindow)
{
    Start();
    int paints = 0;
    Inside(m_frame).TrianglePanel()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip(); // the panel still draws
    });
    ChooseFood("glu");
    Command(MainIds().plus, wxEVT_BUTTON);
    EXPECT_TRUE(WaitFor("paints > 0", [&paints] { return paints > 0; }));
    // Back to zero before each command, so that the paints counted for the step before cannot
    // satisfy the next wait.
    paints = 0;
    Command(MainIds().english);
    EXPECT_TRUE(WaitFor("paints > 0", [&paints] { return paints > 0; }));
    paints = 0;
    Command(MainIds().percentageBasis);
    EXPECT_TRUE(WaitFor("paints > 0", [&paints] { return paints > 0; }));
}

TEST_F(MainFrameTest, ReadingAFileKeepsTheMeal)
{
    Start();
    ChooseFood("glu");
    Command(MainIds().plus, wxEVT_BUTTON);
    // The new file has "Pain" only, so that "glu" is in the meal and no longer in the catalogue
    // once it is read.
    WriteCatalogueFile(DataFile("other.sapd"), {FoodEntry("Pain", 50, 8, 2, 100, 2)});
    EXPECT_EQ(m_frame->LoadFoodFile(DataFile("other.sapd")), 1);
    // The meal is a table of its own with its own values, so replacing the catalogue does not take
    // foods out of it.
    EXPECT_TRUE(Meal().Contains("glu"));
    EXPECT_FALSE(Catalogue().Contains("glu"));
    // A food the catalogue lacks is no longer the current food: back to choosing.
    EXPECT_EQ(CurrentFood(), FoodEntry());
    EXPECT_FALSE(Inside(m_frame).PlusButton()->IsEnabled());
    // Nor can "Modifie" bring it back.
    EXPECT_FALSE(Inside(m_frame).ModifyButton()->IsEnabled());
}

// --- Meal composition -------------------------------------------------------------

TEST_F(MainFrameTest, ChoosingAFoodPutsItIntoTheMealAtOnce)
{
    Start();
    ChooseFood("lip");
    EXPECT_TRUE(Meal().Contains("lip"));
    // Choosing adds the food with all its values at zero; its share of the meal is worked out only
    // when the quantity is stepped.
    EXPECT_EQ(*Meal().Find("lip"), NutrientValues());
    EXPECT_EQ(CurrentFood().GetName(), "lip");
    EXPECT_FLOAT_EQ(CurrentFood().GetQuantity(), 0.001f);
    // Modifying mode.
    EXPECT_FALSE(Inside(m_frame).FoodChooser()->IsEnabled());
    // Exactly one of the two modes is in force: the controls enabled for choosing are disabled
    // here, and the quantity controls are the other way round.
    EXPECT_FALSE(Inside(m_frame).ModifyButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).ChooseButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).PlusButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).StepBox()->IsEnabled());
}

TEST_F(MainFrameTest, StepsFollowTheStepBox)
{
    Start();
    ChooseFood("glu");
    struct Step
    {
        int selection; // -1: keep the step box as it is
        int button;
        float quantity;
    };
    const MainIdentifiers& ids = MainIds();
    // The order matters, as each row starts from the quantity the one before left: 0.001 + 5, +
    // 50, - 10, + 5 gives 50.001. Taking 50 away lands on 0.001, and taking it away once more
    // would give -49.999, which stops at the floor.
    const Step steps[] = {
        {-1, ids.plus, 5.001f},  // restarts from 0.001 g
        {2, ids.plus, 55.001f},  // "50 g"
        {1, ids.minus, 45.001f}, // "10 g"
        {0, ids.plus, 50.001f},  // back to " 5 g"
        {2, ids.minus, 0.001f},  // below zero: the floor
        {-1, ids.minus, 0.001f},
    };
    for (const Step& s : steps)
    {
        if (s.selection >= 0)
        {
            // Setting the selection from code sends no event, so the command that a click would
            // cause is sent by hand.
            Inside(m_frame).StepBox()->SetSelection(s.selection);
            Command(ids.stepBox, wxEVT_RADIOBOX);
        }
        Command(s.button, wxEVT_BUTTON);
        SCOPED_TRACE(s.quantity);
        EXPECT_NEAR(CurrentFood().GetQuantity(), s.quantity, 1e-4);
        EXPECT_NEAR(Meal().Find("glu")->quantity, s.quantity, 1e-4);
    }
    // At the floor with nothing else in the meal, the field shows 0.
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "   0");
}

TEST_F(MainFrameTest, ChoosingAFoodAlreadyInTheMealResumesItsQuantity)
{
    Start();
    ChooseFood("pro");
    // Two steps of 50 g and then two of 10 g: 0.001 + 100 + 20 = 120.001.
    Inside(m_frame).StepBox()->SetSelection(2);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    Command(MainIds().plus, wxEVT_BUTTON);
    Command(MainIds().plus, wxEVT_BUTTON);
    Inside(m_frame).StepBox()->SetSelection(1);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    Command(MainIds().plus, wxEVT_BUTTON);
    Command(MainIds().plus, wxEVT_BUTTON);
    ASSERT_NEAR(Meal().Find("pro")->quantity, 120.001f, 1e-3);

    // In modifying mode the chooser is disabled, so the "choose" button has to come before each
    // new food.
    Command(MainIds().choose, wxEVT_BUTTON);
    ChooseFood("glu");
    Command(MainIds().choose, wxEVT_BUTTON);
    ChooseFood("pro");
    // The step box still stands at 10 g. Resuming gives 120.001 + 10 = 130.001; starting again
    // from the floor would give 10.001.
    Command(MainIds().plus, wxEVT_BUTTON);
    EXPECT_NEAR(CurrentFood().GetQuantity(), 130.001f, 1e-3);
    // The meal total holds both foods: 130 g of pro (13 g protein), glu at 0.
    EXPECT_NEAR(MealTotal().GetProtein(), 13.0f, 1e-3);
}

TEST_F(MainFrameTest, PlusDoesNothingInChoosingMode)
{
    Start();
    const FoodEntry before = CurrentFood();
    // Called directly, since the plus button is disabled in choosing mode. The method itself must
    // hold to the mode and not rely on the button.
    m_frame->StepQuantity('+');
    EXPECT_EQ(CurrentFood(), before);
}

// Enter chooses the food whose name was typed exactly, whatever its capitals; then a
// name equal to it but for case, accents and punctuation; otherwise the last name that
// begins with the typed text capitalised. The chooser shows the food chosen.
TEST_F(MainFrameTest, EnterInTheChooserChoosesTheTypedNameOrTheLastCapitalisedMatch)
{
    // The names are picked to collide: "Pain" and "pain" differ only in a capital, "Painbis"
    // begins with "Pain", and two names share an accented beginning. Sorted, "Painbis" comes after
    // "Pain", which makes it the last match for a short beginning.
    WriteCatalogueFile(DataFile("defaut.sapd"),
                       {FoodEntry("Pain", 50, 8, 2, 100, 2), FoodEntry("Painbis", 1, 1, 1, 100, 2),
                        FoodEntry("Pomme", 12, 0, 0, 100, 4), FoodEntry("pain", 1, 1, 1, 100, 2),
                        FoodEntry("Coconut Water", 4, 0, 0, 100, 6),
                        FoodEntry(L"\u00C9pinards", 1, 3, 0, 100, 5),
                        FoodEntry(L"\u00C9pinards crus", 1, 3, 0, 100, 4),
                        FoodEntry("Zeste", 16, 2, 0, 100, 4)});
    Start();
    struct Case
    {
        const wchar_t* typed;
        const wchar_t* chosen; // nullptr: nothing happens
    };
    // The rules are tried in order. "PAI" equals no name, becomes "Pai", and the last name
    // beginning so is "Painbis"; "Pain" stops at the exact match. "glu" gives nothing because the
    // file read here replaces the default foods.
    const Case cases[] = {
        {L"PAI", L"Painbis"},
        {L"pai  ", L"Painbis"},
        {L"Pom", L"Pomme"},
        {L"x", nullptr},
        {L"   ", nullptr},
        {L"glu", nullptr},
        {L"Pain", L"Pain"},                   // typed exactly: not the later "Painbis"
        {L"pain", L"pain"},                   // typed exactly, though capitalised it is "Pain"
        {L"pain  ", L"pain"},
        {L"Coconut Water", L"Coconut Water"}, // capitalised it would be "Coconut water"
        {L"coconut water", L"Coconut Water"}, // equal but for capitals
        {L"coco", L"Coconut Water"},
        {L"\u00C9PI", L"\u00C9pinards crus"},
        {L"epinards", L"\u00C9pinards"},     // equal but for the accent: not "... crus"
        {L"EPINARDS, CRUS!", L"\u00C9pinards crus"},
        {L"e", L"Equilibre"},                 // the balance food, added after the file
        {L"z", L"Zeste"},
        {L"epin", L"\u00C9pinards"},         // begins no name: the search's best
        {L"crus", L"\u00C9pinards crus"},    // a word inside the name
        {L"water coco", L"Coconut Water"},
    };
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.typed).utf8_string());
        // The case before may have left the window in modifying mode, with the chooser disabled.
        Command(MainIds().choose, wxEVT_BUTTON);
        // A name that no catalogue here holds: if it is still there afterwards nothing was chosen,
        // which could not be told from choosing the same food again.
        CurrentFood() = FoodEntry("marker", NutrientValues());
        // ChangeValue() sends no text event, so only the Enter that follows can choose a food.
        chooser->ChangeValue(c.typed);
        Command(MainIds().foodChooser, wxEVT_TEXT_ENTER);
        EXPECT_EQ(CurrentFood().GetName(), c.chosen ? wxString(c.chosen) : wxString("marker"));
        if (c.chosen)
        {
            EXPECT_EQ(chooser->GetStringSelection(), c.chosen);
            EXPECT_FALSE(chooser->IsEnabled()); // modifying mode
        }
    }
}

TEST_F(MainFrameTest, PurgeEmptiesTheMealAndReturnsToChoosing)
{
    Start();
    ChooseFood("glu");
    Command(MainIds().plus, wxEVT_BUTTON);
    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_TRUE(Meal().Empty());
    EXPECT_EQ(CurrentFood(), FoodEntry());
    EXPECT_EQ(MealAtSelection(), FoodEntry());
    EXPECT_EQ(MealTotal(), FoodEntry());
    EXPECT_TRUE(Inside(m_frame).FoodChooser()->IsEnabled());
    // The window is back in choosing mode, but without a current food there is nothing to modify.
    EXPECT_FALSE(Inside(m_frame).ModifyButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).ChooseButton()->IsEnabled());
    Paint(); // state pass
    // These two buttons follow the meal in the state pass, whereas those checked above already
    // changed within the command.
    EXPECT_FALSE(Inside(m_frame).PurgeButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).AdjustButton()->IsEnabled());
}

TEST_F(MainFrameTest, AdjustScalesTheMealToTheTypedEnergy)
{
    Start();
    // Switched first, since all the targets and results below are in kcal.
    Command(MainIds().unit); // kcal
    Paint();
    ChooseFood("glu");
    Inside(m_frame).StepBox()->SetSelection(2);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    for (int i = 0; i < 5; ++i) // 250 g of glu: 25 g carbohydrate, 100 kcal
        Command(MainIds().plus, wxEVT_BUTTON);
    const float before = Energy(GroupSum(Meal(), 7));
    // 250 g at 10 g of carbohydrate per 100 g is 25 g, and 25 x 4 = 100 kcal; the energy read back
    // stands 0.01 above the sum.
    ASSERT_NEAR(before, 100.01f, 1e-3);

    struct Case
    {
        const char* typed;
        double expectedKcal; // < 0: nothing changes
    };
    // The rows share one meal. After 500.5 the refused "0" and "-500" must leave 500.5, and "1000"
    // has to stay last because the quantity checked after the loop depends on it.
    const Case cases[] = {
        {"abc", -1}, {"", -1}, {"1e999", -1}, {"200x", -1}, {"nan", -1},
        {"2000", 2000.0}, {"  500.5", 500.5},
        // 0 or below would leave every food at its 0.001 g floor for good.
        {"0", -1}, {"-500", -1}, {"1000", 1000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Measured anew for each row, as every accepted target changes what "nothing changes"
        // means for the next.
        const float start = Energy(GroupSum(Meal(), 7));
        Inside(m_frame).EnergyField()->ChangeValue(c.typed);
        Command(MainIds().adjust, wxEVT_BUTTON);
        const float now = Energy(GroupSum(Meal(), 7));
        if (c.expectedKcal < 0)
        {
            EXPECT_EQ(now, start);
            continue;
        }
        // A relative part for the float scaling plus a fixed one that covers the added 0.01: for
        // 2000 kcal the margin is 0.2 + 0.02 = 0.22.
        EXPECT_NEAR(now, c.expectedKcal, c.expectedKcal * 1e-4 + 0.02);
        // The typed text stays as it was, leading blanks included; a layout pass would have
        // rewritten it as a whole number in four characters.
        EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), c.typed); // no relayout
    }
    // 1000 kcal of glu: 250 g of carbohydrate in 2500 g.
    EXPECT_NEAR(Meal().Find("glu")->quantity, 2500.0f, 1.0f);
}

TEST_F(MainFrameTest, AdjustWithAnEmptyMealOrEnterInTheField)
{
    Start();
    // The start-up meal holds one food at quantity 0: Enter brings it to the floor.
    Inside(m_frame).EnergyField()->ChangeValue("100");
    Command(MainIds().energyField, wxEVT_TEXT_ENTER);
    // No factor can turn 0 g into 100 kcal, so the target is not reached; the food only ends at
    // the smallest quantity allowed.
    EXPECT_FLOAT_EQ(Meal().Find("Equilibre")->quantity, 0.001f);
    Command(MainIds().purge, wxEVT_BUTTON);
    Inside(m_frame).EnergyField()->ChangeValue("100");
    Command(MainIds().adjust, wxEVT_BUTTON);
    // Adjusting scales the foods that are there and must not bring any into an empty meal.
    EXPECT_TRUE(Meal().Empty());
}

// --- Repaint ---------------------------------------------------------------------

TEST_F(MainFrameTest, LayoutPassWritesTheEnergyAndStatePassFollowsAtTheNextPaint)
{
    Start();
    Command(MainIds().unit); // kcal: gauge range 5000
    Paint();
    ChooseFood("lip");
    Inside(m_frame).StepBox()->SetSelection(2);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    Command(MainIds().plus, wxEVT_BUTTON); // 50 g of lip: 5 g fat, 45 kcal
    // Checked before any further Paint(), since the field is written by the layout pass that the
    // step itself sets off. 5 g of fat at 9 kcal gives 45.
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "  45");
    EXPECT_FALSE(m_frame->relayoutRequested);
    Paint(); // state pass
    // The gauge is moved in the state pass, one paint later than the field.
    EXPECT_EQ(Inside(m_frame).EnergyGauge()->GetValue(), 45);
    EXPECT_TRUE(Inside(m_frame).AdjustButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).PurgeButton()->IsEnabled());

    // Above the range the gauge shows full.
    for (int i = 0; i < 120; ++i)
        Command(MainIds().plus, wxEVT_BUTTON);
    // 121 steps of 50 g make 6,050 g, with 605 g of fat or 5,445 kcal, which is over the range of
    // 5,000.
    Paint();
    EXPECT_EQ(Inside(m_frame).EnergyGauge()->GetValue(), 5000);
}

TEST_F(MainFrameTest, EnergyFieldShows850AfterAPlusInKcal)
{
    // 849.6 kcal before the 0.01: 94.4 g of fat.
    WriteCatalogueFile(DataFile("defaut.sapd"), {FoodEntry("Huile", 0, 0, 94.4f, 100, 3)});
    Start();
    Command(MainIds().unit);
    Paint();
    ChooseFood("Huile");
    Inside(m_frame).StepBox()->SetSelection(2);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    Command(MainIds().plus, wxEVT_BUTTON);
    Command(MainIds().plus, wxEVT_BUTTON);
    // 94.4 x 9 = 849.6, and 849.61 with the addition, which must be rounded: cutting off the
    // decimals would show 849.
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), " 850");
}

TEST_F(MainFrameTest, ResizingPlacesEveryControlInProportion)
{
    Start();
    for (const wxSize size : {wxSize(621, 462), wxSize(900, 700), wxSize(300, 250)})
    {
        m_frame->SetSize(size);
        // GTK gives the new size later than it is asked for. Without the wait, the client size
        // read below could still be the old one.
        ASSERT_TRUE(WaitForNewSize(m_frame));
        m_frame->relayoutRequested = true;
        Paint();
        const wxSize client = m_frame->GetClientSize();
        SCOPED_TRACE(wxString::Format("%dx%d", client.x, client.y).utf8_string());
        // Positions are thousandths of the client area with the fraction cut off, not rounded: in
        // a client area 621 wide, 360 gives 223.56 and so 223.
        auto at = [&](int x, int y) {
            return wxPoint(int(client.x * x / 1000.0), int(client.y * y / 1000.0));
        };
        EXPECT_EQ(Inside(m_frame).TrianglePanel()->GetPosition(), at(360, 50));
        EXPECT_EQ(Inside(m_frame).FoodChooser()->GetPosition(), at(10, 10));
        EXPECT_EQ(Inside(m_frame).AdjustButton()->GetPosition(), at(270, 265));
        EXPECT_EQ(Inside(m_frame).StepPanel()->GetPosition(), at(10, 265));
        EXPECT_EQ(Inside(m_frame).RemoveButton()->GetPosition(), at(10, 190));
        EXPECT_EQ(Inside(m_frame).QuantityField()->GetPosition(), at(75, 115));
        // The step box lies inside its own panel, so its thousandths are of the panel and not of
        // the main window.
        const wxSize panel = Inside(m_frame).StepPanel()->GetClientSize();
        EXPECT_EQ(Inside(m_frame).StepBox()->GetPosition(),
                  wxPoint(int(panel.x * 10 / 1000.0), int(panel.y * 10 / 1000.0)));
        const wxSize triangle = Inside(m_frame).TrianglePanel()->GetSize();
        // Worked out in single precision and then cut, in the same form as the layout. With
        // doubles, a product close to a whole number could come out one pixel away.
        EXPECT_EQ(triangle.x, int(float(client.x / 1000.0) * 630.0f));
        EXPECT_EQ(triangle.y, int(float(client.y / 1000.0) * 850.0f));
    }
}

TEST_F(MainFrameTest, SizeEventsOnlyAskForALayout)
{
    Start();
    const wxPoint before = Inside(m_frame).FoodChooser()->GetPosition();
    // The event is made up and the window keeps its real size, so only the handler could move a
    // control, and it must leave that to the next paint.
    wxSizeEvent size(wxSize(700, 500), m_frame->GetId());
    m_frame->ProcessWindowEvent(size);
    EXPECT_TRUE(m_frame->relayoutRequested);
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetPosition(), before);
}

TEST_F(MainFrameTest, ACatalogueChangeRefillsTheChooserAtTheNextStatePass)
{
    Start();
    Catalogue().Insert(FoodEntry("Abricot", 10, 1, 0, 100, 4));
    // Inserting into the catalogue tells nobody; raising the flag is what makes the next state
    // pass refill the chooser.
    m_frame->FoodEditor()->catalogueChanged = true;
    // Lowered first, so that finding it raised at the end shows that the refill passed the change
    // on to the balance window.
    m_frame->MealBalanceWindow()->refreshRequested = false;
    Paint();
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetString(0), "Abricot");
    // The current food, chosen at start-up, stays the one shown.
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetSelection(), 1);
    EXPECT_EQ(CurrentFood().GetName(), "Equilibre");
    EXPECT_FALSE(m_frame->FoodEditor()->catalogueChanged);
    EXPECT_TRUE(m_frame->MealBalanceWindow()->refreshRequested);
}

TEST_F(MainFrameTest, EveryRefillLeavesTheCatalogueListedWithTheCurrentFoodSelected)
{
    // A refill edits the rows that differ when they are few and fills a new list
    // otherwise: either way the chooser lists the catalogue, with the current food
    // selected and shown (or the first food, once the current one is gone), whatever
    // was selected or typed before.
    const auto numbered = [](const char* stem, int count, int skipped) {
        // A skip of -1 matches no number and gives the full list. Two lists with different skips
        // then differ by a single name.
        std::vector<wxString> names;
        for (int i = 0; i < count; ++i)
            if (i != skipped)
                names.push_back(wxString::Format("%s %03d", stem, i));
        return names;
    };
    // The catalogue before and after one change. Each "before" has at least three names, so that
    // item 2 can be selected in it.
    struct Case
    {
        const char* what;
        std::vector<wxString> before;
        std::vector<wxString> after;
    };
    const std::vector<wxString> defaults = {"Equilibre", "glu", "lip", "pro"};
    const std::vector<Case> cases = {
        {"unchanged", defaults, defaults},
        {"one name changed", defaults, {"Equilibre", "glu", "lipide", "pro"}},
        {"one more at the end", defaults, {"Equilibre", "glu", "lip", "pro", "sel"}},
        {"one more at the start", defaults, {"Abricot", "Equilibre", "glu", "lip", "pro"}},
        {"one fewer", defaults, {"Equilibre", "glu", "pro"}},
        {"all but the first gone", defaults, {"Equilibre"}},
        {"accents, a ligature and a sign outside Latin-1", defaults,
         {L"Cr\u00E8me fra\u00EEche", L"Equilibre", L"\u0152ufs", L"\u00E9pinards",
          wxString::FromUTF8("\xF0\x9F\x8D\x9E pain")}},
        {"one added among many", numbered("Aliment", 300, 150), numbered("Aliment", 300, -1)},
        {"one removed among many", numbered("Aliment", 300, -1), numbered("Aliment", 300, 7)},
        {"many all different", numbered("Aliment", 300, -1), numbered("Plat", 250, -1)},
        {"many emptied but one", numbered("Aliment", 300, -1), {"Aliment 299"}},
    };
    Start();
    for (const Case& c : cases)
        for (const int selected : {0, 2})
        {
            SCOPED_TRACE(wxString::Format("%s, item %d selected", c.what, selected).utf8_string());
            Catalogue().Clear();
            for (const wxString& name : c.before)
                Catalogue().Insert(name, NutrientValues{});
            // Puts the chooser in a known state by a direct call; the refill under test is the one
            // that the flag and Paint() cause further down.
            m_frame->RefillFoodChooser();
            Inside(m_frame).FoodChooser()->SetSelection(selected);
            Inside(m_frame).FoodChooser()->ChangeValue("typed");
            Catalogue().Clear();
            for (const wxString& name : c.after)
                Catalogue().Insert(name, NutrientValues{});
            m_frame->FoodEditor()->catalogueChanged = true;
            // The expected rows are read from the catalogue and not from the case, because the
            // table's own order decides where accented and lower-case names go.
            std::vector<wxString> listed;
            for (auto it = Catalogue().begin(); it != Catalogue().end(); ++it)
                listed.push_back(it.Name());
            // Worked out before the paint, which may itself change the current food. "Equilibre"
            // is current from start-up; once a case drops it, row 0 is expected.
            const auto current = std::find(listed.begin(), listed.end(), CurrentFood().GetName());
            const int shown = current == listed.end() ? 0 : static_cast<int>(current - listed.begin());
            Paint();
            EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()), listed);
            EXPECT_EQ(Inside(m_frame).FoodChooser()->GetSelection(), shown);
            EXPECT_EQ(Inside(m_frame).FoodChooser()->GetValue(), listed[shown]);
        }
    // The list still serves the user: choosing from it makes that food current.
    ChooseFood("Aliment 299");
    EXPECT_EQ(CurrentFood().GetName(), "Aliment 299");
}

// --- Commands --------------------------------------------------------------------

TEST_F(MainFrameTest, UnitAndBasisToggles)
{
    Start();
    Command(MainIds().unit);
    EXPECT_EQ(EnergyUnit(), "kcal");
    // The range changes with the unit inside the command, 20,900 kJ being 5,000 kcal at 4.18 each.
    // The label and the menu are rewritten only at the next paint.
    EXPECT_EQ(Inside(m_frame).EnergyGauge()->GetRange(), 5000);
    Paint();
    EXPECT_EQ(Inside(m_frame).UnitLabel()->GetLabel(), "kcal");
    EXPECT_EQ(m_frame->GetMenuBar()->GetLabel(MainIds().unit), L"\u00E9nergie en kcal");
    Command(MainIds().unit);
    EXPECT_EQ(EnergyUnit(), "kJ");
    EXPECT_EQ(Inside(m_frame).EnergyGauge()->GetRange(), 20900);

    Command(MainIds().spanish);
    Command(MainIds().percentageBasis);
    // The basis keeps its French word even though the window is now in Spanish; only the menu
    // label shown to the user is translated.
    EXPECT_EQ(PercentageBasis(), "masse");
    Paint();
    EXPECT_EQ(m_frame->GetMenuBar()->GetLabel(MainIds().percentageBasis), "Porcentaje de masa");
    Command(MainIds().percentageBasis);
    EXPECT_EQ(PercentageBasis(), L"\u00E9nergie");
}

TEST_F(MainFrameTest, TheBalanceWindowShowsOneTableAtATime)
{
    Start();
    Command(MainIds().availableFoods);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    EXPECT_TRUE(balance->IsShown());
    // Compares addresses: the window works on the live table, not on a copy. One and the same
    // window serves both commands, and its flag tells which table it shows.
    EXPECT_EQ(balance->table, &Catalogue());
    EXPECT_TRUE(balance->showsCatalogue);
    EXPECT_EQ(balance->GetTitle(), "Aliments disponibles");
    Command(MainIds().mealBalance);
    EXPECT_EQ(balance->table, &Meal());
    EXPECT_FALSE(balance->showsCatalogue);
    EXPECT_TRUE(balance->refreshRequested);
    EXPECT_EQ(balance->GetTitle(), "Bilan repas");
}

TEST_F(MainFrameTest, TheEditorDisablesTheMainWindowUntilClosed)
{
    Start();
    Command(MainIds().foodEditor);
    EXPECT_TRUE(m_frame->FoodEditor()->IsShown());
    EXPECT_FALSE(m_frame->IsEnabled());
    // Closing only hides the editor, which can therefore still be asked whether it is shown.
    m_frame->FoodEditor()->Close();
    EXPECT_FALSE(m_frame->FoodEditor()->IsShown());
    EXPECT_TRUE(m_frame->IsEnabled());
}

TEST_F(MainFrameTest, SaveWritesWhereTheCurrentFileIs)
{
    Start();
    Catalogue().Insert(FoodEntry("Abricot", 10, 1, 0, 100, 4));
    // Only names the file to save to; "mine.sapd" comes into being with the command that follows.
    m_frame->SetCurrentFile(m_prefix->DataDir(), "mine.sapd");
    Command(MainIds().save);
    FoodTable read;
    ASSERT_EQ(ReadFoodFile(DataFile("mine.sapd"), read), FoodFileLayout::Current);
    EXPECT_EQ(read.Size(), 5u);
    // An empty catalogue is saved as the default one.
    Catalogue().Clear();
    Command(MainIds().save);
    ASSERT_EQ(ReadFoodFile(DataFile("mine.sapd"), read), FoodFileLayout::Current);
    // Four foods of 40 bytes. The file of five foods saved before took 200, so the size also shows
    // that it was replaced.
    EXPECT_EQ(FileBytes(DataFile("mine.sapd")).size(), 160u);
    EXPECT_EQ(Catalogue().Size(), 4u);
}

TEST_F(MainFrameTest, QuitDestroysTheWindowWithoutAsking)
{
    Start();
    // Fetched while the window exists. Afterwards only the address is looked up in the list of
    // windows, and the pointer is not followed.
    wxWindow* balance = m_frame->MealBalanceWindow();
    Command(MainIds().quit);
    // Destroying a top-level window puts it on the pending list, and it is deleted once events are
    // processed, hence the wait that follows.
    EXPECT_TRUE(wxPendingDelete.Member(m_frame));
    EXPECT_TRUE(WaitFor("TheMainFrame() == nullptr", [] { return TheMainFrame() == nullptr; }));
    // The hidden windows went with it.
    EXPECT_EQ(wxTopLevelWindows.Find(balance), nullptr);
    // The object is gone, so the fixture must not keep a pointer to it.
    m_frame = nullptr;
}
