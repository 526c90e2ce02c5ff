// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_failure.h"
#include "i18n/translation_dictionary.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

#include <optional>

/// Answers a message box after checking its text, its details when given, its caption
/// and its button, which speaks the program's current language.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(const wxString& text) : m_text(text) {}
    ExpectMessage(const wxString& text, const wxString& details) : m_text(text), m_details(details) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        if (m_details)
        {
            EXPECT_EQ(dialog->GetExtendedMessage(), *m_details);
        }
        EXPECT_EQ(dialog->GetCaption(), "Message");
        EXPECT_EQ(dialog->GetOKLabel(), T("OK"));
        return wxID_OK;
    }

private:
    wxString m_text;
    std::optional<wxString> m_details;
};

/// Answers the message that tells what failed with a food file, as the program words it
/// in its current language.
inline ExpectMessage ExpectFailure(FileFailureKind kind, int error, const wxString& path)
{
    const FileFailureText text = DescribeFileFailure(FileFailure{kind, error, path});
    return ExpectMessage(text.headline, text.details);
}
