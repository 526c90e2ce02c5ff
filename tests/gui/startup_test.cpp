// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up leaves until the window has shown: the food chooser's rows, the
// toolkit's catalogue, and the secondary windows, made at their first use. None of it
// may show: the chooser never offers a list that is not the catalogue's, and every
// window speaks the current language and follows the catalogue when it comes.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/program_state.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
void WriteCatalogueFile(const wxString& path, const std::vector<wxString>& names)
{
    FoodTable table;
    for (const wxString& name : names)
        table.Insert(name, NutrientValues{2, 50.0f, 8.0f, 2.0f, 100.0f});
    ASSERT_TRUE(WriteFoodFile(path, table));
}

std::vector<wxString> Numbered(const char* stem, int count)
{
    std::vector<wxString> names;
    for (int i = 0; i < count; ++i)
        names.push_back(wxString::Format("%s %04d", stem, i));
    return names;
}

// The secondary windows among the main window's children.
int SecondaryWindows(wxWindow* frame)
{
    int count = 0;
    for (wxWindow* child : frame->GetChildren())
        if (dynamic_cast<APropos*>(child) || dynamic_cast<BilanRepas*>(child) ||
            dynamic_cast<FicheEdition*>(child))
            ++count;
    return count;
}
} // namespace

TEST_F(MainFrameTest, TheWindowPaintsBeforeTheChooserTakesItsRows)
{
    const std::vector<wxString> names = Numbered("Aliment", 3000);
    WriteCatalogueFile(DataFile("defaut.sapd"), names);
    Build();
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    // Until its rows come the chooser holds the food the whole list will have
    // selected, which is the current food, and takes no input, whatever the mode.
    EXPECT_EQ(ChooserItems(chooser), std::vector<wxString>{"Aliment 0000"});
    EXPECT_EQ(chooser->GetSelection(), 0);
    EXPECT_EQ(CurrentFood().GetName(), "Aliment 0000");
    EXPECT_FALSE(chooser->IsEnabled());
    Command(MainIds().choose, wxEVT_BUTTON);
    EXPECT_FALSE(chooser->IsEnabled());

    // Owned by the handler as well: the frame still paints after the test's body,
    // while the fixture destroys it.
    struct FirstPaint
    {
        bool painted = false;
        unsigned rows = 0;
        bool chooserEnabled = true;
    };
    const auto seen = std::make_shared<FirstPaint>();
    m_frame->Bind(wxEVT_PAINT, [seen, chooser](wxPaintEvent& event) {
        if (!seen->painted)
        {
            seen->painted = true;
            seen->rows = ChooserRowCount(chooser);
            seen->chooserEnabled = chooser->IsEnabled();
        }
        event.Skip(); // the window's own paint
    });
    m_frame->Show(true);
    ASSERT_TRUE(WaitFor("m_frame->StartUpFinished()",
                        [this] { return m_frame->StartUpFinished(); }));
    EXPECT_TRUE(seen->painted);
    EXPECT_EQ(seen->rows, 1u);
    EXPECT_FALSE(seen->chooserEnabled);

    // Then the whole catalogue, balance food included, as a scrolling list.
    std::vector<wxString> listed;
    for (auto it = Catalogue().begin(); it != Catalogue().end(); ++it)
        listed.push_back(it.Name());
    EXPECT_EQ(listed.size(), 3001u);
    EXPECT_EQ(ChooserItems(chooser), listed);
    EXPECT_EQ(chooser->GetSelection(), 0);
    EXPECT_EQ(chooser->GetValue(), "Aliment 0000");
    EXPECT_TRUE(chooser->IsEnabled());
    AtkObject* popup = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(chooser->GetHandle()));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(atk_object_get_role(popup), ATK_ROLE_MENU);
    ChooseFood("Aliment 2999");
    EXPECT_EQ(CurrentFood().GetName(), "Aliment 2999");
}

TEST_F(MainFrameTest, AFileOpenedBeforeTheFirstPaintKeepsItsRows)
{
    // The command line's file is opened as soon as the program runs its events,
    // which may be before the window's first paint: the default file's rows, still
    // to come then, must not replace it.
    WriteCatalogueFile(DataFile("defaut.sapd"), Numbered("Aliment", 40));
    WriteCatalogueFile(DataFile("autre.sapd"), {"Pain", "Riz"});
    Build();
    ASSERT_TRUE(m_frame->OpenFoodFile(DataFile("autre.sapd")));
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()), (std::vector<wxString>{"Pain", "Riz"}));
    EXPECT_TRUE(Inside(m_frame).FoodChooser()->IsEnabled());
    m_frame->Show(true);
    ASSERT_TRUE(WaitFor("m_frame->StartUpFinished()",
                        [this] { return m_frame->StartUpFinished(); }));
    Paint();
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Equilibre", "Pain", "Riz"}));
}

TEST_F(MainFrameTest, TheToolkitsOwnTextsWaitForTheWindow)
{
    // Loading the toolkit's catalogue is a good part of a start: it waits for the
    // first paint, even when the start-up has a failure to tell, which the program
    // tells in its own words, in the language LANG names.
    WriteCatalogueFile(DataFile("defaut.sapd"), {"Pain", "Riz"});
    Build();
    EXPECT_EQ(wxTranslations::Get(), nullptr);
    m_frame->Show(true);
    ASSERT_TRUE(WaitFor("m_frame->StartUpFinished()",
                        [this] { return m_frame->StartUpFinished(); }));
    EXPECT_NE(wxTranslations::Get(), nullptr);
    DestroyFrame();
    ResetProgramState();
    m_prefix = std::make_unique<TemporaryPrefix>();

    wxFileName::Mkdir(DataFile("defaut.sapd")); // exists, and cannot be read
    wxTEST_DIALOG(Build("es_ES.UTF-8"),
                  ExpectMessage(L"El archivo de alimentos no se ha podido leer.",
                                DataFile("defaut.sapd") +
                                    L"\nEs una carpeta, no un archivo.\n"
                                    L"Elija otro archivo con \u00ABAbrir\u00BB."));
    EXPECT_EQ(wxTranslations::Get(), nullptr);
}

TEST_F(MainFrameTest, SecondaryWindowsAreMadeAtTheirFirstUseInTheCurrentLanguage)
{
    struct Case
    {
        const char* what;
        int command;
        std::function<wxFrame*(MainFrame*)> window;
        const wchar_t* title;
    };
    const Case cases[] = {
        {"About", MainIds().about, [](MainFrame* f) { return f->AboutWindow(); },
         L"Acerca de Sapidora"},
        {"meal balance", MainIds().mealBalance,
         [](MainFrame* f) { return f->MealBalanceWindow(); }, L"Equilibrio de la comida"},
        {"food editor", MainIds().foodEditor, [](MainFrame* f) { return f->FoodEditor(); },
         L"Modificaciones de los alimentos"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Started in English, switched to Spanish: the window made afterwards speaks
        // Spanish from its first showing.
        Start("en_GB.UTF-8");
        EXPECT_EQ(SecondaryWindows(m_frame), 0);
        Command(MainIds().spanish);
        Paint();
        EXPECT_EQ(SecondaryWindows(m_frame), 0);
        Command(c.command);
        EXPECT_EQ(SecondaryWindows(m_frame), 1);
        wxFrame* window = c.window(m_frame);
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(window->GetTitle(), c.title);
        EXPECT_EQ(window->GetParent(), m_frame);
        // Made once: the next use finds the same window.
        window->Close();
        Command(c.command);
        EXPECT_EQ(c.window(m_frame), window);
        EXPECT_EQ(SecondaryWindows(m_frame), 1);
        window->Close();
        Paint();
        DestroyFrame();
        ResetProgramState();
        m_prefix = std::make_unique<TemporaryPrefix>();
    }
}

TEST_F(MainFrameTest, AReadingBeforeTheEditorAndTheBalanceWindowExistReachesThem)
{
    Start();
    WriteCatalogueFile(DataFile("riz.sapd"), {"Riz", "Semoule"});
    m_frame->MakeCurrentFile(DataFile("riz.sapd"));
    ASSERT_EQ(m_frame->LoadFoodFile(m_frame->FoodFilePath()), 1);
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()), (std::vector<wxString>{"Riz", "Semoule"}));
    // The balance food the reading added is listed at the next paint, as the main
    // window asks for itself: the reading made no other window.
    Paint();
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Equilibre", "Riz", "Semoule"}));
    EXPECT_EQ(SecondaryWindows(m_frame), 0);

    // Made now, the editor starts on the catalogue read, with nothing to undo, and
    // the catalogue listing names the file read.
    Command(MainIds().foodEditor);
    FicheEdition* editor = m_frame->FoodEditor();
    ASSERT_TRUE(WaitFor("!editor->refreshRequested",
                        [editor] { return !editor->refreshRequested; }));
    EXPECT_EQ(Inside(editor).EditedFood().GetName(), "Equilibre");
    EXPECT_EQ(Inside(editor).NameField()->GetValue(), "Equilibre");
    EXPECT_FALSE(Inside(editor).UndoButton()->IsEnabled());
    EXPECT_FALSE(m_frame->IsEnabled());
    editor->Close();
    EXPECT_TRUE(m_frame->IsEnabled());

    Command(MainIds().availableFoods);
    BilanRepas* balance = m_frame->MealBalanceWindow();
    ASSERT_TRUE(WaitFor("!balance->refreshRequested",
                        [balance] { return !balance->refreshRequested; }));
    EXPECT_TRUE(balance->TextArea()->GetValue().Contains("riz.sapd"))
        << balance->TextArea()->GetValue().utf8_string();
    EXPECT_TRUE(balance->TextArea()->GetValue().Contains("\nSemoule\t"))
        << balance->TextArea()->GetValue().utf8_string();
}
