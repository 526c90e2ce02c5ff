#include "app/projetdebase_app.h"

#include "app/main_frame.h"

wxIMPLEMENT_APP(ProjetdeBaseApp);

bool ProjetdeBaseApp::OnInit()
{
    // The data directory is <prefix>/share/<application name>: a renamed or linked
    // program must still find its files.
    SetAppName("sapidora");
    MainFrame* frame = new MainFrame();
    frame->Show(true);
    return true;
}
