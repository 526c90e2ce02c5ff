// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/triangle_geometry.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{
// Coordinates far outside any DC; a damaged food file (NaN or huge nutrients) lands
// there instead of overflowing the integer conversion.
constexpr double kCoordinateLimit = 1.0e6;

// Turns a diagram unit and a pair of shares into whole pixels, and sizes the font and markers to
// match. The TriangleGeometry constructor fixes the side, centre and bottom-left vertex; points,
// grid passes and label places all follow from these. Positions are computed in floating point and
// pass through Truncate at the end, which sends NaN to -1000000 and clamps before the cast, as
// converting an out-of-range double to int is undefined. Since y grows downwards, dividing by a
// rotation turns a vector upwards on screen.
int Truncate(double v)
{
    if (std::isnan(v))
        return static_cast<int>(-kCoordinateLimit);
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

int Truncate(float v)
{
    return Truncate(static_cast<double>(v));
}

// The offset is added before truncation: 70.4 moved by 1 gives 71, so the shadow grid keeps its
// one-pixel distance.
IntPoint TruncatePoint(const std::complex<double>& p, const std::complex<double>& offset)
{
    return {Truncate(p.real() + offset.real()), Truncate(p.imag() + offset.imag())};
}
} // namespace

void PrintTo(const IntPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

void PrintTo(const IntSegment& s, std::ostream* os)
{
    PrintTo(s.a, os);
    *os << "-";
    PrintTo(s.b, os);
}

void PrintTo(const IntRect& r, std::ostream* os)
{
    *os << "[" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
}

// For example, 1200 device pixels at a user scale of 2 give a unit of 10.
float DiagramUnit(int deviceWidth, double userScaleX)
{
    return static_cast<float>(deviceWidth / (60.0 * userScaleX));
}

int ScaledFontSize(int deviceWidth, int deviceHeight, int ppiY, float fontFactor)
{
    const float shorter = static_cast<float>(std::min(deviceWidth, deviceHeight));
    // On 600 x 400 pixels at 96 per inch with factor 1 this is 400 / 192 * 8 = 16.7, hence 16
    // points. The factor divides, so a larger one gives smaller text.
    float f = shorter / (2.0f * static_cast<float>(ppiY) * fontFactor) * 8.0f;
    // A DC without a resolution would give an infinite or undefined size.
    if (!(f >= 3.0f) || !std::isfinite(f))
        f = 3.0f;
    return static_cast<int>(f);
}

IntPoint KeepInside(IntPoint topLeft, int w, int h, int width, int height)
{
    IntPoint p = topLeft;
    // The order matters: min pulls the text back from the far edge, then max has the last word.
    // With width 600, a text 30 wide at 590 moves to 570; one 700 wide would go to -100 and ends
    // at 0.
    p.x = std::max(0, std::min(p.x, width - w));
    p.y = std::max(0, std::min(p.y, height - h));
    return p;
}

TriangleGeometry::TriangleGeometry(float unit)
    : m_unit(unit),
      m_rotation30(std::cos(kPi / 6.0), std::sin(kPi / 6.0)),
      m_rotation60(std::cos(kPi / 3.0), std::sin(kPi / 3.0)),
      m_rotation120(std::cos(2.0 * kPi / 3.0), std::sin(2.0 * kPi / 3.0))
{
    // Side and centre are cut to whole pixels first, and the rest builds on the cut values. A unit
    // of 10 gives side 460 and centre (300, 320).
    const int side = Truncate(46.0f * unit);
    m_side = Complex(side, 0.0);
    m_centre = Complex(Truncate(30.0f * unit), Truncate(32.0f * unit));
    // The centre lies side / root of 3 from the vertex, 30 degrees upwards. For unit 10 that is
    // (230, -132.8), which puts the vertex at (70, 452.8).
    const Complex q = m_side / m_rotation30;
    m_bottomLeft = m_centre - q / kRootOfThree;
}

IntPoint TriangleGeometry::PointAt(double carbohydratePercent, double fatPercent) const
{
    // One step is a tenth of the side, or 10 percentage points, hence the division by 10 below.
    // For unit 10, (0, 100) gives (530, 452) and (100, 0) gives (299, 54): the rounded kPi leaves
    // the apex just short of x = 300.
    const Complex along = m_side / 10.0;
    const Complex across = along / m_rotation60;
    const double g = carbohydratePercent;
    const double l = fatPercent;
    const double x = m_bottomLeft.real() + g * across.real() / 10.0 + along.real() * l / 10.0;
    const double y = m_bottomLeft.imag() + g * across.imag() / 10.0 + along.imag() * l / 10.0;
    return {Truncate(x), Truncate(y)};
}

std::array<TriangleGeometry::GridPass, 3> TriangleGeometry::GridPasses() const
{
    std::array<GridPass, 3> passes;
    GridPass pass;
    pass.start = m_bottomLeft;
    pass.along = m_side / 10.0;
    pass.across = pass.along / m_rotation60;
    for (GridPass& p : passes)
    {
        // The copy is taken before the turn, so the first pass starts at the bottom left. Each
        // turn of 120 degrees is clockwise on screen: next the apex, then the bottom right.
        p = pass;
        pass.start = m_centre + m_rotation120 * (pass.start - m_centre);
        pass.across = pass.across * m_rotation120;
        pass.along = pass.along * m_rotation120;
    }
    return passes;
}

std::array<IntSegment, 10> TriangleGeometry::GridLines(const GridPass& pass,
                                                       const Complex& offset)
{
    std::array<IntSegment, 10> lines;
    for (int c = 0; c < 10; ++c)
    {
        const Complex from = pass.start + static_cast<double>(c) * pass.across;
        const Complex to = from + static_cast<double>(10 - c) * pass.along;
        lines[c] = {TruncatePoint(from, offset), TruncatePoint(to, offset)};
    }
    return lines;
}

std::array<IntPoint, 3> TriangleGeometry::LabelPositions(int w, int h) const
{
    const float u = m_unit;
    const float third = static_cast<float>(h) / 3.0f;
    const IntPoint apex = PointAt(100.0, 0.0);
    const IntPoint fatCorner = PointAt(0.0, 100.0);
    const IntPoint proteinCorner = PointAt(0.0, 0.0);
    // With unit 10 and a text of 60 x 15, the labels land at (299, 29), (510, 457) and (30, 457).
    // They may lie outside the DC; DrawLabels brings them in.
    return {{
        {apex.x, apex.y - Truncate(u + static_cast<float>(h))},
        {fatCorner.x + Truncate(u - 0.5f * static_cast<float>(w)), fatCorner.y + Truncate(third)},
        {proteinCorner.x - Truncate(0.5f * static_cast<float>(w) + u),
         proteinCorner.y + Truncate(third)},
    }};
}

int TriangleGeometry::MarkerRadius() const
{
    // Below a unit of 1 the radius is 0 and the markers have empty boxes.
    return Truncate(m_unit);
}

IntRange TriangleGeometry::VerticalExtent(int h) const
{
    // Label widths do not move labels up or down: any width will do.
    const std::array<IntPoint, 3> labels = LabelPositions(0, h);
    const int base = PointAt(0.0, 0.0).y;
    IntRange range;
    range.top = std::min(labels[0].y, PointAt(100.0, 0.0).y - 2 * MarkerRadius());
    // Labels or ring may reach lower. With unit 10 and h = 12 the labels end at 468 and a ring on
    // the base at 472, so 472 counts.
    range.bottom = std::max({labels[1].y + h, labels[2].y + h, base + 2 * MarkerRadius()});
    return range;
}

IntPoint TriangleGeometry::NumberPosition(IntPoint centre, int radius, int h)
{
    // A marker of radius 10 at (100, 100) with h = 15 puts the number at (110, 80).
    return {centre.x + radius, centre.y - radius - (2 * h) / 3};
}

IntRect TriangleGeometry::CircleBox(IntPoint centre, int radius)
{
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

MarkerShape TriangleGeometry::MarkerDiscs(const Marker& marker, int radius)
{
    const IntPoint centre{marker.x, marker.y};
    MarkerShape shape;
    // discs holds two entries and add does not check, so a marker with a third disc needs a larger
    // array.
    auto add = [&](int r, MarkerFill fill) { shape.discs[shape.count++] = {CircleBox(centre, r), fill}; };
    switch (marker.kind)
    {
    case MarkerKind::Reference: add(radius, MarkerFill::StockRed); break;
    case MarkerKind::MealFood: add(radius, MarkerFill::StockGreen); break;
    case MarkerKind::MealAtSelection: add(radius, MarkerFill::TableGrey); break;
    case MarkerKind::MealTotal:
        // The wide ring goes first: added after the centre, it would cover it.
        add(2 * radius, MarkerFill::TableYellow);
        add(radius, MarkerFill::TableBlack);
        break;
    case MarkerKind::CurrentFood: add(radius, MarkerFill::TableGreen); break;
    default: break; // None, or a kind no marker has
    }
    return shape;
}
