// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/triangle_geometry.h"

#include <vector>

/// All 30 grid lines of the diagram, pass by pass, moved by offset: what the diagram
/// draws, gathered for the tests and the benchmark's bare drawing.
inline std::vector<IntSegment> GridSegments(const TriangleGeometry& geometry, const TriangleGeometry::Complex& offset)
{
    std::vector<IntSegment> segments;
    for (const TriangleGeometry::GridPass& pass : geometry.GridPasses())
    {
        const auto lines = TriangleGeometry::GridLines(pass, offset);
        segments.insert(segments.end(), lines.begin(), lines.end());
    }
    return segments;
}
