// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

/// Answers a message box after checking its text and caption.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(const wxString& text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        EXPECT_EQ(dialog->GetCaption(), "Message");
        return wxID_OK;
    }

private:
    wxString m_text;
};
