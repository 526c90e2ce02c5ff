// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdlib>

/// The toolkit started for a window benchmark, as the program starts it, with a
/// data directory of its own in a temporary prefix; all of it undone when it goes.
class BenchmarkToolkit
{
public:
    BenchmarkToolkit(int& argc, char** argv)
    {
        wxApp::SetInstance(new wxApp);
        m_started = wxEntryStart(argc, argv);
        if (!m_started)
            return;
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxTheApp->SetAppName("sapidora");
        wxInitAllImageHandlers();
        wxTheApp->CallOnInit();

        char pattern[] = "/tmp/sapidora-bench-XXXXXX";
        m_prefix = wxString::FromUTF8(mkdtemp(pattern));
        wxFileName::Mkdir(m_prefix + "/share/sapidora", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxStandardPaths::Get().SetInstallPrefix(m_prefix);
    }

    ~BenchmarkToolkit()
    {
        if (!m_started)
            return;
        wxFileName::Rmdir(m_prefix, wxPATH_RMDIR_RECURSIVE);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    BenchmarkToolkit(const BenchmarkToolkit&) = delete;
    BenchmarkToolkit& operator=(const BenchmarkToolkit&) = delete;

    bool Started() const { return m_started; }
    const wxString& Prefix() const { return m_prefix; }

private:
    bool m_started = false;
    wxString m_prefix;
};
