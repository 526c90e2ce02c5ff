// SPDX-License-Identifier: GPL-3.0-or-later
// Meals kept in files from the main window: saved, opened again, added up, refused
// when they are no meal, and never lost without a question.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "files/food_file.h"
#include "files/meal_file.h"
#include "files/meal_messages.h"
#include "i18n/translation_dictionary.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/meals.h"
#include "model/nutrients.h"
#include "window_probes.h"

#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <fstream>
#include <optional>

namespace
{
FoodTable ThreeFoods()
{
    FoodTable foods;
    foods.Insert(FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100, 1));
    foods.Insert(FoodEntry("Pain", 50, 8, 2, 100, 2));
    foods.Insert(FoodEntry("Pomme", 12, 0.3f, 0.2f, 100, 4));
    return foods;
}

/// Cancels a file dialog of the meals after checking its title, its filter and, for a
/// save, the name it proposes. (The toolkit's dialog gives no path until it has been
/// shown: the tests give the path to the function the command calls with it.)
class CancelMealDialog : public wxExpectModalBase<wxFileDialog, CancelMealDialog>
{
public:
    CancelMealDialog(const wxString& titleFrench, bool save) : m_title(titleFrench), m_save(save) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), T(m_title));
        EXPECT_TRUE(dialog->GetWildcard().StartsWith(T("Repas") + " (*.csv)|*.csv|")) << dialog->GetWildcard();
        EXPECT_EQ(dialog->HasFlag(wxFD_SAVE), m_save);
        if (m_save)
        {
            EXPECT_EQ(dialog->GetFilename(), T("repas.csv"));
        }
        return wxID_CANCEL;
    }

private:
    wxString m_title;
    bool m_save;
};

CancelMealDialog CancelSaveMealDialog()
{
    return CancelMealDialog("Enregistrer le repas sous...", true);
}

/// Answers a question after checking its text and its details' beginning.
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion>
{
public:
    AnswerQuestion(const wxString& question, const wxString& detailsStart, int answer)
        : m_question(question), m_detailsStart(detailsStart), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_question);
        EXPECT_TRUE(dialog->GetExtendedMessage().StartsWith(m_detailsStart))
            << dialog->GetExtendedMessage().utf8_string();
        EXPECT_EQ(dialog->GetYesLabel(), T("Enregistrer"));
        EXPECT_EQ(dialog->GetNoLabel(), T("Ne pas enregistrer"));
        EXPECT_EQ(dialog->GetCancelLabel(), T("Annule"));
        return m_answer;
    }

private:
    wxString m_question;
    wxString m_detailsStart;
    int m_answer;
};

/// Answers the question about a meal file changed on disk.
class AnswerChangedOnDisk : public wxExpectModalBase<wxMessageDialog, AnswerChangedOnDisk>
{
public:
    explicit AnswerChangedOnDisk(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), wxString(L"Le repas a \u00E9t\u00E9 modifi\u00E9 sur le disque depuis "
                                                 L"qu'il a \u00E9t\u00E9 lu ou enregistr\u00E9."));
        EXPECT_EQ(dialog->GetYesLabel(), wxString(L"\u00C9craser"));
        EXPECT_EQ(dialog->GetNoLabel(), "Enregistrer le repas sous...");
        return m_answer;
    }

private:
    int m_answer;
};

/// Fails the test if a message box is shown; use it Optional().
class NoMessage : public wxExpectModalBase<wxMessageDialog, NoMessage>
{
protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        ADD_FAILURE() << "told: " << dialog->GetMessage().utf8_string() << " / "
                      << dialog->GetExtendedMessage().utf8_string();
        return wxID_CANCEL;
    }
};

const wchar_t* const kMealQuestion = L"Le repas a \u00E9t\u00E9 modifi\u00E9. Enregistrer les modifications ?";
const wchar_t* const kBothQuestion =
    L"Les aliments et le repas ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?";
} // namespace

class MealFilesTest : public MainFrameTest
{
protected:
    void StartWithThreeFoods(const char* lang = "fr_FR.UTF-8")
    {
        ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), ThreeFoods()));
        Start(lang);
    }

    void EnterQuantity(const wxString& text)
    {
        Inside(m_frame).QuantityField()->ChangeValue(text);
        Command(MainIds().quantityField, wxEVT_TEXT_ENTER);
    }

    /// Pomme 150 g and Pain 80 g, as a user composes them.
    void ComposeTwoFoods()
    {
        ChooseFood("Pomme");
        EnterQuantity("150");
        ChooseFood("Pain");
        EnterQuantity("80");
    }

    /// The energy field once the window has painted what the meal is now.
    wxString EnergyShown()
    {
        Paint();
        EXPECT_TRUE(WaitFor("the main window to be placed",
                            [this] { return !m_frame->relayoutRequested; }));
        return Inside(m_frame).EnergyField()->GetValue();
    }

    float Grams(const wxString& name) const
    {
        const NutrientValues* values = Meal().Find(name);
        return values ? values->quantity : -1.0f;
    }

    wxString TitleShown()
    {
        Paint();
        return m_frame->GetTitle();
    }

    /// Whether the window went (Destroy() queues it for deletion at once).
    bool Gone()
    {
        if (!wxPendingDelete.Member(m_frame))
            return false;
        EXPECT_TRUE(WaitFor("the main window to close", [] { return TheMainFrame() == nullptr; }));
        m_frame = nullptr;
        return true;
    }

    void WriteText(const wxString& path, const std::string& text)
    {
        std::ofstream(path.utf8_string(), std::ios::binary) << text;
    }
};

// Compose, save, purge, open again: the same foods, quantities and energy; the title
// names the meal file and marks it while the meal differs from it.
TEST_F(MealFilesTest, AMealSavedAndOpenedAgainIsTheSame)
{
    StartWithThreeFoods();
    EXPECT_EQ(TitleShown(), L"defaut.sapd \u2013 Sapidora");
    ComposeTwoFoods();
    const wxString energy = EnergyShown();
    const FoodTable composed = Meal();
    const wxString path = DataFile("lundi");
    // "Enregistrer le repas" without a meal file asks for a name; ".csv" is added.
    wxTEST_DIALOG(Command(MainIds().saveMeal), CancelSaveMealDialog());
    EXPECT_TRUE(m_frame->MealFileName().empty());
    const std::optional<wxString> withExtension = m_frame->MealSavePathFor(path);
    ASSERT_EQ(withExtension, path + ".csv");
    ASSERT_TRUE(m_frame->SaveMealTo(*withExtension));
    EXPECT_EQ(m_frame->MealFilePath(), path + ".csv");
    EXPECT_EQ(TitleShown(), L"lundi.csv \u2013 defaut.sapd \u2013 Sapidora");

    Command(MainIds().purge, wxEVT_BUTTON);
    EXPECT_EQ(Grams("Pomme"), -1.0f);
    EXPECT_EQ(TitleShown(), L"*lundi.csv \u2013 defaut.sapd \u2013 Sapidora");

    // Nothing listed: opening asks nothing.
    wxTEST_DIALOG(Command(MainIds().openMeal), CancelMealDialog("Ouvrir un repas...", false),
                  NoMessage().Optional());
    EXPECT_EQ(Grams("Pomme"), -1.0f);
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->OpenMealFile(path + ".csv")), NoMessage().Optional());
    EXPECT_TRUE(SameListedFoods(Meal(), composed));
    EXPECT_EQ(Grams("Pomme"), 150.0f);
    EXPECT_EQ(Grams("Pain"), 80.0f);
    EXPECT_EQ(EnergyShown(), energy);
    EXPECT_EQ(TitleShown(), L"lundi.csv \u2013 defaut.sapd \u2013 Sapidora");
    // Choosing, with no current food.
    EXPECT_TRUE(Inside(m_frame).FoodChooser()->IsEnabled());
    EXPECT_FALSE(Inside(m_frame).QuantityField()->IsEnabled());
    EXPECT_FALSE(HasCurrentFood(TheMealComposition()));

    // A change marks it; "Enregistrer le repas" writes it to its file without a dialog.
    ChooseFood("Lait");
    EnterQuantity("200");
    EXPECT_EQ(TitleShown(), L"*lundi.csv \u2013 defaut.sapd \u2013 Sapidora");
    wxTEST_DIALOG(Command(MainIds().saveMeal), NoMessage().Optional());
    EXPECT_EQ(TitleShown(), L"lundi.csv \u2013 defaut.sapd \u2013 Sapidora");
    EXPECT_EQ(ReadMealFile(path + ".csv").meal.Size(), 3u);
}

// "Ajouter un repas...": another meal file's foods join the meal, the same food's
// quantities and values added; the meal file stays and is marked.
TEST_F(MealFilesTest, AddingAMealFileAddsItsFoods)
{
    StartWithThreeFoods();
    ComposeTwoFoods();
    ASSERT_TRUE(m_frame->SaveMealTo(DataFile("midi.csv")));
    const float pommeCarbohydrate = Meal().Find("Pomme")->carbohydrate;
    WriteText(DataFile("soir.csv"), "name,group,group_name,carbohydrate,protein,fat,quantity\r\n"
                                    "Pomme,4,,6,0.15,0.1,50\r\n"
                                    "Lait,1,,9.6,6.4,3.2,200\r\n");
    wxTEST_DIALOG(Command(MainIds().addMeal), CancelMealDialog("Ajouter un repas...", false));
    EXPECT_EQ(Grams("Pomme"), 150.0f);
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->AddMealFile(DataFile("soir.csv"))), NoMessage().Optional());
    EXPECT_EQ(Grams("Pomme"), 200.0f);
    EXPECT_FLOAT_EQ(Meal().Find("Pomme")->carbohydrate, pommeCarbohydrate + 6.0f);
    EXPECT_EQ(Grams("Pain"), 80.0f);
    EXPECT_EQ(Grams("Lait"), 200.0f);
    const FoodEntry sum = GroupSum(Meal(), 7);
    EXPECT_EQ(MealTotal().GetQuantity(), sum.GetQuantity());
    EXPECT_EQ(MealTotal().GetCarbohydrate(), sum.GetCarbohydrate());
    EXPECT_EQ(EnergyShown(), wxString::Format("%4.0f", static_cast<double>(Energy(sum))));
    EXPECT_EQ(m_frame->MealFileName(), "midi.csv");
    EXPECT_EQ(TitleShown(), L"*midi.csv \u2013 defaut.sapd \u2013 Sapidora");
    EXPECT_TRUE(m_frame->MealHasUnsavedChanges());
}

// A file that is no meal is refused, in the current language, with what is wrong and
// what a meal is; the meal and its file stay as they were.
TEST_F(MealFilesTest, AFileThatIsNoMealChangesNothing)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::string bytes; // empty: the food file itself
        MealProblemKind kind;
    };
    const Case cases[] = {
        {"a food file", "defaut.sapd", "", MealProblemKind::FoodFile},
        {"another table", "courses.csv", "article,prix\r\npain,1.20\r\n", MealProblemKind::MissingColumns},
        {"a negative value", "faux.csv",
         "name,group,carbohydrate,protein,fat,quantity\r\nPomme,4,6,-1,0.1,50\r\n", MealProblemKind::Negative},
        {"a picture", "photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), MealProblemKind::NotText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartWithThreeFoods("en_GB.UTF-8");
        ComposeTwoFoods();
        ASSERT_TRUE(m_frame->SaveMealTo(DataFile("midi.csv")));
        ChooseFood("Lait");
        EnterQuantity("10"); // unsaved, so that opening asks first
        const FoodTable before = Meal();
        const wxString path = DataFile(c.file);
        if (!c.bytes.empty())
            WriteText(path, c.bytes);
        const MealFile read = ReadMealFile(path);
        ASSERT_EQ(read.outcome.problem.kind, c.kind);
        const FileFailureText told = DescribeMealProblem(path, read.outcome.problem);
        EXPECT_TRUE(told.details.Contains("name, group, carbohydrate, protein, fat, quantity"));
        for (const bool add : {false, true})
        {
            if (add)
            {
                wxTEST_DIALOG(EXPECT_FALSE(m_frame->AddMealFile(path)), ExpectMessage(told.headline, told.details));
            }
            else
            {
                // "Ouvrir un repas..." asks about the unsaved meal before its dialog.
                wxTEST_DIALOG(Command(MainIds().openMeal),
                              AnswerQuestion(T(kMealQuestion), T("Sinon, elles seront perdues."), wxID_NO),
                              CancelMealDialog("Ouvrir un repas...", false));
                wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenMealFile(path)), ExpectMessage(told.headline, told.details));
            }
            EXPECT_TRUE(SameListedFoods(Meal(), before));
            EXPECT_EQ(Grams("Lait"), 10.0f);
            EXPECT_EQ(m_frame->MealFileName(), "midi.csv");
        }
        TearDown();
    }
}

// A meal whose foods the catalogue lacks, or holds with other values, opens with them
// and says which.
TEST_F(MealFilesTest, OpeningSaysWhatTheCatalogueHoldsOtherwise)
{
    StartWithThreeFoods("es_ES.UTF-8");
    WriteText(DataFile("cena.csv"), "name,group,carbohydrate,protein,fat,quantity\r\n"
                                    "Pomme,4,18,0.45,0.3,150\r\n"
                                    "Pain,2,30,3,1,100\r\n"
                                    "Tajine,6,20,15,10,300\r\n");
    MealAgainstCatalogue expected;
    expected.missing = {"Tajine"};
    expected.different = {"Pain"};
    const FileFailureText told = DescribeMealAgainstCatalogue(expected);
    EXPECT_TRUE(told.headline.StartsWith("La comida"));
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->OpenMealFile(DataFile("cena.csv"))),
                  ExpectMessage(told.headline, told.details));
    EXPECT_EQ(Grams("Tajine"), 300.0f);
    EXPECT_EQ(MealTotal().GetQuantity(), 550.0f);
    // A meal the catalogue holds alike says nothing.
    WriteText(DataFile("ok.csv"), "name,group,carbohydrate,protein,fat,quantity\r\nPomme,4,18,0.45,0.3,150\r\n");
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->AddMealFile(DataFile("ok.csv"))), NoMessage().Optional());
}

// Quitting (the command or the close box) with an unsaved meal asks, and each answer
// does what it says; with the catalogue changed too, one question names both.
TEST_F(MealFilesTest, QuittingWithAnUnsavedMealAsks)
{
    struct Case
    {
        const char* name;
        bool foodsChanged;
        bool closeBox;
        int answer;
        bool quits;
        std::size_t savedFoods; // in midi.csv afterwards
        float savedGlu;         // Pain's carbohydrate in the food file afterwards
    };
    const Case cases[] = {
        {"meal, save", false, false, wxID_YES, true, 3, 50},
        {"meal, drop", false, false, wxID_NO, true, 2, 50},
        {"meal, cancel", false, false, wxID_CANCEL, false, 2, 50},
        {"meal, close box, save", false, true, wxID_YES, true, 3, 50},
        {"both, save", true, false, wxID_YES, true, 3, 60},
        {"both, drop", true, true, wxID_NO, true, 2, 50},
        {"both, cancel", true, false, wxID_CANCEL, false, 2, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartWithThreeFoods();
        ComposeTwoFoods();
        ASSERT_TRUE(m_frame->SaveMealTo(DataFile("midi.csv")));
        ChooseFood("Lait");
        EnterQuantity("200");
        if (c.foodsChanged)
        {
            Catalogue().Find("Pain")->carbohydrate = 60;
            CatalogueHasUnsavedChanges() = true;
        }
        const wxString question = c.foodsChanged ? kBothQuestion : kMealQuestion;
        const wxString details = c.foodsChanged
                                     ? "Sinon, elles seront perdues. Fichier d'aliments : " + DataFile("defaut.sapd") +
                                           "\nRepas : " + DataFile("midi.csv")
                                     : "Sinon, elles seront perdues.\nRepas : " + DataFile("midi.csv");
        wxTEST_DIALOG(
            {
                if (c.closeBox)
                    m_frame->Close();
                else
                    Command(MainIds().quit);
            },
            AnswerQuestion(question, details, c.answer));
        EXPECT_EQ(Gone(), c.quits);
        EXPECT_EQ(ReadMealFile(DataFile("midi.csv")).meal.Size(), c.savedFoods);
        FoodTable foods;
        ASSERT_TRUE(ReadFoodFile(DataFile("defaut.sapd"), foods));
        EXPECT_EQ(foods.Find("Pain")->carbohydrate, c.savedGlu);
        if (!c.quits)
        {
            EXPECT_TRUE(m_frame->IsShown());
            EXPECT_EQ(Grams("Lait"), 200.0f);
            EXPECT_TRUE(m_frame->MealHasUnsavedChanges());
        }
        TearDown();
    }
}

// A meal that lists nothing (a food chosen and never given grams) is never asked about;
// a meal without a file asks for a name when saved from the question.
TEST_F(MealFilesTest, WhatIsAskedAboutAMealWithoutFile)
{
    StartWithThreeFoods();
    ChooseFood("Pomme");
    EXPECT_FALSE(m_frame->MealHasUnsavedChanges());
    EnterQuantity("150");
    EXPECT_TRUE(m_frame->MealHasUnsavedChanges());
    // Saving from the question, cancelled in its dialog: the program stays.
    wxTEST_DIALOG(Command(MainIds().quit), AnswerQuestion(kMealQuestion, "Sinon, elles seront perdues.", wxID_YES),
                  CancelSaveMealDialog());
    EXPECT_FALSE(Gone());
    // Purged: nothing to lose.
    Command(MainIds().purge, wxEVT_BUTTON);
    wxTEST_DIALOG(Command(MainIds().quit), NoMessage().Optional());
    EXPECT_TRUE(Gone());
}

// A name typed without extension gets ".csv"; a file that this makes the name of is
// replaced only when the user says so.
TEST_F(MealFilesTest, TheSavePathGetsCsvAndAsksBeforeReplacing)
{
    StartWithThreeFoods();
    WriteText(DataFile("soir.csv"), "x");
    EXPECT_EQ(m_frame->MealSavePathFor(DataFile("midi")), DataFile("midi.csv"));
    EXPECT_EQ(m_frame->MealSavePathFor(DataFile("soir.csv")), DataFile("soir.csv")); // the dialog asked
    EXPECT_EQ(m_frame->MealSavePathFor(DataFile("midi.txt")), DataFile("midi.txt"));
    for (const int answer : {wxID_YES, wxID_NO})
    {
        wxTEST_DIALOG(
            {
                const std::optional<wxString> path = m_frame->MealSavePathFor(DataFile("soir"));
                EXPECT_EQ(path.has_value(), answer == wxID_YES);
            },
            wxExpectModal<wxMessageDialog>(answer).Describe("replace soir.csv?"));
    }
}

// A meal file changed on disk since it was read is not written over without a word.
TEST_F(MealFilesTest, SavingOverAMealChangedOnDiskAsksFirst)
{
    StartWithThreeFoods();
    ComposeTwoFoods();
    ASSERT_TRUE(m_frame->SaveMealTo(DataFile("midi.csv")));
    // A spreadsheet saves it meanwhile.
    WriteText(DataFile("midi.csv"), "name,group,carbohydrate,protein,fat,quantity\r\nPomme,4,18,0.45,0.3,150\r\n");
    ChooseFood("Lait");
    EnterQuantity("200");
    wxTEST_DIALOG(Command(MainIds().saveMeal), AnswerChangedOnDisk(wxID_CANCEL));
    EXPECT_EQ(ReadMealFile(DataFile("midi.csv")).meal.Size(), 1u);
    // "Enregistrer le repas sous...", then cancelled: still nothing written.
    wxTEST_DIALOG(Command(MainIds().saveMeal), AnswerChangedOnDisk(wxID_NO), CancelSaveMealDialog());
    EXPECT_EQ(ReadMealFile(DataFile("midi.csv")).meal.Size(), 1u);
    wxTEST_DIALOG(Command(MainIds().saveMeal), AnswerChangedOnDisk(wxID_YES));
    EXPECT_EQ(ReadMealFile(DataFile("midi.csv")).meal.Size(), 3u);
    // Written: the file is the meal's again, and the next save asks nothing.
    wxTEST_DIALOG(Command(MainIds().saveMeal), NoMessage().Optional());
}

// A meal that cannot be written is told in the food file's words, and the meal file
// stays what it was.
TEST_F(MealFilesTest, AFailedSaveIsToldAndKeepsTheMealFile)
{
    StartWithThreeFoods();
    ComposeTwoFoods();
    ASSERT_TRUE(m_frame->SaveMealTo(DataFile("midi.csv")));
    const wxString path = DataFile("absent/soir.csv");
    const FileFailureText told =
        DescribeMealFileFailure(FileFailure{FileFailureKind::Write, ENOENT, path}, "Enregistrer le repas sous...");
    EXPECT_EQ(told.headline, L"Le repas n'a pas pu \u00EAtre enregistr\u00E9.");
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->SaveMealTo(path)), ExpectMessage(told.headline, told.details));
    EXPECT_EQ(m_frame->MealFileName(), "midi.csv");
}
