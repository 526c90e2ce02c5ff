// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/page_area.h"

#include <algorithm>
#include <ostream>

// Works out the rectangle of a sheet that may be printed on, from the set-up's margins and the
// printer's, and gives such rectangles exact, tolerance-free equality and a readable text form.
bool operator==(const PageRect& a, const PageRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void PrintTo(const PageRect& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

PageRect PrintAreaOnPaper(double paperWidth, double paperHeight, const PageMargins& setUp,
                          const PageMargins& printer)
{
    const double left = std::max(setUp.left, printer.left);
    const double top = std::max(setUp.top, printer.top);
    const double right = std::max(setUp.right, printer.right);
    const double bottom = std::max(setUp.bottom, printer.bottom);
    PageRect area;
    area.x = left;
    area.y = top;
    // Written so that NaN sizes give an empty area as well.
    const double width = paperWidth - left - right;
    const double height = paperHeight - top - bottom;
    // Paper 20 wide with margins of 15 on both sides leaves -10, stored as 0; x and y keep their
    // margins even then.
    area.width = width > 0.0 ? width : 0.0;
    area.height = height > 0.0 ? height : 0.0;
    return area;
}
