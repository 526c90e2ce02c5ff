// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/app.h>

/// The application: builds and shows the main window.
class ProjetdeBaseApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(ProjetdeBaseApp);
