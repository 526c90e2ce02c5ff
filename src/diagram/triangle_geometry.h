// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <iosfwd>
#include <vector>

/// A point of the diagram in the DC's logical pixels (y grows downwards).
struct IntPoint
{
    int x = 0;
    int y = 0;
};

inline bool operator==(const IntPoint& a, const IntPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const IntPoint& a, const IntPoint& b) { return !(a == b); }

/// One grid line, from a to b.
struct IntSegment
{
    IntPoint a;
    IntPoint b;
};

inline bool operator==(const IntSegment& s, const IntSegment& t) { return s.a == t.a && s.b == t.b; }
inline bool operator!=(const IntSegment& s, const IntSegment& t) { return !(s == t); }

/// The box an ellipse is drawn in: top-left corner and extent.
struct IntRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline bool operator==(const IntRect& a, const IntRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

/// The diagram's markers, each drawn its own way (TriangleGeometry::MarkerDiscs).
enum class MarkerKind : std::int32_t
{
    None = -1,           ///< no marker (the legend's header): nothing is drawn
    Reference = 0,       ///< the reference balance
    MealFood = 1,        ///< a food of the meal
    MealAtSelection = 2, ///< the meal as it was when the current food was chosen
    MealTotal = 3,       ///< the whole meal: a centre in a ring twice its radius
    CurrentFood = 4,     ///< the food being stepped
};

/// A marker to draw: its centre and its kind (any kind but those named draws nothing).
struct Marker
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    MarkerKind kind = MarkerKind::Reference;
};

/// The fill of one disc of a marker; the window maps it to a colour.
enum class MarkerFill
{
    StockRed,
    StockGreen,
    TableGrey,   // colour table entry 3
    TableYellow, // entry 6
    TableBlack,  // entry 5
    TableGreen,  // entry 7
};

struct MarkerDisc
{
    IntRect box;
    MarkerFill fill = MarkerFill::StockRed;
};

/// The discs of one marker, drawn in order (the meal total's ring first, then its centre).
struct MarkerShape
{
    int count = 0;
    std::array<MarkerDisc, 2> discs{};
};

void PrintTo(const IntPoint& p, std::ostream* os);
void PrintTo(const IntSegment& s, std::ostream* os);
void PrintTo(const IntRect& r, std::ostream* os);

/// The diagram unit: one sixtieth of the DC's width in logical units.
/// deviceWidth is in device pixels, userScaleX the DC's horizontal user scale.
float DiagramUnit(int deviceWidth, double userScaleX);

/// The point size of the diagram's font for a DC of width x height device pixels with
/// a vertical resolution of ppiY; never below 3.
int ScaledFontSize(int deviceWidth, int deviceHeight, int ppiY, float fontFactor);

/// The top-left corner of a text of w x h moved as little as needed to lie inside
/// the area from (0, 0) to (width, height): a label the diagram places past an edge
/// of a narrow or low window shows whole. A text larger than the area keeps its
/// top-left corner inside it.
IntPoint KeepInside(IntPoint topLeft, int w, int h, int width, int height);

/// Rows from top to bottom, both included.
struct IntRange
{
    int top = 0;
    int bottom = 0;
};

/// The equilateral triangle of the diagram, built for one diagram unit. Every
/// coordinate handed out is truncated toward zero, so the stored constants below
/// (not the exact values) decide the pixels.
class TriangleGeometry
{
public:
    using Complex = std::complex<double>;

    static constexpr double kPi = 3.1415927;
    static constexpr double kRootOfThree = 1.7320508;

    /// The starting vertex and the two unit steps of one grid pass.
    struct GridPass
    {
        Complex start;
        Complex across;
        Complex along;
    };

    explicit TriangleGeometry(float unit);

    float Unit() const { return m_unit; }
    const Complex& Rotation30() const { return m_rotation30; }
    const Complex& Rotation60() const { return m_rotation60; }
    const Complex& Rotation120() const { return m_rotation120; }
    const Complex& Centre() const { return m_centre; }
    const Complex& Side() const { return m_side; }
    const Complex& BottomLeft() const { return m_bottomLeft; }

    /// The point of a composition: (0, 0) is the protein corner (bottom left),
    /// (100, 0) the carbohydrate corner (apex), (0, 100) the fat corner (bottom right).
    IntPoint PointAt(double carbohydratePercent, double fatPercent) const;

    /// The three grid passes: from the bottom-left vertex, the apex and the bottom-right
    /// vertex, each rotated 120 degrees about the centre from the one before.
    std::array<GridPass, 3> GridPasses() const;

    /// The ten lines of one pass (the side itself and the nine parallels), moved by offset.
    static std::array<IntSegment, 10> GridLines(const GridPass& pass, const Complex& offset);

    /// Top-left corners of the carbohydrate, fat and protein labels, for a text extent
    /// of w x h (the protein label's, used for all three).
    std::array<IntPoint, 3> LabelPositions(int w, int h) const;

    /// The marker radius: the unit truncated.
    int MarkerRadius() const;

    /// The rows the diagram draws on, with labels h high: from the top of the
    /// carbohydrate label to the bottom of the two lower labels or of a meal total's
    /// ring on the base, whichever is lower.
    IntRange VerticalExtent(int h) const;

    /// Where the number of a marker of that radius about centre goes: the top-left
    /// corner of a number h high, beside the marker's upper right.
    static IntPoint NumberPosition(IntPoint centre, int radius, int h);

    /// The box of a circle of the given radius about centre.
    static IntRect CircleBox(IntPoint centre, int radius);

    /// The discs of a marker of radius r; none for an unknown kind.
    static MarkerShape MarkerDiscs(const Marker& marker, int radius);

private:
    float m_unit;
    Complex m_rotation30;
    Complex m_rotation60;
    Complex m_rotation120;
    Complex m_centre;
    Complex m_side;
    Complex m_bottomLeft;
};
