// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/projetdebase_app.h"

#include "app/main_frame.h"
#include "i18n/system_locale.h"

wxIMPLEMENT_APP(ProjetdeBaseApp);

bool ProjetdeBaseApp::OnInit()
{
    // Before any window: the stock dialogs, GTK's and the C library's messages then
    // speak the user's language. The toolkit's own catalogue waits until the main
    // window has shown (LoadToolkitTextsOnce).
    UseUserLocaleCategories();
    // The data directory is <prefix>/share/<application name>: a renamed or linked
    // program must still find its files.
    SetAppName("sapidora");
    MainFrame* frame = new MainFrame();
    frame->Show(true);
    // A food file or a meal file named on the command line (the desktop passes one
    // this way) is opened once the window is up, as its "Ouvrir" command would.
    if (argc > 1)
    {
        const wxString path = argv[1];
        frame->CallAfter([frame, path] { frame->OpenFileOfCommandLine(path); });
    }
    return true;
}
