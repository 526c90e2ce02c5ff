// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's and the C library's own texts speak the language LANG names, with
// that language's locale present; the language menu switches only the program's
// own texts; numbers keep their decimal point.
#include "main_frame_fixture.h"

#include "../core/log_capture.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include <ostream>
#include <string>

namespace
{
struct LanguageCase
{
    const char* name;
    const char* lang;
    // From Debian's wx3.2-i18n (the toolkit) and libc-l10n (the reason).
    const wchar_t* cannotOpen;
    const wchar_t* reason;
    const wchar_t* directoryReason;
    const wchar_t* closePreview;
    const wchar_t* chooseButton; // the program's own text, from its dictionary
};

const LanguageCase kLanguages[] = {
    {"French", "fr_FR.UTF-8", L"impossible d'ouvrir le fichier",
     L"Aucun fichier ou dossier de ce type", L"Est un dossier", L"Fermer", L"Choisit"},
    {"Spanish", "es_ES.UTF-8", L"no se puede abrir el archivo",
     L"No existe el fichero o el directorio", L"Es un directorio", L"Cerrar", L"Elige"},
    {"English", "en_GB.UTF-8", L"can't open file", L"No such file or directory",
     L"Is a directory", L"Close", L"Choose"},
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class SystemLanguageTest : public MainFrameTest,
                           public ::testing::WithParamInterface<LanguageCase>
{
protected:
    /// The message logged when the food file at path cannot be opened.
    wxString FailureMessage(const wxString& path)
    {
        LogCapture log;
        EXPECT_FALSE(m_frame->OpenFoodFile(path));
        return log.errors.empty() ? wxString() : log.errors.front();
    }
    wxString MissingFileMessage() { return FailureMessage(m_prefix->Prefix() + "/absent.sapd"); }

    /// The label of the triangle preview's close button, the toolkit's own text.
    wxString PreviewCloseLabel()
    {
        wxCommandEvent event;
        m_frame->OnPrintPreview(event);
        wxPreviewFrame* preview = PreviewFrameOf(m_frame);
        if (!preview)
            return "(no preview)";
        wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
        const wxString label = close ? wxControl::RemoveMnemonics(close->GetLabel()) : wxString("(no button)");
        preview->Close(true /*force*/);
        EXPECT_TRUE(WaitFor([this] { return m_frame->IsEnabled(); }));
        return label;
    }
};
} // namespace

TEST_P(SystemLanguageTest, ToolkitMessagesFollowLangAndTheMenuOnlyTheProgram)
{
    const LanguageCase& c = GetParam();
    Start(c.lang);
    EXPECT_EQ(m_frame->ChooseButton()->GetLabel(), c.chooseButton);

    const wxString message = MissingFileMessage();
    EXPECT_TRUE(message.Contains(c.cannotOpen))
        << message.utf8_string() << " (scripts/install-deps.sh installs the catalogues and "
        << "generates the locales)";
    EXPECT_TRUE(message.Contains(c.reason)) << message.utf8_string();
    // A folder given for a food file is told in the same words.
    const wxString folder = FailureMessage(m_prefix->Prefix());
    EXPECT_TRUE(folder.Contains(c.cannotOpen)) << folder.utf8_string();
    EXPECT_TRUE(folder.Lower().Contains(wxString(c.directoryReason).Lower()))
        << folder.utf8_string();
    EXPECT_EQ(PreviewCloseLabel(), c.closePreview);

    // Numbers the windows write keep their point in every locale.
    Command(MainIds().availableFoods);
    Paint();
    BilanRepas* balance = m_frame->MealBalanceWindow();
    ASSERT_TRUE(WaitFor([balance] { return !balance->refreshRequested; }));
    EXPECT_TRUE(balance->TextArea()->GetValue().Contains("\t61.4\t20.4\t18.2\t100.0\n"))
        << balance->TextArea()->GetValue().utf8_string();

    // The language menu switches the program's texts; the toolkit keeps the
    // language of the session.
    Command(MainIds().french);
    Paint();
    EXPECT_EQ(m_frame->ChooseButton()->GetLabel(), "Choisit");
    EXPECT_TRUE(MissingFileMessage().Contains(c.cannotOpen));
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });
