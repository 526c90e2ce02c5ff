// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iosfwd>

/// How the printed diagram fills its pages. Every page starts with the title line
/// and half a line of space. The first page then holds the diagram, as wide as the
/// page, half a line of space and the legend (its column names, as many rows as
/// fit, and a line for the caption of its shares); legend rows that do not fit go on
/// to the next pages, each with the title line and the column names again. Lengths
/// are in any one unit.
struct TrianglePagePlan
{
    int pages = 1;
    std::size_t firstPageRows = 0; // legend rows under the diagram
    std::size_t rowsPerPage = 0;   // legend rows on each page after the first
};
bool operator==(const TrianglePagePlan& a, const TrianglePagePlan& b);
void PrintTo(const TrianglePagePlan& plan, std::ostream* os);

/// Lines of space around and beside the legend: the title line and the half line
/// under it, the column names, the caption.
constexpr double kTriangleTitleLines = 1.5;
constexpr double kTriangleLegendGapLines = 0.5;
constexpr double kTriangleLegendExtraLines = 2.0;

/// The plan for an area pageHeight high, a diagram diagramHeight high, lines
/// lineHeight high and rows legend rows. A page with no room for a row after the
/// first takes every row on the first page (where they run off its end) rather than
/// making pages without end.
TrianglePagePlan PlanTrianglePages(double pageHeight, double diagramHeight, double lineHeight,
                                   std::size_t rows);

/// The legend rows page p (from 1) shows: [first, end).
struct RowRange
{
    std::size_t first = 0;
    std::size_t end = 0;
};
RowRange LegendRowsOnPage(const TrianglePagePlan& plan, int page, std::size_t rows);
