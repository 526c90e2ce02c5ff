// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit and the C library speak the user's language once the program has
// taken the locale from the environment, while numbers keep their decimal point.
// The French and Spanish locales and the toolkit's catalogues must be installed
// (scripts/install-deps.sh does both).
#include "i18n/system_locale.h"

#include "balance/balance_text.h"
#include "log_capture.h"
#include "model/adjust.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/init.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
const char* const kLocaleVariables[] = {"LANG",     "LANGUAGE",   "LC_ALL",
                                        "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC"};
const int kCategories[] = {LC_CTYPE, LC_MESSAGES, LC_NUMERIC};

/// Gives the process back its environment, its C locale and its (absent) toolkit
/// catalogue, so that the other tests of the program run as before.
class SystemLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The toolkit finds its catalogues through the application's paths.
        m_toolkit = std::make_unique<wxInitializer>();
        ASSERT_TRUE(m_toolkit->IsOk());
        for (const char* name : kLocaleVariables)
        {
            wxString value;
            m_environment.push_back(wxGetEnv(name, &value) ? std::optional<wxString>(value)
                                                           : std::nullopt);
        }
        for (int category : kCategories)
            m_locale.push_back(std::setlocale(category, nullptr));
    }

    void TearDown() override
    {
        for (std::size_t i = 0; i < std::size(kLocaleVariables); ++i)
        {
            if (m_environment[i])
                wxSetEnv(kLocaleVariables[i], *m_environment[i]);
            else
                wxUnsetEnv(kLocaleVariables[i]);
        }
        for (std::size_t i = 0; i < std::size(kCategories); ++i)
            std::setlocale(kCategories[i], m_locale[i].c_str());
        wxTranslations::Set(nullptr);
        m_toolkit.reset();
    }

    /// Only the variables given; the others are unset, as in a plain session.
    static void SetEnvironment(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const char* name : kLocaleVariables)
            wxUnsetEnv(name);
        for (const auto& [name, value] : values)
            wxSetEnv(name, value);
    }

    /// What the toolkit reports when a file cannot be opened.
    static wxString MissingFileMessage()
    {
        TemporaryDirectory dir("locale");
        LogCapture log;
        wxFile file;
        EXPECT_FALSE(file.Open(wxString::FromUTF8(dir.Path() + "/absent.sapd")));
        return log.errors.empty() ? wxString() : log.errors.front();
    }

private:
    std::unique_ptr<wxInitializer> m_toolkit;
    std::vector<std::optional<wxString>> m_environment;
    std::vector<std::string> m_locale;
};
} // namespace

// The message of a file that cannot be opened is the toolkit's sentence with the C
// library's reason: both follow the environment's language, and numbers formatted
// or read by the program keep the point in every case.
TEST_F(SystemLocaleTest, MessagesFollowTheUserAndNumbersKeepTheirPoint)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment;
        const wchar_t* toolkitWords; // nullptr: not checked
        const char* reason;          // strerror(ENOENT), nullptr: not checked
    };
    // The words come from Debian's wx3.2-i18n and libc-l10n catalogues.
    const Case cases[] = {
        {"French", {{"LANG", "fr_FR.UTF-8"}}, L"impossible d'ouvrir le fichier",
         "Aucun fichier ou dossier de ce type"},
        {"Spanish", {{"LANG", "es_ES.UTF-8"}}, L"no se puede abrir el archivo",
         "No existe el fichero o el directorio"},
        {"English", {{"LANG", "en_GB.UTF-8"}}, L"can't open file",
         "No such file or directory"},
        {"no LANG at all", {}, L"can't open file", "No such file or directory"},
        {"LC_ALL before LANG", {{"LANG", "en_GB.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}},
         L"impossible d'ouvrir le fichier", "Aucun fichier ou dossier de ce type"},
        {"LC_MESSAGES before LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
         L"no se puede abrir el archivo", "No existe el fichero o el directorio"},
        {"a decimal comma asked for numbers",
         {{"LANG", "fr_FR.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}},
         L"impossible d'ouvrir le fichier", "Aucun fichier ou dossier de ce type"},
        // Not generated here: characters still read as UTF-8, numbers as always.
        {"a locale that is not installed", {{"LANG", "de_DE.UTF-8"}}, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetEnvironment(c.environment);
        // Read afresh, as a start-up in that environment reads it.
        UseUserLocaleCategories();
        wxTranslations::Set(nullptr);
        LoadToolkitTextsOnce();

        if (c.toolkitWords)
        {
            const wxString message = MissingFileMessage();
            EXPECT_TRUE(message.Contains(c.toolkitWords))
                << message.utf8_string() << " (is wx3.2-i18n installed, the locale generated?)";
            EXPECT_TRUE(message.Contains(wxString::FromUTF8(c.reason)))
                << message.utf8_string();
            EXPECT_STREQ(std::strerror(ENOENT), c.reason);
        }

        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_EQ(FormatValue("%4.1f", 612.5f), "612.5");
        EXPECT_EQ(wxString::Format("%4.0f", 612.5), " 612");
        EXPECT_EQ(wxString::Format("%.2f", 0.25), "0.25");
        EXPECT_EQ(ParseUserNumber("612.5"), 612.5);
        EXPECT_EQ(ParseUserNumber("612,5"), 612.5);
        double read = 0.0;
        EXPECT_TRUE(wxString("61.4").ToDouble(&read));
        EXPECT_DOUBLE_EQ(read, 61.4);
        // Characters beyond ASCII survive the C library's conversions.
        EXPECT_EQ(wxString(L"\u00E9nergie").mb_str().length(), 8u);
    }
}
