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
                                                       const PixelRect& area, double gap) {
    std::vector<std::optional<PixelRect>> places;
    places.reserve(requests.size());
    std::vector<PixelRect> placed;
    for (const CurveLabelRequest& request : requests) {
        const PixelPoint n = OuterNormal(request);
        // The centre goes out along the normal until the rectangle's nearest side is `gap` off
        // the tick: a rectangle reaches w/2 |nx| + h/2 |ny| from its centre in direction n.
        const double reach =
            gap + request.width / 2 * std::abs(n.x) + request.height / 2 * std::abs(n.y);
        const PixelRect rect{request.at.x + n.x * reach - request.width / 2,
                             request.at.y + n.y * reach - request.height / 2, request.width,
                             request.height};
        bool fits = std::isfinite(rect.left) && std::isfinite(rect.top) && area.Contains(rect);
        for (const PixelRect& other : placed) {
            fits = fits && !rect.Intersects(other);
        }
        for (const CurveLabelRequest& other : requests) {
            fits = fits && (&other == &request || !rect.Contains(other.at));
        }
        places.push_back(fits ? std::optional<PixelRect>(rect) : std::nullopt);
        if (fits) {
            placed.push_back(rect);
        }
    }
    return places;
}

}  // namespace vandrel
