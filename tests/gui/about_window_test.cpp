// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "pictures/pictures.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

namespace
{
// Drives the main frame's about window and checks its texts in three languages, its size and
// place, how it hides, and how its picture is painted. The helpers read the window back from
// outside: its child controls for labels, its parent's child list for existence, the screen for
// pixels. Each test calls Start before it asks the frame for the window, and the tests that need
// it visible first send the about command.
std::vector<wxString> StaticTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    for (wxWindow* child : window->GetChildren())
        if (dynamic_cast<wxStaticText*>(child))
            texts.push_back(child->GetLabel());
    return texts;
}

wxString BoxLabel(wxWindow* window)
{
    // Looks at direct children and stops at the first static box; the fixed text returned without
    // one makes a missing box fail differently from an empty label.
    for (wxWindow* child : window->GetChildren())
        if (dynamic_cast<wxStaticBox*>(child))
            return child->GetLabel();
    return "(no box)";
}

// The pointer is compared, never followed, so the answer depends on the parent's list alone.
bool IsChildOf(wxWindow* parent, wxWindow* window)
{
    for (wxWindow* child : parent->GetChildren())
        if (child == window)
            return true;
    return false;
}

// What the screen shows of a window, read back through a client DC.
wxImage Capture(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    wxClientDC screen(window);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    // The bitmap must leave the memory DC before it is converted, since a bitmap still selected
    // into a DC may not be read reliably.
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}
} // namespace

// The title, the dates and the button follow the language; the program's name, the
// version line and the frame's label are shown as they are.
TEST_F(MainFrameTest, AboutWindowSpeaksTheCurrentLanguage)
{
    struct Case
    {
        int command;
        const wchar_t* title;
        const wchar_t* dates;
        const wchar_t* close;
    };
    const Case cases[] = {
        {MainIds().english, L"About Sapidora", L"3 Mar 1997 / January 2021", L"Close"},
        {MainIds().spanish, L"Acerca de Sapidora", L"3 marzo 1997 / enero 2021", L"Cerrar"},
        {MainIds().french, L"A propos", L"3 mars 1997 / janvier 2021", L"Fermer"},
    };
    Start();
    Command(MainIds().about);
    APropos* about = m_frame->AboutWindow();
    ASSERT_TRUE(about->IsShown());
    // The window stays open through all three cases, so each one checks that a visible window is
    // relabelled, not that a new one is built.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.title).utf8_string());
        Command(c.command);
        Paint();
        EXPECT_EQ(about->GetTitle(), c.title);
        const std::vector<wxString> expected = {"Sapidora", "2.2.2.3 W 64", c.dates};
        // Comparing whole vectors also fixes the number and order of the static texts: one extra
        // label fails.
        EXPECT_EQ(StaticTexts(about), expected);
        EXPECT_EQ(about->CloseButton()->GetLabel(), c.close);
        EXPECT_EQ(BoxLabel(about), "Projet Sapidora Lyon");
    }
}

TEST_F(MainFrameTest, AboutWindowStartsInTheLanguageOfLang)
{
    Start("es_ES.UTF-8");
    APropos* about = m_frame->AboutWindow();
    // Never shown so far, yet the title and button already carry the language.
    EXPECT_FALSE(about->IsShown());
    EXPECT_EQ(about->GetTitle(), "Acerca de Sapidora");
    EXPECT_EQ(about->CloseButton()->GetLabel(), "Cerrar");
}

// The sizers make the frame as large as its contents need, from the middle of the
// main window.
TEST_F(MainFrameTest, AboutWindowFitsItsContents)
{
    Start();
    APropos* about = m_frame->AboutWindow();
    EXPECT_EQ(about->GetPosition(), wxPoint(560, 281));
    EXPECT_EQ(about->GetClientSize(), about->GetSizer()->GetMinSize());
    // The minimum equals the needed size too, so the window cannot be shrunk below its contents.
    EXPECT_EQ(about->GetMinClientSize(), about->GetSizer()->GetMinSize());
    EXPECT_GE(about->Picture()->GetSize().y, about->CloseButton()->GetSize().y);
}

// A real click on "Fermer", then the close box's event: each only hides the window,
// which can be shown again.
TEST_F(MainFrameTest, FermerAndTheCloseBoxOnlyHideTheAboutWindow)
{
    Start();
    APropos* about = m_frame->AboutWindow();
    Command(MainIds().about);
    ASSERT_TRUE(WaitUntilShown(about));

    wxUIActionSimulator sim;
    wxButton* button = about->CloseButton();
    // Screen coordinates of the button's centre: its top-left corner plus half its size.
    ASSERT_TRUE(MovePointerTo(button->GetScreenRect().GetPosition() + button->GetSize() / 2));
    sim.MouseClick();
    // The simulated click arrives through the event loop, hence the wait; Close() below handles
    // its event before it returns, so the result is checked directly.
    ASSERT_TRUE(WaitFor("!about->IsShown()", [&] { return !about->IsShown(); }));
    EXPECT_TRUE(IsChildOf(m_frame, about));

    Command(MainIds().about);
    ASSERT_TRUE(about->IsShown());
    EXPECT_TRUE(about->Close()); // the close box sends this event
    EXPECT_FALSE(about->IsShown());
    // wxWidgets deletes a destroyed top-level window later, at idle time, so being listed as a
    // child would not prove by itself that it survives.
    EXPECT_FALSE(about->IsBeingDeleted());
    EXPECT_TRUE(IsChildOf(m_frame, about));

    Command(MainIds().about);
    EXPECT_TRUE(about->IsShown());
}

// The picture lies unscaled at the panel's top-left corner; what the panel has
// beyond it shows the panel's background.
TEST_F(MainFrameTest, AboutPictureIsPaintedAtThePanelsOrigin)
{
    Start();
    Command(MainIds().about);
    wxPanelArdoise* panel = m_frame->AboutWindow()->Picture();
    ASSERT_TRUE(WaitUntilShown(panel));
    ASSERT_TRUE(WaitUntilQuiet(m_frame->AboutWindow()));
    // Refresh only marks the panel as needing paint; Update paints it now, before the capture.
    panel->Refresh();
    panel->Update();

    const wxImage shown = Capture(panel);
    const wxImage picture = wxBitmap(pictures::AboutPicture()).ConvertToImage();
    // Only the area common to panel and picture is compared, so a panel smaller than the picture
    // is not an error here.
    const int w = std::min(shown.GetWidth(), picture.GetWidth());
    const int h = std::min(shown.GetHeight(), picture.GetHeight());
    // Without a real overlap the loops would compare next to nothing and the count of 0 would
    // pass.
    ASSERT_GT(w, 50);
    ASSERT_GT(h, 50);
    int different = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shown.GetRed(x, y) != picture.GetRed(x, y) ||
                shown.GetGreen(x, y) != picture.GetGreen(x, y) ||
                shown.GetBlue(x, y) != picture.GetBlue(x, y))
                ++different;
    EXPECT_EQ(different, 0) << "of " << w * h << " pixels";

    const wxColour background = panel->GetBackgroundColour();
    // Columns count from 0, so for a picture 300 wide in a panel 310 wide, column 300 is the first
    // beyond it. With no such strip, that column would lie outside the capture.
    if (shown.GetWidth() > picture.GetWidth())
    {
        const int x = picture.GetWidth();
        EXPECT_EQ(wxColour(shown.GetRed(x, 0), shown.GetGreen(x, 0), shown.GetBlue(x, 0)),
                  background);
    }
    if (shown.GetHeight() > picture.GetHeight())
    {
        const int y = picture.GetHeight();
        EXPECT_EQ(wxColour(shown.GetRed(0, y), shown.GetGreen(0, y), shown.GetBlue(0, y)),
                  background);
    }
}
