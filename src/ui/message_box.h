// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

class wxWindow;

/// How a message box looks.
enum class MessageKind
{
    Information,
    Failure,
};

/// Every message box the program shows goes through ShowMessage or AskUser: captioned
/// "Message", with its buttons labelled in the program's current language, whatever
/// LANG makes the toolkit say. text and details are shown as given (the caller has
/// put them into the current language); details, when given, go below the text.
/// parent may be nullptr.
void ShowMessage(wxWindow* parent, const wxString& text, const wxString& details = wxString(),
                 MessageKind kind = MessageKind::Information);

/// Asks a question. The answers are given by their French texts and shown in the
/// current language, in this order; an empty cancel leaves two buttons. Returns
/// wxID_YES, wxID_NO or wxID_CANCEL; Escape and the box's close button give wxID_CANCEL
/// when there is a cancel, wxID_NO otherwise.
int AskUser(wxWindow* parent, const wxString& question, const wxString& details,
            const wxString& yesFrench, const wxString& noFrench,
            const wxString& cancelFrench = wxString());
