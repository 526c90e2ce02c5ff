// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up timing (startup.sh): a toolkit program that shows one
// empty frame at the main window's place and size, linked with the same toolkit
// libraries as the program, and does nothing else.
#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetAppName("sapidora");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Sapidora", wxPoint(250, 50),
                                  wxSize(621, 462),
                                  wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
