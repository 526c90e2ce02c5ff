// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a meal by typing in the main window: the quantity field, "Retire",
// "Rétablit" after "Purge", the title that names the food file, the menus' shortcuts
// and the names a screen reader says for the new controls.
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "editor/fiche_edition.h"
#include "expect_message.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"
#include "ui/accessible_name.h"
#include "window_probes.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
FoodTable ThreeFoods()
{
    FoodTable foods;
    foods.Insert(FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100, 1));
    foods.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0, 0, 100, 4));
    return foods;
}
} // namespace

class ComposeMealTest : public MainFrameTest
{
protected:
    void StartWithThreeFoods(const char* lang = "fr_FR.UTF-8")
    {
        ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), ThreeFoods()));
        Start(lang);
    }

    /// Types text into the quantity field and presses Enter.
    void EnterQuantity(const wxString& text)
    {
        Inside(m_frame).QuantityField()->ChangeValue(text);
        Command(MainIds().quantityField, wxEVT_TEXT_ENTER);
    }

    float MealGrams(const wxString& name) const
    {
        const NutrientValues* values = Meal().Find(name);
        return values ? values->quantity : -1.0f;
    }

    bool Choosing() const { return Inside(m_frame).FoodChooser()->IsEnabled(); }
};

TEST_F(ComposeMealTest, TheQuantityFieldShowsAndTakesTheCurrentFoodsGrams)
{
    StartWithThreeFoods();
    wxTextCtrl* field = Inside(m_frame).QuantityField();
    // At start-up the first food is current, at its floor; the field waits for a choice.
    EXPECT_EQ(field->GetValue(), "0.0");
    EXPECT_FALSE(field->IsEnabled());

    ChooseFood("Pomme");
    EXPECT_TRUE(field->IsEnabled());
    EXPECT_EQ(field->GetValue(), "0.0");
    Command(MainIds().plus, wxEVT_BUTTON);
    EXPECT_EQ(field->GetValue(), "5.0"); // the field follows the steps

    EnterQuantity("137,26");
    EXPECT_FLOAT_EQ(MealGrams("Pomme"), 137.26f);
    EXPECT_FLOAT_EQ(CurrentFood().GetQuantity(), 137.26f);
    // Values in proportion: 12 g of carbohydrate in 100 g.
    EXPECT_NEAR(Meal().Find("Pomme")->carbohydrate, 16.4712f, 1e-3f);
    // The window repainted as after "+": the energy field shows the meal's energy
    // (16.47 g of carbohydrate: 275 kJ).
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), " 275");
    // Back to choosing, the quantity shown to one decimal.
    EXPECT_TRUE(Choosing());
    EXPECT_FALSE(field->IsEnabled());
    EXPECT_EQ(field->GetValue(), "137.3");

    // "Modifie", then Enter on the text the field wrote: the quantity stays as it was.
    Command(MainIds().modify, wxEVT_BUTTON);
    EXPECT_TRUE(field->IsEnabled());
    Command(MainIds().quantityField, wxEVT_TEXT_ENTER);
    EXPECT_FLOAT_EQ(MealGrams("Pomme"), 137.26f);
    EXPECT_TRUE(Choosing());

    // A typed quantity over stepped ones, 0 at the floor, a decimal point.
    ChooseFood("Pain");
    Inside(m_frame).StepBox()->SetSelection(2);
    Command(MainIds().stepBox, wxEVT_RADIOBOX);
    Command(MainIds().plus, wxEVT_BUTTON);
    EnterQuantity(" 80.5 ");
    EXPECT_FLOAT_EQ(MealGrams("Pain"), 80.5f);
    Command(MainIds().modify, wxEVT_BUTTON);
    EnterQuantity("0");
    EXPECT_FLOAT_EQ(MealGrams("Pain"), 0.001f);
    EXPECT_EQ(field->GetValue(), "0.0");
    EXPECT_FLOAT_EQ(MealGrams("Pomme"), 137.26f);

    // "Ajuste" scales the current food too: the field follows.
    Inside(m_frame).EnergyField()->ChangeValue("550");
    Command(MainIds().adjust, wxEVT_BUTTON);
    EXPECT_EQ(field->GetValue(), wxString::FromCDouble(CurrentFood().GetQuantity(), 1));
}

// A text that is not a quantity from 0 to 10,000 g is refused with a message in the
// language of the moment, and changes nothing: the food keeps its grams, the mode stays.
TEST_F(ComposeMealTest, AQuantityOutOfRangeIsRefusedWithAMessage)
{
    struct Case
    {
        const char* lang;
        const char* typed;
        const wchar_t* message;
    };
    const wchar_t* const french =
        L"La quantit\u00E9 doit \u00EAtre un nombre de grammes de 0 \u00E0 10\u00A0000.";
    const wchar_t* const english = L"The quantity must be a number of grams from 0 to 10,000.";
    const wchar_t* const spanish =
        L"La cantidad debe ser un n\u00FAmero de gramos de 0 a 10\u00A0000.";
    const Case cases[] = {
        {"fr_FR.UTF-8", "abc", french},   {"fr_FR.UTF-8", "10000,5", french},
        {"fr_FR.UTF-8", "-5", french},    {"fr_FR.UTF-8", "", french},
        {"en_GB.UTF-8", "12 g", english}, {"es_ES.UTF-8", "1e9", spanish},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lang) + " \"" + c.typed + "\"");
        StartWithThreeFoods(c.lang);
        ChooseFood("Lait");
        EnterQuantity("250");
        Command(MainIds().modify, wxEVT_BUTTON);
        wxTEST_DIALOG(EnterQuantity(c.typed), ExpectMessage(c.message));
        EXPECT_FLOAT_EQ(MealGrams("Lait"), 250.0f);
        EXPECT_FALSE(Choosing());
        EXPECT_TRUE(Inside(m_frame).QuantityField()->IsEnabled());
        // The largest quantity is taken.
        EnterQuantity("10000");
        EXPECT_FLOAT_EQ(MealGrams("Lait"), 10000.0f);
        DestroyFrame();
        ResetProgramState();
    }
}

TEST_F(ComposeMealTest, RetireTakesTheCurrentFoodOutOfTheMeal)
{
    StartWithThreeFoods();
    // At start-up the first food is in the meal at 0 g, and can be taken out.
    EXPECT_TRUE(Inside(m_frame).RemoveButton()->IsEnabled());
    ChooseFood("Pomme");
    EnterQuantity("137");
    ChooseFood("Pain");
    EnterQuantity("60");
    ChooseFood("Lait");
    EnterQuantity("250");
    Command(MainIds().modify, wxEVT_BUTTON); // Lait again, in modifying mode

    Command(MainIds().remove, wxEVT_BUTTON);
    EXPECT_FALSE(Meal().Contains("Lait"));
    EXPECT_FLOAT_EQ(MealGrams("Pomme"), 137.0f);
    EXPECT_FLOAT_EQ(MealGrams("Pain"), 60.0f);
    // The total follows, the energy field with it: 46.44 g of carbohydrate, 4.8 g of
    // protein, 1.2 g of fat in kJ.
    EXPECT_NEAR(MealTotal().GetQuantity(), 197.0f + 0.001f * 3, 0.01f);
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(),
              wxString::Format("%4.0f", static_cast<double>(Energy(GroupSum(Meal(), 7)))));
    // Choosing mode, with no current food to show, modify or take out.
    EXPECT_TRUE(Choosing());
    EXPECT_EQ(Inside(m_frame).QuantityField()->GetValue(), "");
    EXPECT_FALSE(Inside(m_frame).RemoveButton()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).ModifyButton()->IsEnabled());
    // "+" reached by program adds no food of no name.
    m_frame->StepQuantity('+');
    EXPECT_EQ(Meal().Size(), 2u);

    // A food chosen again can be taken out again, the last one too.
    ChooseFood("Pomme");
    Command(MainIds().remove, wxEVT_BUTTON);
    ChooseFood("Pain");
    Command(MainIds().remove, wxEVT_BUTTON);
    EXPECT_TRUE(Meal().Empty());
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "   0");
}

TEST_F(ComposeMealTest, RetablitBringsBackWhatPurgeTookAway)
{
    StartWithThreeFoods();
    wxButton* restore = Inside(m_frame).RestoreButton();
    EXPECT_FALSE(restore->IsEnabled());
    ChooseFood("Pomme");
    EnterQuantity("137");
    ChooseFood("Lait");
    EnterQuantity("250");
    ChooseFood("Pain");
    Command(MainIds().plus, wxEVT_BUTTON); // modifying Pain, 5 g
    const FoodEntry current = CurrentFood();
    const FoodEntry total = MealTotal();
    const FoodEntry atSelection = MealAtSelection();

    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_TRUE(Meal().Empty());
    EXPECT_TRUE(restore->IsEnabled());
    EXPECT_EQ(Inside(m_frame).QuantityField()->GetValue(), "");
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(), "   0");

    Command(MainIds().restore, wxEVT_BUTTON);
    EXPECT_FLOAT_EQ(MealGrams("Pomme"), 137.0f);
    EXPECT_FLOAT_EQ(MealGrams("Lait"), 250.0f);
    EXPECT_NEAR(MealGrams("Pain"), 5.001f, 1e-4f);
    EXPECT_EQ(CurrentFood(), current);
    EXPECT_EQ(MealTotal(), total);
    EXPECT_EQ(MealAtSelection(), atSelection);
    // The mode as it was: modifying Pain, whose grams the field shows.
    EXPECT_FALSE(Choosing());
    EXPECT_TRUE(Inside(m_frame).PlusButton()->IsEnabled());
    EXPECT_EQ(Inside(m_frame).QuantityField()->GetValue(), "5.0");
    EXPECT_EQ(Inside(m_frame).EnergyField()->GetValue(),
              wxString::Format("%4.0f", static_cast<double>(Energy(MealTotal()))));
    EXPECT_FALSE(restore->IsEnabled()); // once

    // A purge is no longer undone once the meal has changed.
    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_TRUE(restore->IsEnabled());
    ChooseFood("Pomme");
    EXPECT_FALSE(restore->IsEnabled());
    Command(MainIds().restore, wxEVT_BUTTON);
    EXPECT_EQ(Meal().Size(), 1u);
}

// The title names the file "Enregistrer" writes, with "*" while the catalogue holds
// changes the file lacks, through every change of either.
TEST_F(ComposeMealTest, TheTitleNamesTheFoodFileAndItsUnsavedChanges)
{
    StartWithThreeFoods();
    const wxString dash = L" \u2013 Sapidora";
    EXPECT_EQ(m_frame->GetTitle(), "defaut.sapd" + dash);

    // A change in the food editor.
    FicheEdition* editor = m_frame->FoodEditor();
    Command(MainIds().foodEditor);
    ASSERT_TRUE(WaitFor("editor->IsShown() && !editor->refreshRequested",
                        [editor] { return editor->IsShown() && !editor->refreshRequested; }));
    Inside(editor).FatField()->ChangeValue("3");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, Inside(editor).FatField()->GetId());
    enter.SetEventObject(Inside(editor).FatField());
    Inside(editor).FatField()->ProcessWindowEvent(enter);
    ASSERT_TRUE(CatalogueHasUnsavedChanges());
    EXPECT_TRUE(WaitFor("m_frame->GetTitle() == \"*defaut.sapd\" + dash",
                        [this, dash] { return m_frame->GetTitle() == "*defaut.sapd" + dash; }))
        << m_frame->GetTitle().utf8_string();
    editor->Close();

    // Saved: no mark.
    Command(MainIds().save);
    Paint();
    EXPECT_EQ(m_frame->GetTitle(), "defaut.sapd" + dash);

    // Saved under another name: that name.
    ASSERT_TRUE(m_frame->SaveCatalogueAs(DataFile("autre.sapd")));
    Paint();
    EXPECT_EQ(m_frame->GetTitle(), "autre.sapd" + dash);

    // Another language leaves the names as they are.
    Command(MainIds().english);
    Paint();
    EXPECT_EQ(m_frame->GetTitle(), "autre.sapd" + dash);

    // A file of the older layout is read and converted: a change no file holds yet.
    {
        // "Riz", 28 g of carbohydrate in 100 g, group 2: the group byte after the floats.
        const unsigned char record[40] = {
            'R', 'i', 'z', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
            ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0xE0, 0x41, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0xC8, 0x42, 2, 0, 0, 0};
        wxFFile file(DataFile("ancien.sapd"), "wb");
        ASSERT_EQ(file.Write(record, sizeof record), sizeof record);
    }
    wxTEST_DIALOG(ASSERT_TRUE(m_frame->OpenFoodFile(DataFile("ancien.sapd"))),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("conversion message"));
    Paint();
    EXPECT_EQ(m_frame->GetTitle(), "*ancien.sapd" + dash);
}

// The shortcuts of the menus, in the menus' texts, in every language.
TEST_F(ComposeMealTest, MenuShortcutsSurviveTheRelabelling)
{
    StartWithThreeFoods();
    struct Shortcut
    {
        int MainIdentifiers::*id;
        const wchar_t* french;
        int flags;
        int key;
    };
    const Shortcut shortcuts[] = {
        {&MainIdentifiers::open, L"Ouvrir", wxACCEL_CTRL, 'O'},
        {&MainIdentifiers::save, L"Enregistrer", wxACCEL_CTRL, 'S'},
        {&MainIdentifiers::saveAs, L"Enregistrer sous...", wxACCEL_CTRL | wxACCEL_SHIFT, 'S'},
        {&MainIdentifiers::print, L"Impression", wxACCEL_CTRL, 'P'},
        {&MainIdentifiers::quit, L"Quitter", wxACCEL_CTRL, 'Q'},
        {&MainIdentifiers::help, L"Aide", wxACCEL_NORMAL, WXK_F1},
    };
    const MainIdentifiers& ids = MainIds();
    for (int language : {ids.spanish, ids.english, ids.french})
    {
        Command(language);
        Paint();
        for (const Shortcut& s : shortcuts)
        {
            wxMenuItem* item = m_frame->GetMenuBar()->FindItem(ids.*s.id);
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->GetItemLabel().utf8_string());
            EXPECT_EQ(item->GetItemLabelText(), T(s.french));
            const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            ASSERT_NE(accel, nullptr);
            EXPECT_EQ(accel->GetFlags(), s.flags);
            EXPECT_EQ(accel->GetKeyCode(), s.key);
        }
    }
}

// A screen reader says a name for each new control, in the language of the moment.
TEST_F(ComposeMealTest, TheNewControlsHaveNamesAScreenReaderSays)
{
    struct Case
    {
        const char* lang;
        const wchar_t* field;
        const wchar_t* remove;
        const wchar_t* restore;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", L"Quantit\u00E9 en grammes", L"Retire", L"R\u00E9tablit"},
        {"en_GB.UTF-8", L"Quantity in grams", L"Remove", L"Restore"},
        {"es_ES.UTF-8", L"Cantidad en gramos", L"Quita", L"Restablece"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        StartWithThreeFoods(c.lang);
        EXPECT_EQ(AccessibleName(Inside(m_frame).QuantityField()), c.field);
        EXPECT_EQ(AccessibleName(Inside(m_frame).RemoveButton()), c.remove);
        EXPECT_EQ(AccessibleName(Inside(m_frame).RestoreButton()), c.restore);
        EXPECT_EQ(Inside(m_frame).QuantityField()->GetToolTipText(), c.field);
        DestroyFrame();
        ResetProgramState();
    }
    // A switch from the menu renames them too.
    StartWithThreeFoods();
    Command(MainIds().spanish);
    Paint();
    EXPECT_EQ(AccessibleName(Inside(m_frame).QuantityField()), "Cantidad en gramos");
    EXPECT_EQ(AccessibleName(Inside(m_frame).RemoveButton()), "Quita");
}
