// SPDX-License-Identifier: GPL-3.0-or-later
// A food file named on the command line: read like "Ouvrir" reads one, or, when it
// cannot be read, the default file stays the current one.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "files/food_file.h"
#include "model/food_table.h"
#include "window_probes.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>

namespace
{
// Runs the main window's OpenFoodFile against real files under the fixture's temporary prefix. One
// test writes a two-food file and names it by three spellings of its path, switching the working
// directory so that the relative ones resolve. The other names paths that cannot be read, then
// saves to see which file the window still holds as current.
void WriteMealFile(const wxString& path)
{
    FoodTable table;
    table.Insert(FoodEntry("pain", NutrientValues{1, 52.0f, 9.0f, 1.5f, 100.0f}));
    table.Insert(FoodEntry("riz", NutrientValues{1, 78.0f, 7.0f, 0.6f, 100.0f}));
    ASSERT_TRUE(WriteFoodFile(path, table));
}

/// Restores the working directory a case changed.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const wxString& directory) : m_previous(wxGetCwd())
    {
        // The initializer has already stored the old directory by now, so the destructor has the
        // right one to go back to.
        wxSetWorkingDirectory(directory);
    }
    ~WorkingDirectory() { wxSetWorkingDirectory(m_previous); }

private:
    wxString m_previous;
};
} // namespace

TEST_F(MainFrameTest, AFileNamedOnTheCommandLineBecomesTheCurrentFile)
{
    Start();
    const wxString meals = m_prefix->Prefix() + "/meals";
    ASSERT_TRUE(wxFileName::Mkdir(meals));
    WriteMealFile(meals + "/repas.sapd");
    struct Case
    {
        const char* label;
        wxString workingDirectory;
        wxString argument;
    };
    const Case cases[] = {
        {"absolute path", m_prefix->Prefix(), meals + "/repas.sapd"},
        {"relative to the working directory", meals, "repas.sapd"},
        {"with dot segments", meals, "../meals/./repas.sapd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case starts again from the default file and an empty catalogue; otherwise the
        // previous case's result would satisfy the checks below.
        m_frame->SetCurrentFile(m_prefix->DataDir(), "defaut.sapd");
        Catalogue().Clear();
        // Lives for one iteration, so the next case starts from the original directory.
        WorkingDirectory cwd(c.workingDirectory);
        EXPECT_TRUE(m_frame->OpenFoodFile(c.argument));
        // All three spellings must give the same directory: from meals, "../meals/./repas.sapd"
        // goes up, back down and loses its dots.
        EXPECT_EQ(Inside(m_frame).CurrentDirectory(), meals);
        EXPECT_EQ(Inside(m_frame).CurrentFileName(), "repas.sapd");
        EXPECT_TRUE(Catalogue().Contains("pain"));
        EXPECT_TRUE(Catalogue().Contains("riz"));
        EXPECT_FALSE(Catalogue().Contains("glu"));
    }
}

TEST_F(MainFrameTest, AFileThatCannotBeReadLeavesTheDefaultFileCurrent)
{
    Start();
    const std::vector<std::uint8_t> before = [this] {
        std::vector<std::uint8_t> bytes;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a lambda that
        // returns a value.
        EXPECT_TRUE(ReadFileBytes(DataFile("defaut.sapd"), bytes));
        return bytes;
    }();
    const std::size_t foods = Catalogue().Size();
    const struct
    {
        wxString argument;
        // The errno the message must report: ENOENT for a path that does not exist, EISDIR for the
        // prefix, which is a directory.
        int error;
    } cases[] = {{m_prefix->Prefix() + "/missing.sapd", ENOENT}, {m_prefix->Prefix(), EISDIR}};
    for (const auto& [argument, error] : cases)
    {
        SCOPED_TRACE(argument.utf8_string());
        wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenFoodFile(argument)),
                      ExpectFailure(FileFailureKind::Read, error, argument));
        EXPECT_EQ(Inside(m_frame).CurrentDirectory(), m_prefix->DataDir());
        EXPECT_EQ(Inside(m_frame).CurrentFileName(), "defaut.sapd");
        EXPECT_EQ(Catalogue().Size(), foods);
        EXPECT_TRUE(Catalogue().Contains("glu"));
    }
    // Saving afterwards writes the default file again, and creates nothing else.
    wxCommandEvent save;
    m_frame->SaveFoodFile(save);
    EXPECT_FALSE(wxFileExists(m_prefix->Prefix() + "/missing.sapd"));
    std::vector<std::uint8_t> after;
    EXPECT_TRUE(ReadFileBytes(DataFile("defaut.sapd"), after));
    // The foods were never changed, so saving must reproduce the file byte for byte.
    EXPECT_EQ(after, before);
}
