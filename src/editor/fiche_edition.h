#pragma once

#include <wx/frame.h>

class FoodTable;
class wxCloseEvent;

/// The food editor: maintains the catalogue. Created hidden at start-up; while it
/// is shown the main window is disabled; closing only hides it.
class FicheEdition : public wxFrame
{
public:
    FicheEdition(wxWindow* parent, wxWindowID id, FoodTable& catalogue,
                 const wxString& currentFileName);

    bool catalogueChanged = false;
    bool refreshRequested = false;
    bool resetRequested = true;
    bool relayoutRequested = true;

private:
    void OnClose(wxCloseEvent& event);

    FoodTable& m_catalogue;
    const wxString& m_currentFileName;

    wxDECLARE_EVENT_TABLE();
};
