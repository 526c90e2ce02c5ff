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
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assert in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}
} // namespace

bool WaitFor(const std::function<bool()>& pred, int ms)
{
    wxStopWatch sw;
    while (!pred())
    {
        if (sw.Time() > ms)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

void YieldFor(int ms)
{
    wxStopWatch sw;
    do
    {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (sw.Time() < ms);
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

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
