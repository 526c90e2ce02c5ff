#pragma once

#include <wx/frame.h>

class wxCloseEvent;

/// The About window: created hidden at start-up; closing only hides it.
class APropos : public wxFrame
{
public:
    APropos(wxWindow* parent, wxWindowID id);

private:
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
