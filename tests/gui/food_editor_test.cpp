// SPDX-License-Identifier: GPL-3.0-or-later
// The food editor driven through its controls' events on a small catalogue, with
// the main window around it as in the program.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "ui/name_completion.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace
{
const wchar_t* const kNameWarningFrench =
    L"Ce nom ne sera pas enregistr\u00E9 tel quel dans le fichier d'aliments : il y sera "
    L"coup\u00E9 \u00E0 20 caract\u00E8res ou ses caract\u00E8res sp\u00E9ciaux y seront "
    L"remplac\u00E9s";

/// Fails the test if any message box is shown (and answers it).
ExpectMessage NoMessage()
{
    return ExpectMessage("(no message box expected)").Optional();
}

std::vector<FoodEntry> Entries(const FoodTable& table)
{
    return std::vector<FoodEntry>(table.begin(), table.end());
}

// Abricot sorts first; Pomme is 30 / 30 / 0 of group 4.
const std::vector<FoodEntry> kFoods = {
    FoodEntry("Abricot", 10, 1, 0, 100, 4),
    FoodEntry("Pomme", 30, 30, 0, 100, 4),
    FoodEntry("Zero", 0, 0, 0, 100, 5),
};
} // namespace

class FoodEditorTest : public MainFrameTest
{
public: // the cases' lambdas act through a reference to the fixture
    /// Starts the program with exactly these foods in the catalogue and opens the
    /// editor from the main window's menu.
    FicheEdition* Open(const std::vector<FoodEntry>& foods, const char* lang = "fr_FR.UTF-8")
    {
        Start(lang);
        FoodTable& catalogue = Catalogue();
        catalogue.Clear();
        for (const FoodEntry& food : foods)
            catalogue.Insert(food);
        m_editor = m_frame->FoodEditor();
        m_editor->resetRequested = true;
        Command(MainIds().foodEditor);
        EXPECT_TRUE(WaitFor("the editor to finish its work", [this] {
            return !m_editor->refreshRequested && !m_editor->resetRequested;
        }));
        ProcessPendingEvents();
        return m_editor;
    }

    /// Types text into an enabled field and presses Enter, as a user would.
    void Enter(wxTextCtrl* field, const wxString& text)
    {
        // Enabled by the editor's paint after the last action.
        ASSERT_TRUE(WaitFor("field->IsEnabled()", [field] { return field->IsEnabled(); }));
        field->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        event.SetString(text);
        field->ProcessWindowEvent(event);
    }

    void Click(wxButton* button)
    {
        ASSERT_TRUE(WaitFor("button->IsEnabled()", [button] { return button->IsEnabled(); }))
            << button->GetLabel().utf8_string();
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    void ChooseGroup(int index)
    {
        wxComboBox* list = Inside(m_editor).GroupList();
        ASSERT_TRUE(WaitFor("list->IsEnabled()", [list] { return list->IsEnabled(); }));
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->ProcessWindowEvent(event);
    }

    void CallUp(const wxString& name) { Enter(Inside(m_editor).NameField(), name); }

    /// The enabled states as the user sees them.
    EditorEnabling Shown() const
    {
        EditorEnabling e;
        e.nameField = Inside(m_editor).NameField()->IsEnabled();
        e.newNameField = Inside(m_editor).NewNameField()->IsEnabled();
        e.undoButton = Inside(m_editor).UndoButton()->IsEnabled();
        e.deleteButton = Inside(m_editor).DeleteButton()->IsEnabled();
        e.renameButton = Inside(m_editor).RenameButton()->IsEnabled();
        e.addButton = Inside(m_editor).AddButton()->IsEnabled();
        e.valuesAndGroup = Inside(m_editor).CarbohydrateField()->IsEnabled();
        // The value fields and the group list always go together.
        EXPECT_EQ(Inside(m_editor).ProteinField()->IsEnabled(), e.valuesAndGroup);
        EXPECT_EQ(Inside(m_editor).FatField()->IsEnabled(), e.valuesAndGroup);
        EXPECT_EQ(Inside(m_editor).GroupList()->IsEnabled(), e.valuesAndGroup);
        return e;
    }

    /// The fields as the user reads them.
    std::vector<wxString> Fields() const
    {
        return {Inside(m_editor).NameField()->GetValue(), Inside(m_editor).CarbohydrateField()->GetValue(),
                Inside(m_editor).ProteinField()->GetValue(), Inside(m_editor).FatField()->GetValue()};
    }

    FicheEdition* m_editor = nullptr;
};

TEST_F(FoodEditorTest, OpensOnTheFirstFoodWithTheMainWindowDisabled)
{
    Open(kFoods);
    EXPECT_TRUE(m_editor->IsShown());
    EXPECT_FALSE(m_frame->IsEnabled());
    EXPECT_EQ(m_editor->GetRect(), wxRect(250, 512, 621, 155));
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    EXPECT_EQ(Inside(m_editor).EditedFood(), kFoods[0]);
    EXPECT_EQ(Fields(), (std::vector<wxString>{"Abricot", "10.0", " 1.0", " 0.0"}));
    EXPECT_EQ(Inside(m_editor).GroupList()->GetCount(), 8u);
    EXPECT_EQ(Inside(m_editor).GroupList()->GetString(4), L"crudit\u00E9s");
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), 4);
    EXPECT_EQ(Inside(m_editor).CountLabel()->GetLabelText(), "defaut.sapd contient    3\tAliments");

    // Placed in thousandths of the editor's client area: the name field at (20, 210)
    // and the "Annule" button at (720, 570) with sizes (240, 150) and (120, 150).
    const wxSize client = m_editor->GetClientSize();
    EXPECT_EQ(Inside(m_editor).NameField()->GetPosition(),
              wxPoint(client.x * 20 / 1000, client.y * 210 / 1000));
    EXPECT_EQ(Inside(m_editor).UndoButton()->GetPosition(),
              wxPoint(client.x * 720 / 1000, client.y * 570 / 1000));
    EXPECT_EQ(Inside(m_editor).CountLabel()->GetPosition(),
              wxPoint(client.x * 20 / 1000, client.y * 750 / 1000));
}

TEST_F(FoodEditorTest, EachModeEnablesItsControls)
{
    struct Case
    {
        const char* name;
        std::function<void(FoodEditorTest&)> act;
        EditorMode mode;
        EditorEnabling expected; // name, new name, undo, delete, rename, add, values
    };
    const Case cases[] = {
        {"browse", [](FoodEditorTest&) {}, EditorMode::Browse,
         {true, false, false, true, true, false, true}},
        {"edited", [](FoodEditorTest& t) { t.Enter(Inside(t.m_editor).FatField(), "5"); },
         EditorMode::Edited, {true, false, true, false, false, false, true}},
        {"new food", [](FoodEditorTest& t) { t.CallUp("Poire"); }, EditorMode::NewFood,
         {true, false, true, false, false, true, false}},
        {"called up by name", [](FoodEditorTest& t) { t.CallUp("Pomme"); },
         EditorMode::Browse, {true, false, false, true, true, false, true}},
        // Last: the name field is disabled while renaming.
        {"renaming", [](FoodEditorTest& t) { t.Click(Inside(t.m_editor).RenameButton()); },
         EditorMode::Renaming, {false, true, false, false, false, false, true}},
    };
    Open(kFoods);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CallUp("Abricot");
        c.act(*this);
        EXPECT_EQ(Inside(m_editor).Mode(), c.mode);
        EXPECT_EQ(Shown(), c.expected);
    }
}

TEST_F(FoodEditorTest, TypedNamesAreNormalisedBeforeTheLookUp)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        EditorMode mode;
        const wchar_t* current;
    };
    const Case cases[] = {
        {"capitals", L"POMME", EditorMode::Browse, L"Pomme"},
        {"trailing blanks cut", L"pomme  ", EditorMode::Browse, L"Pomme"},
        // Leading blanks stay, and the blank is the character put in capitals.
        {"leading blanks kept", L"  POMME  ", EditorMode::Browse, L"  pomme"},
        {"not in the catalogue", L"poire", EditorMode::NewFood, L"Poire"},
        // The first food: a leading blank sorts before every letter.
        {"inconnu ends on the first food", L"inconnu", EditorMode::Browse, L"  pomme"},
        {"INCONNU too", L"INCONNU  ", EditorMode::Browse, L"  pomme"},
    };
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry(L"  pomme", 1, 2, 3, 100, 0));
    Open(foods);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CallUp("Zero");
        CallUp(c.typed);
        EXPECT_EQ(Inside(m_editor).Mode(), c.mode);
        EXPECT_EQ(Inside(m_editor).EditedFood().GetName(), wxString(c.current));
        EXPECT_EQ(Inside(m_editor).NameField()->GetValue(), wxString(c.current));
    }
    EXPECT_EQ(Entries(Catalogue()).size(), 4u) << "calling up changes no food";

    // A new name keeps the previous food's values until it is added.
    CallUp("Pomme");
    CallUp("Poire");
    EXPECT_EQ(Inside(m_editor).EditedFood(), FoodEntry("Poire", kFoods[1].GetValues()));
    EXPECT_FALSE(Catalogue().Contains("Poire"));

    // An empty name changes nothing else and repaints nothing.
    CallUp("Pomme");
    CallUp("   ");
    EXPECT_EQ(Inside(m_editor).EditedFood(), kFoods[1]);
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
}

// A name equal to one food of the catalogue but for case, accents and punctuation calls
// that food up rather than starting a new one beside it; the name as normalised, when
// the catalogue has it, still comes first.
TEST_F(FoodEditorTest, ANameCallsUpTheFoodItEqualsButForCaseAndAccents)
{
    struct Case
    {
        const wchar_t* typed;
        EditorMode mode;
        const wchar_t* current;
    };
    const Case cases[] = {
        {L"epinards", EditorMode::Browse, L"\u00C9pinards"},
        {L"Milk, whole, cow", EditorMode::Browse, L"Milk, whole, Cow"},
        {L"milk whole cow", EditorMode::Browse, L"Milk, whole, Cow"},
        {L"b\u0153uf", EditorMode::Browse, L"Boeuf"},
        {L"POMME", EditorMode::Browse, L"Pomme"}, // though "pomme" is equal too
        {L"p\u00D4mme", EditorMode::NewFood, L"P\u00F4mme"}, // two foods equal: a new one
        {L"epinard", EditorMode::NewFood, L"Epinard"},
    };
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry(L"\u00C9pinards", 1, 3, 0, 100, 5));
    foods.push_back(FoodEntry("Milk, whole, Cow", 5, 3, 3, 100, 1));
    foods.push_back(FoodEntry("Boeuf", 0, 26, 15, 100, 0));
    foods.push_back(FoodEntry("pomme", 1, 1, 1, 100, 4));
    Open(foods);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.typed).utf8_string());
        CallUp("Zero");
        CallUp(c.typed);
        EXPECT_EQ(Inside(m_editor).Mode(), c.mode);
        EXPECT_EQ(Inside(m_editor).EditedFood().GetName(), wxString(c.current));
    }
    EXPECT_EQ(Entries(Catalogue()).size(), foods.size()) << "calling up adds no food";
}

#if wxUSE_UIACTIONSIMULATOR
// The list under the name field calls up the very name chosen, not its normalised form.
TEST_F(FoodEditorTest, TheListUnderTheNameFieldCallsUpTheNameChosen)
{
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry("pomme", 1, 1, 1, 100, 4));
    Open(foods);
    m_editor->Raise(); // the keyboard for good (see the chooser's test)
    NameCompletion* list = Inside(m_editor).NameFieldCompletion();
    ASSERT_NE(list, nullptr);
    wxTextCtrl* field = Inside(m_editor).NameField();
    field->SetFocus();
    field->SelectAll();
    ASSERT_TRUE(WaitFor("field->HasFocus()", [field] { return field->HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Text("pomm");
    ASSERT_TRUE(WaitFor("list->IsShown()", [list] { return list->IsShown(); }));
    EXPECT_EQ(list->Rows(), (std::vector<wxString>{L"Pomme", L"pomme"}));
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor("Inside(m_editor).EditedFood().GetName() == \"pomme\"",
                        [this] { return Inside(m_editor).EditedFood().GetName() == "pomme"; }));
    EXPECT_EQ(Inside(m_editor).EditedFood(), foods.back());
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    EXPECT_EQ(field->GetValue(), "pomme");
}
#endif

// What is not kept as typed is told, with the value kept as the field shows it.
TEST_F(FoodEditorTest, ValuesAreCutAt99_99AndBadTextRestoresTheValue)
{
    struct Case
    {
        const char* name;
        const char* food;
        int field; // 0 carbohydrate, 1 protein, 2 fat
        const char* typed;
        EditorMode mode;
        FoodEntry stored;
        const char* shown;
        const wchar_t* told; // nullptr: kept as typed, nothing told
    };
    const Case cases[] = {
        {"fat 50 on 30 / 30 / 0", "Pomme", 2, "50", EditorMode::Edited,
         FoodEntry("Pomme", 30, 30, 39.99f, 100, 4), "40.0",
         L"Lipides : 40.0 g, pour que l'aliment ne d\u00E9passe pas 100 g."},
        {"carbohydrate 100 on zeros", "Zero", 0, "100", EditorMode::Edited,
         FoodEntry("Zero", 99.99f, 0, 0, 100, 5), "100.0",
         L"Glucides : 100.0 g, pour que l'aliment ne d\u00E9passe pas 100 g."},
        {"below the cap", "Pomme", 1, "12", EditorMode::Edited,
         FoodEntry("Pomme", 30, 12, 0, 100, 4), "12.0", nullptr},
        {"decimal comma", "Pomme", 1, "12,5", EditorMode::Edited,
         FoodEntry("Pomme", 30, 12.5f, 0, 100, 4), "12.5", nullptr},
        {"not a number", "Pomme", 0, "trente", EditorMode::Browse, kFoods[1], "30.0",
         L"\u00AB trente \u00BB n'est pas un nombre : Glucides reste \u00E0 30.0 g."},
        {"empty", "Pomme", 2, "", EditorMode::Browse, kFoods[1], " 0.0",
         L"Il faut une valeur : Lipides reste \u00E0 0.0 g."},
        // No food holds less than nothing.
        {"negative", "Pomme", 2, "-5", EditorMode::Browse, kFoods[1], " 0.0",
         L"Une valeur ne peut pas \u00EAtre n\u00E9gative : Lipides reste \u00E0 0.0 g."},
        // The other two already at the cap: the nutrient gets 0, not -0.01.
        {"carbohydrate 10 on 0 / 0 / 100", "Huile", 0, "10", EditorMode::Edited,
         FoodEntry("Huile", 0, 0, 100, 100, 3), " 0.0",
         L"Glucides : 0.0 g, pour que l'aliment ne d\u00E9passe pas 100 g."},
    };
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry("Huile", 0, 0, 100, 100, 3));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(foods);
        CallUp(c.food);
        wxTextCtrl* fields[] = {Inside(m_editor).CarbohydrateField(), Inside(m_editor).ProteinField(),
                                Inside(m_editor).FatField()};
        if (c.told)
        {
            wxTEST_DIALOG(Enter(fields[c.field], c.typed), ExpectMessage(c.told));
        }
        else
        {
            wxTEST_DIALOG(Enter(fields[c.field], c.typed), NoMessage());
        }
        EXPECT_EQ(Inside(m_editor).Mode(), c.mode);
        EXPECT_EQ(Inside(m_editor).EditedFood(), c.stored);
        EXPECT_EQ(FoodEntry(c.food, *Catalogue().Find(c.food)), c.stored);
        EXPECT_EQ(fields[c.field]->GetValue(), c.shown);
        DestroyFrame();
    }
}

// The same in the other languages, whatever LANG says: the food, 18.4 g of
// protein and 58.5 g of fat, takes 150 g of carbohydrate as 23.1.
TEST_F(FoodEditorTest, WhatIsNotKeptIsToldInTheMenusLanguage)
{
    const FoodEntry food("Agathi", 10, 18.4f, 58.5f, 100, 0);
    struct Case
    {
        Language language;
        const char* typed;
        const wchar_t* told;
    };
    const Case cases[] = {
        {kEnglish, "150", L"Carbohydrate: 23.1 g, so that the food does not go over 100 g."},
        {kSpanish, "150", L"Gl\u00FAcido: 23.1 g, para que el alimento no pase de 100 g."},
        {kEnglish, "lots", L"\"lots\" is not a number: Carbohydrate stays at 10.0 g."},
        {kSpanish, "-1", L"Un valor no puede ser negativo: Gl\u00FAcido se queda en 10.0 g."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Open({food}, "fr_FR.UTF-8");
        Command(c.language == kEnglish ? MainIds().english : MainIds().spanish);
        wxTEST_DIALOG(Enter(Inside(m_editor).CarbohydrateField(), c.typed), ExpectMessage(c.told));
        DestroyFrame();
    }
}

// Enter in a field that still shows what the editor wrote keeps the stored value,
// which the field shows rounded to a tenth.
TEST_F(FoodEditorTest, EnterOnAnUnchangedFieldKeepsTheStoredValue)
{
    const FoodEntry kiwi("Kiwi", 1.36f, 0.04f, 10.27f, 100, 4);
    Open({kiwi});
    wxTextCtrl* fields[] = {Inside(m_editor).CarbohydrateField(), Inside(m_editor).ProteinField(),
                            Inside(m_editor).FatField()};
    EXPECT_EQ(Fields(), (std::vector<wxString>{"Kiwi", " 1.4", " 0.0", "10.3"}));
    for (wxTextCtrl* field : fields)
    {
        const wxString shown = field->GetValue();
        SCOPED_TRACE(shown.utf8_string());
        Enter(field, shown);
        Enter(field, wxString(shown).Trim(false)); // the same text, blanks aside
        EXPECT_EQ(FoodEntry("Kiwi", *Catalogue().Find("Kiwi")), kiwi);
        EXPECT_EQ(Inside(m_editor).EditedFood(), kiwi);
        EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
        EXPECT_FALSE(Inside(m_editor).UndoButton()->IsEnabled());
        EXPECT_FALSE(CatalogueHasUnsavedChanges());
    }
}

// Whatever the editor changes in the catalogue is a change no file holds yet; what
// changes nothing is none.
TEST_F(FoodEditorTest, EveryChangeOfTheCatalogueIsUnsaved)
{
    struct Case
    {
        const char* name;
        std::function<void(FoodEditorTest&)> act;
        bool changes;
    };
    const Case cases[] = {
        {"calling a food up", [](FoodEditorTest& t) { t.CallUp("Pomme"); }, false},
        {"same group", [](FoodEditorTest& t) { t.ChooseGroup(4); }, false},
        {"other group", [](FoodEditorTest& t) { t.ChooseGroup(2); }, true},
        {"a value", [](FoodEditorTest& t) { t.Enter(Inside(t.m_editor).FatField(), "3"); }, true},
        {"a text that is no number",
         [](FoodEditorTest& t) {
             wxTEST_DIALOG(t.Enter(Inside(t.m_editor).FatField(), "x"),
                           wxExpectModal<wxMessageDialog>(wxID_OK).Describe("not a number"));
         },
         false},
        {"adding",
         [](FoodEditorTest& t) {
             t.CallUp("Poire");
             t.Click(Inside(t.m_editor).AddButton());
         },
         true},
        {"renaming",
         [](FoodEditorTest& t) {
             t.Click(Inside(t.m_editor).RenameButton());
             t.Enter(Inside(t.m_editor).NewNameField(), "Prune");
         },
         true},
        {"deleting", [](FoodEditorTest& t) { t.Click(Inside(t.m_editor).DeleteButton()); }, true},
        {"undoing a change",
         [](FoodEditorTest& t) {
             t.ChooseGroup(2);
             CatalogueHasUnsavedChanges() = false; // as after a save
             t.Click(Inside(t.m_editor).UndoButton());
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(kFoods);
        CallUp("Pomme");
        ASSERT_FALSE(CatalogueHasUnsavedChanges());
        c.act(*this);
        EXPECT_EQ(CatalogueHasUnsavedChanges(), c.changes);
        CatalogueHasUnsavedChanges() = false;
        DestroyFrame();
    }
}

TEST_F(FoodEditorTest, GroupChangeEvenForACodeOutsideTheList)
{
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry("Odd", 1, 1, 1, 100, 12));
    Open(foods);
    CallUp("Pomme");
    ChooseGroup(2);
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Edited);
    EXPECT_EQ(Catalogue().Find("Pomme")->group, 2);
    EXPECT_EQ(Inside(m_editor).EditedFood().GetGroup(), 2);
    EXPECT_EQ(Inside(m_editor).LastUndo(), EditorUndo::UndoChange);

    // A code a food file may hold but no group has: nothing is selected.
    CallUp("Odd");
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), wxNOT_FOUND);
    ChooseGroup(6);
    EXPECT_EQ(Catalogue().Find("Odd")->group, 6);
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), 6);
    Click(Inside(m_editor).UndoButton());
    EXPECT_EQ(Catalogue().Find("Odd")->group, 12);
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), wxNOT_FOUND);
}

TEST_F(FoodEditorTest, AddThenUndo)
{
    std::vector<FoodEntry> foods = kFoods;
    foods.push_back(FoodEntry("Demi", 5, 6, 7, 50, 3)); // held at 50 g
    Open(foods);
    CallUp("Demi");
    CallUp("poire");
    Click(Inside(m_editor).AddButton());
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    const FoodEntry added("Poire", 5, 6, 7, 100, 3);
    EXPECT_EQ(Inside(m_editor).EditedFood(), added);
    EXPECT_EQ(FoodEntry("Poire", *Catalogue().Find("Poire")), added);
    EXPECT_EQ(Inside(m_editor).CountLabel()->GetLabelText(), "defaut.sapd contient    5\tAliments");
    EXPECT_TRUE(Inside(m_editor).UndoButton()->IsEnabled());

    Click(Inside(m_editor).UndoButton());
    EXPECT_FALSE(Catalogue().Contains("Poire"));
    EXPECT_EQ(Inside(m_editor).EditedFood(), kFoods[0]);
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    EXPECT_FALSE(Inside(m_editor).UndoButton()->IsEnabled());
    EXPECT_EQ(Entries(Catalogue()).size(), 4u);
}

TEST_F(FoodEditorTest, RenameThenUndo)
{
    Open(kFoods);
    CallUp("Pomme");
    Enter(Inside(m_editor).FatField(), "5");
    CallUp("Pomme"); // "Renomme" is enabled only while browsing
    const FoodEntry before = Inside(m_editor).EditedFood();
    Click(Inside(m_editor).RenameButton());
    EXPECT_EQ(Inside(m_editor).NewNameField()->GetValue(), "Pomme");
    Enter(Inside(m_editor).NewNameField(), "NECTARINE ");
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Edited);
    EXPECT_FALSE(Catalogue().Contains("Pomme"));
    EXPECT_EQ(FoodEntry("Nectarine", *Catalogue().Find("Nectarine")),
              FoodEntry("Nectarine", before.GetValues()));
    EXPECT_EQ(Inside(m_editor).NameField()->GetValue(), "Nectarine");

    Click(Inside(m_editor).UndoButton());
    EXPECT_FALSE(Catalogue().Contains("Nectarine"));
    EXPECT_EQ(FoodEntry("Pomme", *Catalogue().Find("Pomme")), before);
    EXPECT_EQ(Inside(m_editor).EditedFood(), before);
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
}

TEST_F(FoodEditorTest, DeleteThenUndoPutsTheFoodBack)
{
    Open(kFoods);
    CallUp("Pomme");
    ChooseGroup(1);
    CallUp("Pomme");
    const FoodEntry pomme = Inside(m_editor).EditedFood();
    Click(Inside(m_editor).DeleteButton());
    EXPECT_FALSE(Catalogue().Contains("Pomme"));
    // The paint after the delete calls up the first food.
    EXPECT_EQ(Inside(m_editor).EditedFood(), kFoods[0]);
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    EXPECT_EQ(Inside(m_editor).CountLabel()->GetLabelText(), "defaut.sapd contient    2\tAliments");
    EXPECT_TRUE(Inside(m_editor).UndoButton()->IsEnabled());

    Click(Inside(m_editor).UndoButton());
    EXPECT_EQ(FoodEntry("Pomme", *Catalogue().Find("Pomme")), pomme);
    EXPECT_EQ(Inside(m_editor).EditedFood(), pomme);
    EXPECT_EQ(Fields(), (std::vector<wxString>{"Pomme", "30.0", "30.0", " 0.0"}));
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), 1);
    EXPECT_FALSE(Inside(m_editor).UndoButton()->IsEnabled());

    // Deleting a name typed but not called up deletes that food, not the current one.
    Inside(m_editor).NameField()->ChangeValue("Zero");
    Click(Inside(m_editor).DeleteButton());
    EXPECT_FALSE(Catalogue().Contains("Zero"));
    EXPECT_TRUE(Catalogue().Contains("Pomme"));
    Click(Inside(m_editor).UndoButton());
    EXPECT_EQ(FoodEntry("Zero", *Catalogue().Find("Zero")), kFoods[2]);

    // A name that is not in the catalogue deletes nothing.
    Inside(m_editor).NameField()->ChangeValue("Poire");
    Click(Inside(m_editor).DeleteButton());
    EXPECT_EQ(Entries(Catalogue()), (std::vector<FoodEntry>{kFoods[0], pomme, kFoods[2]}));
}

TEST_F(FoodEditorTest, RenameIsRefusedForAnEmptyOrTakenName)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
    };
    const Case cases[] = {
        {"empty", L""},
        {"blanks only", L"   "},
        {"taken", L"Pomme"},
        {"taken once normalised", L"POMME"},
    };
    Open(kFoods);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CallUp("Abricot");
        Click(Inside(m_editor).RenameButton());
        wxTEST_DIALOG(Enter(Inside(m_editor).NewNameField(), c.typed),
                      ExpectMessage(L"Impossible! existe d\u00E9j\u00E0!"));
        EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
        EXPECT_EQ(Entries(Catalogue()), kFoods);
        EXPECT_EQ(Inside(m_editor).EditedFood(), kFoods[0]);
    }
}

// A food file stores a name cut to 20 characters and spelt in Latin-1: a new or renamed
// name stored as another food's would make one of the two vanish at the next reading.
TEST_F(FoodEditorTest, ANameStoredAsAnotherFoodsIsRefused)
{
    const std::vector<FoodEntry> foods = {
        FoodEntry("Abricot", 10, 1, 0, 100, 4),
        FoodEntry("Amaranth seed, black", 65, 14, 7, 100, 2),
        FoodEntry("Boeuf", 0, 26, 15, 100, 0),
        FoodEntry(L"Caf\u00E9 1EUR", 0, 0, 0, 100, 6),
        FoodEntry("Pomme, pulpe et peau, crue", 12, 0.3f, 0.2f, 100, 4),
    };
    struct Case
    {
        const char* name;
        bool rename; // of Abricot; else added
        const wchar_t* typed;
        const wchar_t* other;
    };
    const Case cases[] = {
        {"added, cut alike", false, L"Pomme, pulpe et peau, cuite", L"Pomme, pulpe et peau, crue"},
        // (B\u0153uf, stored as Boeuf, would call up Boeuf: the same name but for its
        // ligature.)
        {"added, spelt alike", false, L"Caf\u00E9 1\u20AC", L"Caf\u00E9 1EUR"},
        {"renamed, longer than a name of 20", true, L"amaranth seed, black and white",
         L"Amaranth seed, black"},
        {"renamed, cut alike", true, L"POMME, PULPE ET PEAU, CUITE", L"Pomme, pulpe et peau, crue"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(foods);
        const wxString message =
            wxString(L"Impossible! Le fichier d'aliments enregistrerait ce nom comme celui de : ") +
            c.other;
        if (c.rename)
        {
            Click(Inside(m_editor).RenameButton());
            wxTEST_DIALOG(Enter(Inside(m_editor).NewNameField(), c.typed), ExpectMessage(message));
            EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
        }
        else
        {
            CallUp(c.typed);
            wxTEST_DIALOG(Click(Inside(m_editor).AddButton()), ExpectMessage(message));
        }
        EXPECT_EQ(Entries(Catalogue()), foods);
        EXPECT_FALSE(CatalogueHasUnsavedChanges());
        DestroyFrame();
    }

    // The food being renamed does not count against its own new name.
    Open(foods);
    CallUp("Pomme, pulpe et peau, crue");
    Click(Inside(m_editor).RenameButton());
    wxTEST_DIALOG(Enter(Inside(m_editor).NewNameField(), L"Pomme, pulpe et peau, crue (bio)"),
                  ExpectMessage(kNameWarningFrench));
    EXPECT_TRUE(Catalogue().Contains(L"Pomme, pulpe et peau, crue (bio)"));
}

TEST_F(FoodEditorTest, RenameToPommeIsAcceptedBesideASmallLetterPomme)
{
    Open({FoodEntry("Abricot", 10, 1, 0, 100, 4), FoodEntry("pomme", 1, 1, 1, 100, 4)});
    Click(Inside(m_editor).RenameButton());
    Enter(Inside(m_editor).NewNameField(), "POMME");
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Edited);
    EXPECT_EQ(Entries(Catalogue()),
              (std::vector<FoodEntry>{FoodEntry("Pomme", 10, 1, 0, 100, 4),
                                      FoodEntry("pomme", 1, 1, 1, 100, 4)}));
}

TEST_F(FoodEditorTest, AnEmptyCatalogueLeavesTheEditorUsable)
{
    Open({});
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::Browse);
    EXPECT_EQ(Inside(m_editor).EditedFood(), FoodEntry());
    EXPECT_EQ(Shown(), (EditorEnabling{true, false, false, false, false, false, false}));
    EXPECT_EQ(Inside(m_editor).CountLabel()->GetLabelText(), "defaut.sapd contient    0\tAliments");

    CallUp("poire");
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::NewFood);
    EXPECT_EQ(Shown(), (EditorEnabling{true, false, true, false, false, true, false}));
    Click(Inside(m_editor).AddButton());
    const FoodEntry poire("Poire", 0, 0, 0, 100, 7); // the default entry's values
    EXPECT_EQ(Entries(Catalogue()), std::vector<FoodEntry>{poire});
    EXPECT_EQ(Shown(), (EditorEnabling{true, false, true, true, true, false, true}));

    // Deleting the last food again, then taking it back.
    Click(Inside(m_editor).DeleteButton());
    EXPECT_TRUE(Catalogue().Empty());
    EXPECT_EQ(Shown(), (EditorEnabling{true, false, true, false, false, false, false}));
    ProcessPendingEvents(); // any number of paints keeps the deleted food for "Annule"
    m_editor->Refresh();
    m_editor->Update();
    Click(Inside(m_editor).UndoButton());
    EXPECT_EQ(Entries(Catalogue()), std::vector<FoodEntry>{poire});
    EXPECT_EQ(Inside(m_editor).EditedFood(), poire);

    // Undoing a typed new name on an empty catalogue makes no food of the default entry.
    Click(Inside(m_editor).DeleteButton());
    CallUp("Prune");
    Click(Inside(m_editor).UndoButton());
    EXPECT_TRUE(Catalogue().Empty());
    EXPECT_EQ(Inside(m_editor).EditedFood(), FoodEntry());

    // Closing leaves an empty chooser behind, with the main window's message.
    wxTEST_DIALOG(
        {
            m_editor->Close();
            // The main window refills its chooser at its next paint.
            EXPECT_TRUE(WaitFor("!m_editor->catalogueChanged",
                                [this] { return !m_editor->catalogueChanged; }));
        },
        ExpectMessage("Liste vide"));
    EXPECT_TRUE(m_frame->IsEnabled());
    EXPECT_EQ(ChooserRowCount(Inside(m_frame).FoodChooser()), 0u);
}

// Without a food to call up (or with a first food named "Inconnu") every paint
// resets; it must not make the editor paint itself again and again.
TEST_F(FoodEditorTest, TheEditorRestsWhenEveryPaintResets)
{
    struct Case
    {
        const char* name;
        std::vector<FoodEntry> foods;
    };
    const Case cases[] = {
        {"empty catalogue", {}},
        {"first food named Inconnu", {FoodEntry("Inconnu", 1, 2, 3, 100, 0), kFoods[1]}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.foods);
        EXPECT_EQ(Inside(m_editor).EditedFood(), c.foods.empty() ? FoodEntry() : c.foods[0]);
        ASSERT_TRUE(WaitUntilQuiet(m_editor)); // paints still due from the opening
        // Repainting itself, the editor paints about 40 times a second: watched for half
        // a second, an idle editor paints next to never.
        EXPECT_LE(PaintsWhileWatching(m_editor, 500), 4);
        DestroyFrame();
    }
}

TEST_F(FoodEditorTest, NamesAFoodFileCannotKeepAreAcceptedWithOneWarningEach)
{
    Open(kFoods);
    const wxString longName = "Abcdefghijklmnopqrstuvw"; // 23 characters
    CallUp(longName);
    wxTEST_DIALOG(Click(Inside(m_editor).AddButton()), ExpectMessage(kNameWarningFrench));
    EXPECT_TRUE(Catalogue().Contains(longName));
    Click(Inside(m_editor).UndoButton());
    CallUp(longName);
    wxTEST_DIALOG(Click(Inside(m_editor).AddButton()), NoMessage()); // told already
    EXPECT_TRUE(Catalogue().Contains(longName));

    const wxString ligature = L"\u0152ufs";
    CallUp("Pomme");
    Click(Inside(m_editor).RenameButton());
    wxTEST_DIALOG(Enter(Inside(m_editor).NewNameField(), ligature), ExpectMessage(kNameWarningFrench));
    EXPECT_TRUE(Catalogue().Contains(ligature));

    // A name a food file keeps, accents included, brings no box.
    CallUp(L"cr\u00E8me fra\u00EEche");
    wxTEST_DIALOG(Click(Inside(m_editor).AddButton()), NoMessage());
    EXPECT_TRUE(Catalogue().Contains(L"Cr\u00E8me fra\u00EEche"));
}

TEST_F(FoodEditorTest, TheWarningSpeaksTheCurrentLanguage)
{
    struct Case
    {
        const char* lang;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", kNameWarningFrench},
        {"en_GB.UTF-8",
         L"This name will not be saved as it is in the foods' file: it will be cut to 20 "
         L"characters or its special characters will be replaced"},
        {"es_ES.UTF-8",
         L"Este nombre no se almacenar\u00E1 tal cual en el archivo de alimentos: ser\u00E1 "
         L"cortado a 20 caracteres o sus caracteres especiales ser\u00E1n reemplazados"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        Open(kFoods, c.lang);
        CallUp(L"Prix en \u20AC");
        wxTEST_DIALOG(Click(Inside(m_editor).AddButton()), ExpectMessage(c.text));
        DestroyFrame();
    }
}

TEST_F(FoodEditorTest, LabelsAndGroupsInThreeLanguages)
{
    struct Case
    {
        const char* lang;
        const wchar_t* count;
        std::vector<wxString> headers;
        const wchar_t* group4;
        const wchar_t* title;
        std::vector<wxString> buttons; // Ajoute, Supprime, Renomme, Annule
        const wchar_t* percentOf;
        const wchar_t* energy;
    };
    // Abricot, called up first: 10 g of carbohydrate and 1 of protein in 100 g,
    // 11 x 16.72 + 0.01 = 183.93 kJ, 167.2 of them from carbohydrate.
    const Case cases[] = {
        {"fr_FR.UTF-8", L"defaut.sapd contient    3\tAliments", {"Glu", "Pro", "Lip"},
         L"crudit\u00E9s", L"Editeur d'aliments", {"Ajoute", "Supprime", "Renomme", "Annule"},
         L"Pourcent de \u00E9nergie", L"Valeur \u00E9nerg\u00E9tique 183.9 kJ"},
        {"en_GB.UTF-8", L"defaut.sapd  of     3\tFoods", {"Car", "Pro", "Fat"}, L"fruits",
         L"Foods manager", {"Add", "Delete", "Rename", "Cancel"}, L"Percent of energy",
         L"Energy value 183.9 kJ"},
        {"es_ES.UTF-8", L"defaut.sapd contiene    3\tAlimentos",
         {L"Gl\u00FA", "Pro", L"L\u00EDp"}, L"Fruta", L"Modificaciones de los alimentos",
         {L"A\u00F1ade", "Suprime", "Nuevo nombre", "Cancela"}, L"Porcentaje de energ\u00EDa",
         L"Valor energ\u00E9tico 183.9 kJ"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        Open(kFoods, c.lang);
        EXPECT_EQ(Inside(m_editor).CountLabel()->GetLabelText(), wxString(c.count));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Inside(m_editor).ColumnHeader(i)->GetLabelText(), c.headers[i]);
        EXPECT_EQ(Inside(m_editor).GroupList()->GetString(4), wxString(c.group4));
        EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), 4);
        EXPECT_EQ(m_editor->GetTitle(), wxString(c.title));
        const std::vector<wxString> buttons = {
            Inside(m_editor).AddButton()->GetLabel(), Inside(m_editor).DeleteButton()->GetLabel(),
            Inside(m_editor).RenameButton()->GetLabel(), Inside(m_editor).UndoButton()->GetLabel()};
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(Inside(m_editor).PercentOfLabel()->GetLabelText(), wxString(c.percentOf));
        EXPECT_EQ(Inside(m_editor).PercentLabel(0)->GetLabelText(), "90.9 %");
        EXPECT_EQ(Inside(m_editor).EnergyLabel()->GetLabelText(), wxString(c.energy));
        DestroyFrame();
    }
}

TEST_F(FoodEditorTest, ALanguageChangeRefillsTheGroupListAtTheNextOpening)
{
    Open(kFoods);
    m_editor->Close();
    Command(MainIds().english);
    Paint();
    Command(MainIds().foodEditor);
    EXPECT_TRUE(WaitFor("!m_editor->refreshRequested",
                        [this] { return !m_editor->refreshRequested; }));
    EXPECT_EQ(Inside(m_editor).GroupList()->GetString(0), "Meat & Meat alternative");
    EXPECT_EQ(Inside(m_editor).GroupList()->GetSelection(), 4);
    EXPECT_EQ(Inside(m_editor).ColumnHeader(0)->GetLabelText(), "Car");
    EXPECT_EQ(Inside(m_editor).RenameButton()->GetLabel(), "Rename");
    EXPECT_EQ(Inside(m_editor).PercentOfLabel()->GetLabelText(), "Percent of energy");
    EXPECT_EQ(Inside(m_editor).EnergyLabel()->GetLabelText(), "Energy value 183.9 kJ");
}

// The labels under the value fields show the food called up: its three shares on the
// current basis, each under its own field, and its energy per 100 g in the current
// unit; they follow each change and are blank while no catalogue food is current.
TEST_F(FoodEditorTest, ValueLabelsShowTheFoodCalledUp)
{
    auto shares = [this] {
        return std::vector<wxString>{Inside(m_editor).PercentLabel(0)->GetLabelText(),
                                     Inside(m_editor).PercentLabel(1)->GetLabelText(),
                                     Inside(m_editor).PercentLabel(2)->GetLabelText()};
    };
    auto energy = [this] { return Inside(m_editor).EnergyLabel()->GetLabelText(); };
    Open(kFoods);
    // Each share under its own field.
    for (int i = 0; i < 3; ++i)
    {
        const wxRect field = (i == 0   ? Inside(m_editor).CarbohydrateField()
                              : i == 1 ? Inside(m_editor).ProteinField()
                                       : Inside(m_editor).FatField())
                                 ->GetRect();
        const wxRect label = Inside(m_editor).PercentLabel(i)->GetRect();
        EXPECT_GT(label.y, field.y);
        EXPECT_EQ(label.x + label.width / 2, field.x + field.width / 2);
    }

    // Pomme: 30 g of carbohydrate and 30 of protein: 60 x 16.72 + 0.01 kJ.
    CallUp("Pomme");
    EXPECT_EQ(shares(), (std::vector<wxString>{"50.0 %", "50.0 %", "0.0 %"}));
    EXPECT_EQ(energy(), wxString(L"Valeur \u00E9nerg\u00E9tique 1003.2 kJ"));
    // 10 g of fat more: 1379.4 kJ, 376.2 of them from fat.
    Enter(Inside(m_editor).FatField(), "10");
    EXPECT_EQ(shares(), (std::vector<wxString>{"36.4 %", "36.4 %", "27.3 %"}));
    EXPECT_EQ(energy(), wxString(L"Valeur \u00E9nerg\u00E9tique 1379.4 kJ"));

    // A name not in the catalogue: no food called up.
    CallUp("Poire");
    EXPECT_EQ(Inside(m_editor).Mode(), EditorMode::NewFood);
    EXPECT_EQ(shares(), (std::vector<wxString>{"", "", ""}));
    EXPECT_EQ(energy(), wxString(L"Valeur \u00E9nerg\u00E9tique"));
    EXPECT_EQ(Inside(m_editor).PercentOfLabel()->GetLabelText(), wxString(L"Pourcent de \u00E9nergie"));

    // The unit and the basis chosen in the main window, with the editor closed.
    m_editor->Close();
    Command(MainIds().unit);
    Command(MainIds().percentageBasis);
    Paint();
    Command(MainIds().foodEditor);
    ASSERT_TRUE(WaitFor("!m_editor->refreshRequested",
                        [this] { return !m_editor->refreshRequested; }));
    CallUp("Pomme");
    // 60 x 4 + 10 x 9 + 0.01 kcal; 70 g in all.
    EXPECT_EQ(shares(), (std::vector<wxString>{"42.9 %", "42.9 %", "14.3 %"}));
    EXPECT_EQ(energy(), wxString(L"Valeur \u00E9nerg\u00E9tique 330.0 kcal"));
    EXPECT_EQ(Inside(m_editor).PercentOfLabel()->GetLabelText(), "Pourcent de masse");

    // An empty catalogue: nothing to call up.
    DestroyFrame();
    Open({});
    EXPECT_EQ(shares(), (std::vector<wxString>{"", "", ""}));
    EXPECT_EQ(energy(), wxString(L"Valeur \u00E9nerg\u00E9tique"));
}

TEST_F(FoodEditorTest, ClosingEnablesTheMainWindowWhichThenRefillsItsChooser)
{
    Open(kFoods);
    CallUp("Poire");
    Click(Inside(m_editor).AddButton());
    ProcessPendingEvents();
    // The main window is disabled meanwhile and waits for the editor to close.
    EXPECT_FALSE(m_frame->IsEnabled());

    m_editor->Close(); // the close box sends the same event
    EXPECT_FALSE(m_editor->IsShown());
    EXPECT_TRUE(m_frame->IsEnabled());
    EXPECT_EQ(Inside(m_editor).LastUndo(), EditorUndo::UndoNone);
    EXPECT_TRUE(WaitFor("!m_editor->catalogueChanged",
                        [this] { return !m_editor->catalogueChanged; }));
    std::vector<wxString> items;
    for (unsigned i = 0; i < ChooserRowCount(Inside(m_frame).FoodChooser()); ++i)
        items.push_back(Inside(m_frame).FoodChooser()->GetString(i));
    EXPECT_EQ(items, (std::vector<wxString>{"Abricot", "Poire", "Pomme", "Zero"}));

    // Opened again, "Annule" has nothing to take back.
    Command(MainIds().foodEditor);
    EXPECT_TRUE(WaitFor("!m_editor->refreshRequested",
                        [this] { return !m_editor->refreshRequested; }));
    EXPECT_FALSE(Inside(m_editor).UndoButton()->IsEnabled());
    EXPECT_FALSE(m_frame->IsEnabled());
}

TEST_F(FoodEditorTest, SavingAfterEditsWritesWhatTheEditorShows)
{
    Open(kFoods);
    CallUp("Pomme");
    wxTEST_DIALOG(Enter(Inside(m_editor).FatField(), "50"),
                  ExpectMessage(L"Lipides : 40.0 g, pour que l'aliment ne d\u00E9passe pas 100 g."));
    ChooseGroup(0);
    const FoodEntry pomme = Inside(m_editor).EditedFood();
    CallUp("abricot");
    Click(Inside(m_editor).RenameButton());
    Enter(Inside(m_editor).NewNameField(), "ananas");
    const FoodEntry ananas = Inside(m_editor).EditedFood();
    m_editor->Close();
    EXPECT_TRUE(WaitFor("!m_editor->catalogueChanged",
                        [this] { return !m_editor->catalogueChanged; }));

    Command(MainIds().save);
    FoodTable saved;
    ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), saved));
    EXPECT_EQ(Entries(saved), (std::vector<FoodEntry>{ananas, pomme, kFoods[2]}));
    EXPECT_EQ(ananas, FoodEntry("Ananas", 10, 1, 0, 100, 4));
    EXPECT_EQ(pomme, FoodEntry("Pomme", 30, 30, 39.99f, 100, 0));
}

// The balance food a reading added is the program's, left out of the file, until the
// user changes it in the editor: then it is saved like any other food.
TEST_F(FoodEditorTest, TheBalanceFoodIsSavedOnceTheUserChangedIt)
{
    FoodTable mine;
    mine.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), mine));
    Start();
    ASSERT_TRUE(Catalogue().Contains("Equilibre"));
    Command(MainIds().save);
    FoodTable saved;
    ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), saved));
    EXPECT_FALSE(saved.Contains("Equilibre"));

    m_editor = m_frame->FoodEditor();
    Command(MainIds().foodEditor);
    ASSERT_TRUE(WaitFor("!m_editor->refreshRequested",
                        [this] { return !m_editor->refreshRequested; }));
    CallUp("Equilibre");
    Enter(Inside(m_editor).FatField(), "10");
    m_editor->Close();
    EXPECT_TRUE(WaitFor("!m_editor->catalogueChanged",
                        [this] { return !m_editor->catalogueChanged; }));
    Command(MainIds().save);
    saved.Clear();
    ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), saved));
    ASSERT_TRUE(saved.Contains("Equilibre"));
    EXPECT_FLOAT_EQ(saved.Find("Equilibre")->fat, 10.0f);
}

// The chooser always shows the food "+" and "-" change: after the editor changed the
// catalogue it still shows that food; once the editor took it away (deleted, renamed),
// it is no longer the current food and the composition goes back to choosing.
TEST_F(FoodEditorTest, TheChooserShowsTheFoodThatPlusChanges)
{
    Start();
    Catalogue().Clear();
    for (const FoodEntry& food : kFoods)
        Catalogue().Insert(food);
    m_frame->RefillFoodChooser();
    ChooseFood("Pomme");
    Command(MainIds().plus, wxEVT_BUTTON);
    m_editor = m_frame->FoodEditor();
    auto edit = [this](const std::function<void()>& act) {
        Command(MainIds().foodEditor);
        ASSERT_TRUE(WaitFor("!m_editor->refreshRequested",
                            [this] { return !m_editor->refreshRequested; }));
        act();
        m_editor->Close();
        EXPECT_TRUE(WaitFor("!m_editor->catalogueChanged",
                            [this] { return !m_editor->catalogueChanged; }));
    };

    edit([this] {
        CallUp("Abricot");
        ChooseGroup(2);
    });
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetValue(), "Pomme");
    EXPECT_EQ(CurrentFood().GetName(), "Pomme");
    Command(MainIds().plus, wxEVT_BUTTON);
    EXPECT_NEAR(Meal().Find("Pomme")->quantity, 10.0f, 0.01f);

    edit([this] {
        CallUp("Pomme");
        Click(Inside(m_editor).DeleteButton());
    });
    EXPECT_EQ(CurrentFood(), FoodEntry());
    EXPECT_FALSE(Inside(m_frame).PlusButton()->IsEnabled());
    EXPECT_TRUE(Inside(m_frame).FoodChooser()->IsEnabled());
    EXPECT_EQ(Inside(m_frame).FoodChooser()->GetValue(), "Abricot");
    // The meal keeps what was composed.
    EXPECT_NEAR(Meal().Find("Pomme")->quantity, 10.0f, 0.01f);
}

#if wxUSE_UIACTIONSIMULATOR
// Real key presses and a click reach the same handlers.
TEST_F(FoodEditorTest, TypingAndClickingAsAUser)
{
    Open(kFoods);
    m_editor->Raise();
    wxUIActionSimulator sim;
    auto typeInto = [&sim](wxTextCtrl* field, const char* text) {
        field->SetFocus();
        field->SelectAll();
        EXPECT_TRUE(WaitFor("field->HasFocus()", [field] { return field->HasFocus(); }));
        sim.Text(text);
        EXPECT_TRUE(WaitFor("field->GetValue() == text",
                            [field, text] { return field->GetValue() == text; }));
        sim.Char(WXK_RETURN);
    };
    typeInto(Inside(m_editor).NameField(), "pomme");
    ASSERT_TRUE(WaitFor("Inside(m_editor).EditedFood().GetName() == \"Pomme\"",
                        [this] { return Inside(m_editor).EditedFood().GetName() == "Pomme"; }));
    wxTEST_DIALOG(
        {
            typeInto(Inside(m_editor).FatField(), "50");
            EXPECT_TRUE(WaitFor("Catalogue().Find(\"Pomme\")->fat > 39.0f",
                                [] { return Catalogue().Find("Pomme")->fat > 39.0f; }));
        },
        ExpectMessage(L"Lipides : 40.0 g, pour que l'aliment ne d\u00E9passe pas 100 g."));
    EXPECT_FLOAT_EQ(Catalogue().Find("Pomme")->fat, 39.99f);

    wxButton* undo = Inside(m_editor).UndoButton();
    ASSERT_TRUE(MovePointerTo(undo->GetScreenPosition() + wxPoint(undo->GetSize().x / 2, 5)));
    sim.MouseClick();
    ASSERT_TRUE(WaitFor("Catalogue().Find(\"Pomme\")->fat == 0.0f",
                        [] { return Catalogue().Find("Pomme")->fat == 0.0f; }));
    EXPECT_EQ(Inside(m_editor).FatField()->GetValue(), " 0.0");
}
#endif
