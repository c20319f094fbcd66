// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_ellipse.h"

#include <cmath>
#include <numbers>

namespace vandrel {
namespace {

// The cosine and sine of each step of the angle, in the order the ellipse is traced.
std::vector<EllipsePoint> UnitCircle(int segments) {
    std::vector<EllipsePoint> circle;
    circle.reserve(static_cast<std::size_t>(segments));
    for (int k = 0; k < segments; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / segments;
        circle.push_back({std::cos(angle), std::sin(angle)});
    }
    return circle;
}

}  // namespace

std::vector<EllipsePoint> ErrorEllipse(double x, double y, double sigmaX, double sigmaY,
                                       double correlation, double scale, int segments) {
    for (double v : {x, y, sigmaX, sigmaY, correlation, scale}) {
        if (!std::isfinite(v)) {
            return {};
        }
    }
    if (sigmaX < 0 || sigmaY < 0 || scale < 0 || std::fabs(correlation) > 1.0 || segments < 3) {
        return {};
    }
    // With the Cholesky factor of the covariance, L = [[sx, 0], [r sy, sqrt(1 - r^2) sy]], the
    // unit circle maps onto the 1-sigma ellipse, whatever the correlation's sign or size.
    const double rest = std::sqrt(1.0 - correlation * correlation);
    // Every ellipse of a chart steps through the same angles: their cosines and sines are
    // computed once (for thousands of samples they were a quarter of a Calculate).
    static const std::vector<EllipsePoint> standardCircle = UnitCircle(kEllipseSegments);
    const std::vector<EllipsePoint> otherCircle =
        segments == kEllipseSegments ? std::vector<EllipsePoint>{} : UnitCircle(segments);
    const std::vector<EllipsePoint>& circle =
        segments == kEllipseSegments ? standardCircle : otherCircle;
    const double rx = scale * sigmaX, ry = scale * sigmaY;
    // No point can exceed these bounds (|cos|, |sin| <= 1 and rounding keeps order): when they
    // are finite, so is every point, and the points need no check of their own.
    const bool bounded = std::isfinite(std::fabs(x) + rx) &&
                         std::isfinite(std::fabs(y) + ry * (std::fabs(correlation) + rest));
    std::vector<EllipsePoint> points(circle.size() + 1);
    for (std::size_t k = 0; k < circle.size(); ++k) {
        const double c = circle[k].x, s = circle[k].y;
        points[k] = {x + rx * c, y + ry * (correlation * c + rest * s)};
        if (!bounded && (!std::isfinite(points[k].x) || !std::isfinite(points[k].y))) {
            return {};
        }
    }
    points.back() = points.front();
    return points;
}

}  // namespace vandrel
