// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/system_locale.h"

#include <wx/crt.h>
#include <wx/translation.h>

#include <clocale>
#include <cstring>

void UseUserLocaleCategories()
{
    // Only the categories that never format a number: LC_NUMERIC stays "C", so
    // "%4.1f" keeps writing 612.5 and ToDouble keeps reading it back.
    // Characters are UTF-8 even when the environment asks for plain C or names a
    // locale that is not installed: the program's texts and file names have accents.
    const char* characters = wxSetlocale(LC_CTYPE, "");
    if (!characters || std::strcmp(characters, "C") == 0 || std::strcmp(characters, "POSIX") == 0)
        wxSetlocale(LC_CTYPE, "C.UTF-8");
    // A missing locale gives the C library's own English, not what an earlier call
    // left.
    if (!wxSetlocale(LC_MESSAGES, ""))
        wxSetlocale(LC_MESSAGES, "C");
}

void LoadToolkitTextsOnce()
{
    if (wxTranslations::Get())
        return;
    // The toolkit's catalogue follows the environment's language by itself; the
    // language menu switches only the program's own texts.
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
}
