// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"

#include "i18n/translation_dictionary.h"

#include <wx/utils.h>

// Compares only the first two characters of LANG, so "en_GB.UTF-8" gives English; an unset
// variable leaves an empty prefix, matching neither.
void LanguageFromEnvironment()
{
    wxString value;
    wxGetEnv("LANG", &value);
    const wxString prefix = value.Left(2);
    if (prefix == "en")
        SetCurrentLanguage(kEnglish);
    else if (prefix == "es")
        SetCurrentLanguage(kSpanish);
}
