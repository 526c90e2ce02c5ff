// SPDX-License-Identifier: GPL-3.0-or-later
// The test program for windows: a plain wxApp started without its event loop, so
// tests create real windows and drive them through handlers, events and yields.
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
/// A message box that no test expects (wxTEST_DIALOG) would wait for a click that
/// never comes: it fails the test at once, naming its text, and is answered as Escape
/// answers it. File and print dialogs are left alone: some tests show them for real.
class UnexpectedMessageBoxes : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        ADD_FAILURE() << "unexpected message box: " << box->GetMessage().utf8_string() << " / "
                      << box->GetExtendedMessage().utf8_string();
        const long style = box->GetMessageDialogStyle();
        return (style & wxCANCEL) ? wxID_CANCEL : (style & wxYES_NO) ? wxID_NO : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assert in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}
} // namespace

bool WaitFor(const char* what, const std::function<bool()>& pred, int ms)
{
    wxStopWatch sw;
    while (!pred())
    {
        if (sw.Time() > ms)
        {
            std::cerr << "Timed out after " << ms << " ms waiting for " << what << "\n";
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

int PaintsWhileWatching(wxWindow* window, int ms)
{
    // Shared with the handler: a paint may still come while the window goes away.
    auto paints = std::make_shared<int>(0);
    auto count = [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, count);
    wxStopWatch sw;
    do
    {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (sw.Time() < ms);
    window->Unbind(wxEVT_PAINT, count);
    return *paints;
}

void ProcessPendingEvents()
{
    // Each yield handles everything pending; the second, what the first queued (a
    // paint after a size, an idle event after a paint).
    wxTheApp->Yield(true);
    wxTheApp->Yield(true);
}

bool WaitUntilShown(wxWindow* window, int ms)
{
    return WaitFor("the window to show on screen",
                   [window] { return window->IsShownOnScreen(); }, ms);
}

bool WaitForNewSize(wxWindow* window, int ms)
{
    return WaitFor(
        "the window's client area to get its new size", [window] {
            GtkWidget* client = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
            const wxSize size = window->GetClientSize();
            return gtk_widget_get_allocated_width(client) == size.x &&
                   gtk_widget_get_allocated_height(client) == size.y;
        },
        ms);
}

bool WaitUntilGone(const wxWindow* window, int ms)
{
    return WaitFor(
        "the window to be destroyed", [window] {
            return !wxTopLevelWindows.Find(const_cast<wxWindow*>(window)) &&
                   !wxPendingDelete.Member(const_cast<wxWindow*>(window));
        },
        ms);
}

bool WaitUntilQuiet(wxWindow* window, int quietMs, int ms)
{
    // Shared with the handler, which may outlive this call until it is unbound.
    struct Paints
    {
        wxStopWatch clock;
        long last = 0;
    };
    auto paints = std::make_shared<Paints>();
    auto note = [paints](wxPaintEvent& event) {
        paints->last = paints->clock.Time();
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, note);
    const bool quiet = WaitFor("the window to stop painting",
        [paints, quietMs] { return paints->clock.Time() - paints->last > quietMs; }, ms);
    window->Unbind(wxEVT_PAINT, note);
    return quiet;
}

bool MovePointerTo(const wxPoint& screenPoint, int ms)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screenPoint);
    return WaitFor("the pointer to reach its point",
                   [screenPoint] { return wxGetMousePosition() == screenPoint; }, ms);
}

TemporaryPrefix::TemporaryPrefix()
{
    char pattern[] = "/tmp/sapidora-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_prefix = made ? wxString::FromUTF8(made) : wxString("/tmp");
    wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxStandardPaths::Get().SetInstallPrefix(m_prefix);
}

TemporaryPrefix::~TemporaryPrefix()
{
    wxFileName::Rmdir(m_prefix, wxPATH_RMDIR_RECURSIVE);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    // A log box or an assert dialog would block the run under Xvfb.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->SetAppName("sapidora");
    wxInitAllImageHandlers();
    wxTheApp->CallOnInit();
    UnexpectedMessageBoxes unexpected;
    unexpected.Register(); // before any test's own, which are asked first

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
