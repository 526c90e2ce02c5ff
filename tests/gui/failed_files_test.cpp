// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program could not read or write: the user is told, the current file stays
// where it was, and nothing is written over a file that was not read.
#include "expect_message.h"
#include "main_frame_fixture.h"
#include "../core/log_capture.h"

#include "app/identifiers.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/food_table.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// Answers "Liste vide" as a user does while the window behind it repaints (the file
/// dialog that just closed uncovers it).
class EmptyListWhileRepainting : public wxExpectModalBase<wxMessageDialog, EmptyListWhileRepainting>
{
public:
    explicit EmptyListWhileRepainting(wxWindow* behind) : m_behind(behind) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Liste vide");
        m_behind->Refresh(true);
        m_behind->Update();
        return wxID_OK;
    }

private:
    wxWindow* m_behind;
};

/// Cancels the file dialog.
class CancelFileDialog : public wxExpectModalBase<wxFileDialog, CancelFileDialog>
{
protected:
    int OnInvoked(wxFileDialog*) const override { return wxID_CANCEL; }
};

std::string Bytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The start of a PNG picture: its signature and header, then data as random as the
/// compressed picture's.
std::string Picture()
{
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x02\x58\0\0\x01\x90\x08\x06\0\0\0", 29);
    std::uint32_t state = 2026;
    while (png.size() < 20000)
    {
        state = state * 1103515245u + 12345u;
        png.push_back(static_cast<char>(state >> 16));
    }
    return png;
}

void Write(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}
} // namespace

TEST_F(MainFrameTest, APictureOpenedByMistakeIsToldAndNeverWrittenOver)
{
    Start();
    const wxString picture = m_prefix->Prefix() + "/photo.png";
    Write(picture, Picture());
    const std::size_t foods = Catalogue().Size();

    wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenFoodFile(picture)),
                  ExpectMessage(L"Ce fichier n'est pas un fichier d'aliments : il n'a pas \u00E9t\u00E9 lu.",
                                picture + "\n" +
                                    L"S'il s'agit d'un tableau CSV, la commande \u00AB sapidora-foods "
                                    L"import \u00BB en fait un fichier d'aliments."));
    EXPECT_EQ(Catalogue().Size(), foods);
    EXPECT_TRUE(Catalogue().Contains("glu"));
    EXPECT_EQ(m_frame->FoodFilePath(), DataFile("defaut.sapd"));

    // "Enregistrer" writes where the catalogue came from; the picture stays whole.
    Command(MainIds().save);
    EXPECT_EQ(Bytes(picture), Picture());
}

// A default file that exists but cannot be read is told, and the built-in catalogue
// only lives in memory: neither start-up nor "Enregistrer" writes it over the file.
TEST_F(MainFrameTest, ADefaultFileThatCannotBeReadIsNeverWrittenOver)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_prefix->DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Write(DataFile("defaut.sapd"), Picture());
    wxTEST_DIALOG(Start(), ExpectFailure(FileFailureKind::NotFoodFile, 0, DataFile("defaut.sapd")));
    EXPECT_TRUE(Catalogue().Contains("glu")); // the built-in catalogue, in memory
    EXPECT_EQ(Bytes(DataFile("defaut.sapd")), Picture());

    // "Enregistrer" asks for a name instead; cancelled, nothing is written.
    wxTEST_DIALOG(Command(MainIds().save), CancelFileDialog());
    EXPECT_EQ(Bytes(DataFile("defaut.sapd")), Picture());
    EXPECT_EQ(m_frame->FoodFilePath(), DataFile("defaut.sapd"));
}

// The same for a file the user may not read (as an ordinary user: the superuser
// reads everything).
TEST_F(MainFrameTest, ADefaultFileTheUserMayNotReadIsNeverWrittenOver)
{
    const bool superuser = ::geteuid() == 0;
    constexpr uid_t kUser = 65534;
    constexpr gid_t kGroup = 65534;
    const wxString dir = m_prefix->DataDir();
    ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    FoodTable mine;
    mine.Insert(FoodEntry("Pomme", 12, 0.3f, 0.2f, 100, 4));
    ASSERT_TRUE(WriteFoodFile(DataFile("defaut.sapd"), mine));
    const std::string before = Bytes(DataFile("defaut.sapd"));
    ASSERT_EQ(::chmod(DataFile("defaut.sapd").fn_str(), 0200), 0);
    if (superuser)
    {
        ASSERT_EQ(::chown(dir.fn_str(), kUser, kGroup), 0);
        ASSERT_EQ(::chown(DataFile("defaut.sapd").fn_str(), kUser, kGroup), 0);
        ASSERT_EQ(::setegid(kGroup), 0);
        ASSERT_EQ(::seteuid(kUser), 0);
    }
    {
        LogCapture log;
        wxTEST_DIALOG(Start(), ExpectFailure(FileFailureKind::Read, EACCES, DataFile("defaut.sapd")));
        EXPECT_TRUE(log.errors.empty()) << "told by the toolkit too: " << log.errors.front().utf8_string();
    }
    EXPECT_TRUE(Catalogue().Contains("glu"));
    wxTEST_DIALOG(Command(MainIds().save), CancelFileDialog());
    if (superuser)
    {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
    EXPECT_EQ(Bytes(DataFile("defaut.sapd")), before);
}

// "Enregistrer sous..." into a folder that cannot take the file: told, and the file
// that was current stays current.
TEST_F(MainFrameTest, AFailedSaveAsKeepsThePreviousCurrentFile)
{
    Start();
    const wxString nowhere = m_prefix->Prefix() + "/no such folder/repas.sapd";
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->SaveCatalogueAs(nowhere)),
                  ExpectFailure(FileFailureKind::Write, ENOENT, nowhere));
    EXPECT_EQ(m_frame->FoodFilePath(), DataFile("defaut.sapd"));
    EXPECT_FALSE(wxFileExists(nowhere));

    const wxString elsewhere = m_prefix->Prefix() + "/repas.sapd";
    EXPECT_TRUE(m_frame->SaveCatalogueAs(elsewhere));
    EXPECT_EQ(m_frame->FoodFilePath(), elsewhere);
    FoodTable read;
    EXPECT_EQ(ReadFoodFile(elsewhere, read), FoodFileLayout::Current);
}

// The refill after reading an empty file tells "Liste vide"; a paint while the message
// is up, or right after, refills again and must not tell it twice.
TEST_F(MainFrameTest, AnEmptyFileSaysTheListIsEmptyOnce)
{
    Start();
    Write(DataFile("vide.sapd"), "");
    m_frame->FoodEditor()->catalogueChanged = true; // no paint has refilled since start-up
    wxTEST_DIALOG(EXPECT_TRUE(m_frame->OpenFoodFile(DataFile("vide.sapd"))),
                  EmptyListWhileRepainting(m_frame));
    Paint();
    Paint();
    EXPECT_EQ(m_frame->FoodFilePath(), DataFile("vide.sapd"));
}
