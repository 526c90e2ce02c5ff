// SPDX-License-Identifier: GPL-3.0-or-later
// Quitting, closing the window or opening another file with changes of the catalogue
// that no file holds yet: the program asks first, and each answer does what it says.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "files/food_file.h"
#include "model/food_table.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cerrno>

namespace
{
/// Answers the question about unsaved changes after checking its texts in French.
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion>
{
public:
    explicit AnswerQuestion(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(),
                  wxString(L"Les aliments ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?"));
        EXPECT_TRUE(dialog->GetExtendedMessage().StartsWith(
            "Sinon, elles seront perdues. Fichier d'aliments : "))
            << dialog->GetExtendedMessage().utf8_string();
        EXPECT_EQ(dialog->GetYesLabel(), "Enregistrer");
        EXPECT_EQ(dialog->GetNoLabel(), "Ne pas enregistrer");
        EXPECT_EQ(dialog->GetCancelLabel(), "Annule");
        return m_answer;
    }

private:
    int m_answer;
};

/// Fails the test if a message box is shown (and answers it); use it Optional().
class NoQuestion : public wxExpectModalBase<wxMessageDialog, NoQuestion>
{
protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        ADD_FAILURE() << "asked: " << dialog->GetMessage().utf8_string();
        return wxID_CANCEL;
    }
};

/// Cancels the file dialog (its path is only known once it is really shown).
class CancelFileDialog : public wxExpectModalBase<wxFileDialog, CancelFileDialog>
{
protected:
    int OnInvoked(wxFileDialog*) const override { return wxID_CANCEL; }
};

} // namespace

class UnsavedChangesTest : public MainFrameTest
{
protected:
    /// Starts on the default catalogue and changes it as the editor does.
    void StartWithAChange()
    {
        Start();
        ASSERT_FALSE(CatalogueHasUnsavedChanges());
        Catalogue().Find("glu")->carbohydrate = 20;
        CatalogueHasUnsavedChanges() = true;
    }

    /// Whether the window went (Destroy() queues it for deletion at once).
    bool Gone()
    {
        if (!wxPendingDelete.Member(m_frame))
            return false;
        EXPECT_TRUE(WaitFor("TheMainFrame() == nullptr", [] { return TheMainFrame() == nullptr; }));
        m_frame = nullptr;
        return true;
    }

    float SavedCarbohydrateOfGlu() const
    {
        FoodTable read;
        if (ReadFoodFile(DataFile("defaut.sapd"), read) != FoodFileLayout::Current)
            return -1;
        return read.Find("glu")->carbohydrate;
    }
};

TEST_F(UnsavedChangesTest, WithoutChangesNothingIsAsked)
{
    // Reading in English adds the balance food: no change of the user's.
    Start("en_GB.UTF-8");
    ASSERT_TRUE(Catalogue().Contains("Balance"));
    EXPECT_FALSE(CatalogueHasUnsavedChanges());
    wxTEST_DIALOG(Command(MainIds().quit), NoQuestion().Optional());
    EXPECT_TRUE(Gone());
}

TEST_F(UnsavedChangesTest, QuittingAsksAndDoesWhatTheAnswerSays)
{
    struct Case
    {
        const char* name;
        bool closeBox; // else "Quitter"
        int answer;    // Escape and the question's own close box give wxID_CANCEL
        bool quits;
        float saved; // glu's carbohydrate in the file afterwards
    };
    const Case cases[] = {
        {"Quitter, save", false, wxID_YES, true, 20},
        {"Quitter, drop", false, wxID_NO, true, 10},
        {"Quitter, cancel", false, wxID_CANCEL, false, 10},
        {"close box, save", true, wxID_YES, true, 20},
        {"close box, drop", true, wxID_NO, true, 10},
        {"close box, cancel", true, wxID_CANCEL, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        StartWithAChange();
        wxTEST_DIALOG(
            {
                if (c.closeBox)
                    m_frame->Close();
                else
                    Command(MainIds().quit);
            },
            AnswerQuestion(c.answer));
        EXPECT_EQ(Gone(), c.quits);
        EXPECT_EQ(SavedCarbohydrateOfGlu(), c.saved);
        if (!c.quits)
        {
            // Cancelled: the program and its catalogue as they were.
            EXPECT_TRUE(m_frame->IsShown());
            EXPECT_EQ(Catalogue().Find("glu")->carbohydrate, 20);
            EXPECT_TRUE(CatalogueHasUnsavedChanges());
        }
        TearDown();
    }
}

// A save that fails (the folder is gone) is told and cancels the quit.
TEST_F(UnsavedChangesTest, AFailedSaveCancelsTheQuit)
{
    StartWithAChange();
    m_frame->SetCurrentFile(m_prefix->DataDir() + "/gone", "defaut.sapd");
    wxTEST_DIALOG(Command(MainIds().quit), AnswerQuestion(wxID_YES),
                  ExpectFailure(FileFailureKind::Write, ENOENT, m_prefix->DataDir() + "/gone/defaut.sapd"));
    EXPECT_FALSE(Gone());
    EXPECT_TRUE(CatalogueHasUnsavedChanges());
    EXPECT_EQ(Catalogue().Find("glu")->carbohydrate, 20);
}

TEST_F(UnsavedChangesTest, OpeningAnotherFileAsksFirst)
{
    // Cancelled: no file dialog at all, nothing changed.
    StartWithAChange();
    wxTEST_DIALOG(Command(MainIds().open), AnswerQuestion(wxID_CANCEL));
    EXPECT_TRUE(CatalogueHasUnsavedChanges());
    EXPECT_EQ(SavedCarbohydrateOfGlu(), 10);

    // Dropped: the file dialog comes, the file stays as it was.
    wxTEST_DIALOG(Command(MainIds().open), AnswerQuestion(wxID_NO), CancelFileDialog());
    EXPECT_EQ(SavedCarbohydrateOfGlu(), 10);

    // Saved: written before the file dialog comes.
    wxTEST_DIALOG(Command(MainIds().open), AnswerQuestion(wxID_YES), CancelFileDialog());
    EXPECT_EQ(SavedCarbohydrateOfGlu(), 20);
    EXPECT_FALSE(CatalogueHasUnsavedChanges());
}

// What makes the catalogue differ from its file, and what makes it the file's again.
TEST_F(UnsavedChangesTest, ReadingAndSavingMakeTheCatalogueTheFiles)
{
    Start();
    // A converted older-layout file is not yet what its file holds.
    const std::uint8_t legacy[40] = {'p', 'a', 'i', 'n', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', 0x00, 0x00, 0x48, 0x42, 0x00, 0x00,
                                     0x00, 0x41, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0xC8, 0x42, 0x02};
    wxFile(DataFile("ancien.sapd"), wxFile::write).Write(legacy, sizeof legacy);
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->OpenFoodFile(DataFile("ancien.sapd"))),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("older layout"));
    EXPECT_TRUE(CatalogueHasUnsavedChanges());
    // Saved under a new name, as "Enregistrer" asks for one.
    EXPECT_TRUE(m_frame->SaveCatalogueAs(DataFile("nouveau.sapd")));
    EXPECT_FALSE(CatalogueHasUnsavedChanges());

    CatalogueHasUnsavedChanges() = true;
    EXPECT_TRUE(m_frame->OpenFoodFile(DataFile("defaut.sapd")));
    EXPECT_FALSE(CatalogueHasUnsavedChanges());
    // A file that cannot be read changes nothing, the flag included.
    CatalogueHasUnsavedChanges() = true;
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenFoodFile(DataFile("missing.sapd"))),
                  ExpectFailure(FileFailureKind::Read, ENOENT, DataFile("missing.sapd")));
    EXPECT_TRUE(CatalogueHasUnsavedChanges());
    CatalogueHasUnsavedChanges() = false;
}
