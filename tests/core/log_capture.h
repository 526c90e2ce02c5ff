// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

/// Collects the messages sent to the toolkit's log while it lives, from errors down
/// to the level given.
class LogCapture : public wxLog
{
public:
    explicit LogCapture(wxLogLevel worst = wxLOG_Error)
        : m_worst(worst), m_previous(wxLog::SetActiveTarget(this))
    {
    }
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= m_worst)
            errors.push_back(message);
    }

private:
    wxLogLevel m_worst;
    wxLog* m_previous;
};
