// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

// Where the age labels along a growth curve go, worked out in the chart's pixels: each beside
// its tick on the curve, on the outer side of the bend, none on top of another.
namespace vandrel {

struct PixelPoint {
    double x = 0;
    double y = 0;  // downwards, as on the screen
};

struct PixelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool Intersects(const PixelRect& other) const;
    bool Contains(const PixelRect& other) const;
    bool Contains(const PixelPoint& point) const;
};

// One label: its tick on the curve, the curve's points just before and after it (a little
// younger and a little older), and the size of its text.
struct CurveLabelRequest {
    PixelPoint before;
    PixelPoint at;
    PixelPoint after;
    double width = 0;
    double height = 0;
};

// The unit vector across the curve at `at`, pointing away from the centre of curvature (the
// convex side). A curve that does not bend there (or a degenerate one) takes the side above it.
PixelPoint OuterNormal(const CurveLabelRequest& request);

// How far a label may be moved out along the normal, beyond `gap`, to clear the obstacles, in
// heights of its text.
inline constexpr double kMostLabelSlide = 2.0;

// The place of each label, in the order asked: `gap` pixels out from its tick along the outer
// normal, or, where that covers an obstacle (a marker of the chart), moved further out in steps
// of half its height up to kMostLabelSlide heights. None for a label that finds no place that
// stays inside `area` and covers no obstacle, no label placed before it and no other label's
// tick. The first labels asked win.
std::vector<std::optional<PixelRect>> PlaceCurveLabels(std::span<const CurveLabelRequest> requests,
                                                       std::span<const PixelRect> obstacles,
                                                       const PixelRect& area, double gap);

}  // namespace vandrel
