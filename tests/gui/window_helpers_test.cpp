// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_helpers.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

// Placement in thousandths reads the reference window's client size live.
TEST(WindowHelpers, PlacePerMilleUsesTheParentsClientSize)
{
    // The frame is only a larger host: the expected numbers depend on the 72-pixel panel inside
    // it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t", wxPoint(0, 0), wxSize(300, 300));
    wxPanel* ref = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(72, 72));
    wxPanel* child = new wxPanel(ref, wxID_ANY);
    ref->SetClientSize(72, 72);
    ASSERT_EQ(ref->GetClientSize(), wxSize(72, 72));

    // 375 thousandths of 72 is 27. For the same 375 the expected size is 26, one pixel less than
    // the position.
    EXPECT_EQ(PerMillePoint(wxPoint(375, 375), ref), wxPoint(27, 27));
    EXPECT_EQ(PerMilleSize(wxSize(375, 375), ref), wxSize(26, 26));

    // The child must end up with the same numbers the two conversions returned above.
    PlacePerMille(wxPoint(375, 375), wxSize(375, 375), ref, child);
    EXPECT_EQ(child->GetPosition(), wxPoint(27, 27));
    EXPECT_EQ(child->GetSize(), wxSize(26, 26));
    // Destroying the frame takes both panels with it, so they are not deleted separately.
    frame->Destroy();
}

TEST(WindowHelpers, SmallFontIsEightPoints)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    SetSmallFont(frame);
    EXPECT_EQ(frame->GetFont().GetPointSize(), 8);
    EXPECT_EQ(DefaultFrameRect(), wxRect(250, 50, 621, 462));
    frame->Destroy();
}
