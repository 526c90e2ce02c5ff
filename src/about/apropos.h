// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxPaintEvent;

/// The panel that paints the About picture at its top-left corner, unscaled.
class wxPanelArdoise : public wxPanel
{
public:
    explicit wxPanelArdoise(wxWindow* parent);

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};

/// The About window: the picture, the program's name, version and dates, and
/// "Fermer". Created hidden at start-up; "Fermer" and closing only hide it.
class APropos : public wxFrame
{
public:
    APropos(wxWindow* parent, wxWindowID id);

    /// The author's name and town, shown on the frame around the window's contents.
    static const wchar_t* const kAuthor;
    static const wchar_t* const kTown;
    /// The version line, shown as it is in every language.
    static wxString VersionLine();

    wxPanelArdoise* Picture() const { return m_picture; }
    wxButton* CloseButton() const { return m_closeButton; }

private:
    void OnCloseButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxPanelArdoise* m_picture = nullptr;
    wxButton* m_closeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
