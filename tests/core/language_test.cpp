// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"
#include "i18n/translation_dictionary.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

// Only the first two characters count, exactly as written.
TEST(LanguageFromEnvironment, FollowsTheFirstTwoCharactersOfLang)
{
    struct Case
    {
        const char* lang; // nullptr: not set
        Language expected;
    };
    const Case cases[] = {
        {"en_GB.UTF-8", kEnglish}, {"en", kEnglish},   {"es_ES", kSpanish},
        {"fr_FR.UTF-8", kFrench},  {"C", kFrench},     {"de_DE", kFrench},
        {"EN_US", kFrench},        {"", kFrench},      {nullptr, kFrench},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        SetCurrentLanguage(kFrench);
        if (c.lang)
            wxSetEnv("LANG", c.lang);
        else
            wxUnsetEnv("LANG");
        LanguageFromEnvironment();
        EXPECT_EQ(CurrentLanguage(), c.expected);
    }
    // A value that is not a language leaves the current one as it is.
    SetCurrentLanguage(kSpanish);
    wxSetEnv("LANG", "C");
    LanguageFromEnvironment();
    EXPECT_EQ(CurrentLanguage(), kSpanish);
    SetCurrentLanguage(kFrench);
}
