#pragma once

#include <wx/frame.h>

class FoodTable;
class wxCloseEvent;

/// The meal balance window: lists the meal or the catalogue. Created hidden at
/// start-up; closing only hides it.
class BilanRepas : public wxFrame
{
public:
    BilanRepas(wxWindow* parent, wxWindowID id);

    FoodTable* table = nullptr;
    bool showsCatalogue = false;
    int selectedGroup = 7;
    bool relabelRequested = true;
    bool refreshRequested = false;
    bool relayoutRequested = true;

private:
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
