// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "i18n/system_locale.h"
#include "model/program_state.h"

#include <wx/combobox.h>
#include <wx/prntbase.h>
#include <wx/translation.h>
#include <wx/utils.h>

std::vector<wxString> ChooserItems(wxComboBox* chooser)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < chooser->GetCount(); ++i)
        items.push_back(chooser->GetString(i));
    return items;
}

wxPreviewFrame* PreviewFrameOf(wxWindow* parent)
{
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* p = dynamic_cast<wxPreviewFrame*>(child))
            frame = p;
    }
    return frame;
}

void MainFrameTest::SetUp()
{
    ResetProgramState();
    m_prefix = std::make_unique<TemporaryPrefix>();
}

void MainFrameTest::TearDown()
{
    DestroyFrame();
    m_prefix.reset();
    ResetProgramState();
}

MainFrame* MainFrameTest::Build(const char* lang)
{
    // LANG alone names the language, as in a plain desktop session, and the locale
    // follows it as the program's start-up sets it: each test runs in its language
    // with that language's locale.
    for (const char* other : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        wxUnsetEnv(other);
    if (lang)
        wxSetEnv("LANG", lang);
    else
        wxUnsetEnv("LANG");
    // As the program starts: the toolkit's catalogue is the main window's to load,
    // once it has shown.
    wxTranslations::Set(nullptr);
    UseUserLocaleCategories();
    m_frame = new MainFrame();
    return m_frame;
}

MainFrame* MainFrameTest::Start(const char* lang)
{
    Build(lang);
    m_frame->Show(true);
    EXPECT_TRUE(WaitUntilShown(m_frame));
    // The first paint relabels and places everything; the one after it brings the
    // enabled states and the chooser up to date.
    EXPECT_TRUE(WaitFor([this] { return !m_frame->relabelRequested && !m_frame->relayoutRequested; }));
    Paint();
    // The chooser's rows come just after the first paint.
    EXPECT_TRUE(WaitFor([this] { return m_frame->StartUpFinished(); }));
    return m_frame;
}

void MainFrameTest::Paint()
{
    m_frame->Refresh(true);
    m_frame->Update();
    ProcessPendingEvents();
}

void MainFrameTest::DestroyFrame()
{
    if (!m_frame)
        return;
    m_frame->Destroy();
    EXPECT_TRUE(WaitFor([] { return TheMainFrame() == nullptr; }));
    m_frame = nullptr;
}

void MainFrameTest::Command(int id, wxEventType type)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(event);
}

void MainFrameTest::ChooseFood(const wxString& name)
{
    wxComboBox* chooser = m_frame->FoodChooser();
    const int index = chooser->FindString(name, true /*case-sensitive*/);
    ASSERT_NE(index, wxNOT_FOUND) << name.utf8_string();
    chooser->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, chooser->GetId());
    event.SetEventObject(chooser);
    event.SetInt(index);
    chooser->ProcessWindowEvent(event);
}
