// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/food_chooser_rows.h"
#include "app/main_frame.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <memory>
#include <vector>

class wxComboBox;
class wxPreviewFrame;
class wxWindow;

/// The rows of a combo box, in order.
std::vector<wxString> ChooserItems(wxComboBox* chooser);

/// The print preview frame opened over parent (the last one among its children), or
/// nullptr.
wxPreviewFrame* PreviewFrameOf(wxWindow* parent);

/// Waits until the preview frame is on the screen, then checks what its user sees:
/// the frame at least 600 x 700 (or as high as the screen), wholly on the screen, and
/// its page whole in its canvas at the zoom its bar shows, nothing to scroll.
void ExpectPreviewShowsAWholePage(wxPreviewFrame* frame);

/// A main window built in a fresh data directory (a temporary prefix), with LANG
/// as the test sets it. The window is destroyed at the end of the test.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds, shows and paints the main window once (the first paint relabels and
    /// places everything) and waits for what follows the first paint (the chooser's
    /// rows). lang: the LANG value, or nullptr to leave LANG unset; the
    /// locale and the toolkit's catalogue follow it, as at the program's start-up.
    MainFrame* Start(const char* lang = "fr_FR.UTF-8");
    /// Builds the window without showing it.
    MainFrame* Build(const char* lang = "fr_FR.UTF-8");
    /// Paints the main window now, as the toolkit would after a Refresh.
    void Paint();
    /// Destroys the main window, if any, and waits until it is gone.
    void DestroyFrame();
    /// Sends a command event to the main window through its event table.
    void Command(int id, wxEventType type = wxEVT_MENU);
    /// Chooses the chooser's item of that name as a user would (selection event).
    void ChooseFood(const wxString& name);

    wxString DataFile(const wxString& name) const { return m_prefix->DataDir() + "/" + name; }

    std::unique_ptr<TemporaryPrefix> m_prefix;
    MainFrame* m_frame = nullptr;
};
