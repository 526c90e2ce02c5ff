// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's and the C library's own texts (the print preview's buttons, the file
// and print dialogs) speak the language LANG names, with that language's locale
// present; the program's own texts, its messages and their buttons included, speak
// the language of its menu; numbers keep their decimal point.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "../core/log_capture.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace
{
struct LanguageCase
{
    const char* name;
    const char* lang;
    const wchar_t* closePreview; // from Debian's wx3.2-i18n
    const wchar_t* chooseButton; // the program's own text, from its dictionary
    Language menu;               // another language than LANG's, chosen from the menu
};

const LanguageCase kLanguages[] = {
    {"French", "fr_FR.UTF-8", L"Fermer", L"Choisit", kSpanish},
    {"Spanish", "es_ES.UTF-8", L"Cerrar", L"Elige", kFrench},
    {"English", "en_GB.UTF-8", L"Close", L"Choose", kSpanish},
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class SystemLanguageTest : public MainFrameTest,
                           public ::testing::WithParamInterface<LanguageCase>
{
protected:
    /// Opens the missing or unreadable food file at path: the program tells it in the
    /// menu's language, and nothing reaches the toolkit's log.
    void ExpectToldInTheMenusLanguage(const wxString& path, int error)
    {
        LogCapture log(wxLOG_Warning);
        wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenFoodFile(path)),
                      ExpectFailure(FileFailureKind::Read, error, path));
        EXPECT_TRUE(log.errors.empty()) << log.errors.front().utf8_string();
    }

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
        EXPECT_TRUE(WaitFor("m_frame->IsEnabled()", [this] { return m_frame->IsEnabled(); }));
        return label;
    }
};
} // namespace

TEST_P(SystemLanguageTest, ToolkitTextsFollowLangAndTheProgramsFollowItsMenu)
{
    const LanguageCase& c = GetParam();
    Start(c.lang);
    EXPECT_EQ(Inside(m_frame).ChooseButton()->GetLabel(), c.chooseButton);
    ExpectToldInTheMenusLanguage(m_prefix->Prefix() + "/absent.sapd", ENOENT);
    ExpectToldInTheMenusLanguage(m_prefix->Prefix(), EISDIR);
    EXPECT_EQ(PreviewCloseLabel(), c.closePreview)
        << "(scripts/install-deps.sh installs the catalogues and generates the locales)";

    // Numbers the windows write keep their point in every locale.
    Command(MainIds().availableFoods);
    Paint();
    BilanRepas* balance = m_frame->MealBalanceWindow();
    ASSERT_TRUE(WaitFor("!balance->refreshRequested",
                        [balance] { return !balance->refreshRequested; }));
    EXPECT_TRUE(balance->TextArea()->GetValue().Contains("\t61.4\t20.4\t18.2\t100.0\n"))
        << balance->TextArea()->GetValue().utf8_string();

    // The language menu switches the program's texts, its messages and their buttons
    // with them; the toolkit keeps the language of the session.
    Command(c.menu == kSpanish ? MainIds().spanish : MainIds().french);
    Paint();
    EXPECT_NE(Inside(m_frame).ChooseButton()->GetLabel(), c.chooseButton);
    ExpectToldInTheMenusLanguage(m_prefix->Prefix() + "/absent.sapd", ENOENT);
    EXPECT_EQ(PreviewCloseLabel(), c.closePreview);
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });
