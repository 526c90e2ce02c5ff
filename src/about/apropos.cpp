// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/apropos.h"

#include "pictures/pictures.h"
#include "ui/window_helpers.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// "Fermer" has an identifier of its own, made at start-up. Reached through a function
// so that the event table below, built during static initialisation, finds it made.
int CloseButtonId()
{
    static const int id = wxNewId();
    return id;
}
} // namespace

// Shown as they are in every language: who made the program, and where.
const wchar_t* const APropos::kAuthor = L"Projet Sapidora";
const wchar_t* const APropos::kTown = L"Lyon";

wxString APropos::VersionLine()
{
    return wxString("2.2.2.3") + " W" + " 64";
}

wxBEGIN_EVENT_TABLE(wxPanelArdoise, wxPanel)
    EVT_PAINT(wxPanelArdoise::OnPaint)
wxEND_EVENT_TABLE()

wxPanelArdoise::wxPanelArdoise(wxWindow* parent)
    : wxPanel(parent)
{
}

void wxPanelArdoise::OnPaint(wxPaintEvent& /*event*/)
{
    // Made anew at every paint: the picture is small and the window rarely shown.
    const wxBitmap picture(pictures::AboutPicture());
    wxPaintDC dc(this);
    dc.DrawBitmap(picture, dc.GetDeviceOrigin(), false);
}

wxBEGIN_EVENT_TABLE(APropos, wxFrame)
    EVT_BUTTON(CloseButtonId(), APropos::OnCloseButton)
    EVT_CLOSE(APropos::OnClose)
wxEND_EVENT_TABLE()

APropos::APropos(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, L"A propos", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE)
{
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x + r.width / 2, r.y + r.height / 2, 300, 100);

    auto* outer = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString(kAuthor) + " " + kTown);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);

    m_picture = new wxPanelArdoise(this);
    left->Add(m_picture, 1, wxEXPAND | wxALL, 0);

    auto text = [this](const wxString& label) {
        return new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0);
    };
    right->Add(text("Sapidora"), 1, wxALL, 4);
    right->Add(text(VersionLine()), 1, wxALL, 4);
    right->Add(text("3 mars 1997 / janvier 2021"), 1, wxALL, 4);
    m_closeButton = new wxButton(this, CloseButtonId(), "Fermer", wxDefaultPosition,
                                 wxDefaultSize, 0);
    right->Add(m_closeButton, 1, wxALL, 4);

    outer->Add(left, 1, wxEXPAND | wxALL, 4);
    outer->Add(right, 1, wxALL, 4);
    SetSizer(outer, true);
    outer->SetSizeHints(this);
}

void APropos::OnCloseButton(wxCommandEvent& /*event*/)
{
    Show(false);
}

void APropos::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
