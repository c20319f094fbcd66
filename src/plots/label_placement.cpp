// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_placement.h"

#include <cmath>

namespace vandrel {
namespace {

// Below this many pixels of bulge the curve counts as straight at the tick.
constexpr double kStraightBulge = 0.05;

}  // namespace

bool PixelRect::Intersects(const PixelRect& other) const {
    return left < other.Right() && other.left < Right() && top < other.Bottom() &&
           other.top < Bottom();
}

bool PixelRect::Contains(const PixelRect& other) const {
    return other.left >= left && other.Right() <= Right() && other.top >= top &&
           other.Bottom() <= Bottom();
}

bool PixelRect::Contains(const PixelPoint& point) const {
    return point.x >= left && point.x <= Right() && point.y >= top && point.y <= Bottom();
}

PixelPoint OuterNormal(const CurveLabelRequest& request) {
    const double tx = request.after.x - request.before.x;
    const double ty = request.after.y - request.before.y;
    const double length = std::hypot(tx, ty);
    if (!(length > 0) || !std::isfinite(length)) {
        return {0, -1};
    }
    PixelPoint normal{-ty / length, tx / length};
    // The middle point of a bent stretch bulges out of its chord towards the convex side.
    const double bulgeX = request.at.x - (request.before.x + request.after.x) / 2;
    const double bulgeY = request.at.y - (request.before.y + request.after.y) / 2;
    double side = normal.x * bulgeX + normal.y * bulgeY;
    if (std::abs(side) < kStraightBulge) {
        side = -normal.y;  // straight: the label goes above the line
        if (side == 0) {
            side = normal.x;  // a vertical line: to its right
        }
    }
    if (side < 0) {
        normal = {-normal.x, -normal.y};
    }
    return normal;
}

std::vector<std::optional<PixelRect>> PlaceCurveLabels(std::span<const CurveLabelRequest> requests,
                                                       std::span<const PixelRect> obstacles,
                                                       const PixelRect& area, double gap) {
    std::vector<std::optional<PixelRect>> places;
    places.reserve(requests.size());
    std::vector<PixelRect> placed;
    // Only a marker in the way moves a label further out; a label that would leave the area or
    // meet another label or tick is left out, so that crowded ages do not pile up outwards.
    enum class Fit { Yes, Obstacle, No };
    const auto fit = [&](const CurveLabelRequest& request, const PixelRect& rect) {
        if (!std::isfinite(rect.left) || !std::isfinite(rect.top) || !area.Contains(rect)) {
            return Fit::No;
        }
        for (const PixelRect& other : placed) {
            if (rect.Intersects(other)) {
                return Fit::No;
            }
        }
        for (const CurveLabelRequest& other : requests) {
            if (&other != &request && rect.Contains(other.at)) {
                return Fit::No;
            }
        }
        for (const PixelRect& obstacle : obstacles) {
            if (rect.Intersects(obstacle)) {
                return Fit::Obstacle;
            }
        }
        return Fit::Yes;
    };
    for (const CurveLabelRequest& request : requests) {
        const PixelPoint n = OuterNormal(request);
        // The centre goes out along the normal until the rectangle's nearest side is the wanted
        // distance off the tick: a rectangle reaches w/2 |nx| + h/2 |ny| from its centre in
        // direction n.
        const double halfExtent =
            request.width / 2 * std::abs(n.x) + request.height / 2 * std::abs(n.y);
        std::optional<PixelRect> place;
        for (double slide = 0; slide <= kMostLabelSlide; slide += 0.5) {
            const double reach = gap + slide * request.height + halfExtent;
            const PixelRect rect{request.at.x + n.x * reach - request.width / 2,
                                 request.at.y + n.y * reach - request.height / 2, request.width,
                                 request.height};
            const Fit result = fit(request, rect);
            if (result == Fit::Yes) {
                place = rect;
            }
            if (result != Fit::Obstacle) {
                break;
            }
        }
        places.push_back(place);
        if (place) {
            placed.push_back(*place);
        }
    }
    return places;
}

}  // namespace vandrel
