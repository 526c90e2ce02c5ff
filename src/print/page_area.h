// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

/// Distances from the four edges of the paper, in millimetres.
struct PageMargins
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

/// The margins a page set-up gives every side unless told otherwise.
constexpr double kDefaultPageMargin = 15.0;

/// A rectangle on the page, in the units its function names.
struct PageRect
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
bool operator==(const PageRect& a, const PageRect& b);
void PrintTo(const PageRect& r, std::ostream* os);

/// Where a printout may print on paper of width x height millimetres: inside the page
/// set-up's margins and inside what the printer can print (its own margins), each
/// side keeping the wider of its two margins. In millimetres from the paper's
/// top-left corner; no width or no height when the margins leave no room.
PageRect PrintAreaOnPaper(double paperWidth, double paperHeight, const PageMargins& setUp,
                          const PageMargins& printer);
