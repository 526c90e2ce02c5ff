// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "app/food_chooser_rows.h"
#include "i18n/system_locale.h"
#include "model/program_state.h"
#include "window_probes.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/prntbase.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>

std::vector<wxString> ChooserItems(wxComboBox* chooser)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < ChooserRowCount(chooser); ++i)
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

void ExpectPreviewShowsAWholePage(wxPreviewFrame* frame)
{
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitUntilShown(frame));
    wxPreviewControlBar* bar = frame->GetControlBar();
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    wxPreviewCanvas* canvas = preview->GetCanvas();
    ASSERT_NE(canvas, nullptr);

    const wxRect screen = wxDisplay(0U).GetClientArea();
    const wxRect rect = frame->GetRect();
    EXPECT_GE(rect.width, std::min(600, screen.width));
    EXPECT_GE(rect.height, std::min(700, screen.height));
    EXPECT_TRUE(screen.Contains(rect)) << rect.x << ", " << rect.y << ", " << rect.width
                                       << " x " << rect.height;

    // The zoom the bar shows is the preview's.
    auto* zoomChoice = dynamic_cast<wxChoice*>(bar->FindWindow(wxID_PREVIEW_ZOOM));
    ASSERT_NE(zoomChoice, nullptr);
    EXPECT_EQ(zoomChoice->GetStringSelection(), wxString::Format("%d%%", preview->GetZoom()));

    // The paper as the canvas draws it at this zoom (the printer's pixels in the
    // screen's), inside what the canvas shows: nothing to scroll to.
    wxPrintout* printout = preview->GetPrintout();
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    printout->GetPPIScreen(&ppiScreenX, &ppiScreenY);
    int ppiPrinterX = 0;
    int ppiPrinterY = 0;
    printout->GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
    ASSERT_GT(ppiPrinterX, 0);
    ASSERT_GT(ppiPrinterY, 0);
    const wxRect paperPixels = printout->GetPaperRectPixels();
    const double zoom = preview->GetZoom() / 100.0;
    const wxSize paper(static_cast<int>(paperPixels.width * zoom * ppiScreenX / ppiPrinterX),
                       static_cast<int>(paperPixels.height * zoom * ppiScreenY / ppiPrinterY));
    const wxSize shown = canvas->GetClientSize();
    EXPECT_GT(paper.x, 200);
    EXPECT_LE(paper.x, shown.x) << "paper " << paper.x << " wide in " << shown.x;
    EXPECT_LE(paper.y, shown.y) << "paper " << paper.y << " high in " << shown.y;
    EXPECT_EQ(canvas->GetVirtualSize(), shown) << "a canvas larger than the frame shows";
    int x = 0;
    int y = 0;
    canvas->GetViewStart(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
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
    EXPECT_TRUE(WaitFor("!m_frame->relabelRequested && !m_frame->relayoutRequested",
        [this] { return !m_frame->relabelRequested && !m_frame->relayoutRequested; }));
    Paint();
    // The chooser's rows come just after the first paint.
    EXPECT_TRUE(WaitFor("m_frame->StartUpFinished()",
                        [this] { return m_frame->StartUpFinished(); }));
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
    EXPECT_TRUE(WaitFor("TheMainFrame() == nullptr", [] { return TheMainFrame() == nullptr; }));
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
    wxComboBox* chooser = Inside(m_frame).FoodChooser();
    const int index = FindSortedRow(chooser, name);
    ASSERT_NE(index, wxNOT_FOUND) << name.utf8_string();
    chooser->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, chooser->GetId());
    event.SetEventObject(chooser);
    event.SetInt(index);
    chooser->ProcessWindowEvent(event);
}
