// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <functional>

class wxPoint;
class wxWindow;

/// Yields to the event loop until pred holds or ms milliseconds have passed. what
/// says what is awaited ("the editor to be shown"); a timeout prints it, with the
/// time waited, so that a failing test tells what never came.
bool WaitFor(const char* what, const std::function<bool()>& pred, int ms = 2000);

/// Watches window for ms milliseconds, every pending event let through, and returns
/// how many times it painted meanwhile. Only for checking that an idle window stays
/// idle, which no condition can end early; anything else waits with WaitFor.
int PaintsWhileWatching(wxWindow* window, int ms);

/// Handles what the toolkit has pending now (events, idle work), without waiting for
/// anything more to come.
void ProcessPendingEvents();

/// Waits until window is on the screen (shown, and mapped by the X server).
bool WaitUntilShown(wxWindow* window, int ms = 2000);
/// After a SetSize: waits until the toolkit has given the window its new client area
/// (the X server answered), which is when the window gets its size event.
bool WaitForNewSize(wxWindow* window, int ms = 2000);
/// Waits until the top-level window is gone (destroyed, or closed for good).
bool WaitUntilGone(const wxWindow* window, int ms = 2000);
/// Waits until window has not painted for quietMs milliseconds: what a change asked
/// for, and the theme's animations, are over.
bool WaitUntilQuiet(wxWindow* window, int quietMs = 300, int ms = 10000);
/// Moves the pointer with the toolkit's simulator and waits until it stands there,
/// so that a click that follows lands where it is meant.
bool MovePointerTo(const wxPoint& screenPoint, int ms = 2000);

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
