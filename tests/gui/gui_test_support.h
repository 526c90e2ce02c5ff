// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <functional>

/// Yields to the event loop until pred holds or ms milliseconds have passed.
bool WaitFor(const std::function<bool()>& pred, int ms = 2000);

/// Lets pending events (paints, posted events) run.
void YieldFor(int ms = 50);

/// A fresh temporary prefix whose share/sapidora/ is the program's data directory
/// while the object lives. Removed on destruction.
class TemporaryPrefix
{
public:
    TemporaryPrefix();
    ~TemporaryPrefix();
    TemporaryPrefix(const TemporaryPrefix&) = delete;
    TemporaryPrefix& operator=(const TemporaryPrefix&) = delete;

    const wxString& Prefix() const { return m_prefix; }
    wxString DataDir() const { return m_prefix + "/share/sapidora"; }

private:
    wxString m_prefix;
};
