// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_ellipse.h"

#include <algorithm>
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

bool Drawable(double x, double y, double sigmaX, double sigmaY, double correlation, double scale,
              int segments) {
    for (double v : {x, y, sigmaX, sigmaY, correlation, scale}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return sigmaX >= 0 && sigmaY >= 0 && scale >= 0 && std::fabs(correlation) <= 1.0 &&
           segments >= 3;
}

// With the Cholesky factor of the covariance, L = [[sx, 0], [r sy, sqrt(1 - r^2) sy]], the unit
// circle maps onto the 1-sigma ellipse, whatever the correlation's sign or size.
EllipseShape ShapeOf(double x, double y, double sigmaX, double sigmaY, double correlation,
                     double scale) {
    return {x,
            y,
            scale * sigmaX,
            scale * sigmaY,
            correlation,
            std::sqrt(1.0 - correlation * correlation)};
}

// No point can exceed these bounds (|cos|, |sin| <= 1 and rounding keeps order): when they are
// finite, so is every point, and the points need no check of their own.
bool Bounded(const EllipseShape& e) {
    return std::isfinite(std::fabs(e.x) + e.rx) &&
           std::isfinite(std::fabs(e.y) + e.ry * (std::fabs(e.correlation) + e.rest));
}

bool AllPointsFinite(const EllipseShape& e, const std::vector<EllipsePoint>& circle) {
    for (const EllipsePoint& unit : circle) {
        const EllipsePoint p = PointOn(e, unit);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
    }
    return true;
}

const std::vector<EllipsePoint>& StandardCircleList() {
    static const std::vector<EllipsePoint> circle = UnitCircle(kEllipseSegments);
    return circle;
}

}  // namespace

const std::array<EllipsePoint, kEllipseSegments>& StandardCircle() {
    // Every ellipse of a chart steps through the same angles: their cosines and sines are
    // computed once (for thousands of samples they were a quarter of a Calculate).
    static const std::array<EllipsePoint, kEllipseSegments> circle = [] {
        std::array<EllipsePoint, kEllipseSegments> steps;
        const std::vector<EllipsePoint>& list = StandardCircleList();
        std::copy(list.begin(), list.end(), steps.begin());
        return steps;
    }();
    return circle;
}

std::vector<EllipsePoint> OutlineOf(const EllipseShape& shape) {
    std::vector<EllipsePoint> points(kEllipseSegments + 1);
    for (std::size_t k = 0; k < points.size(); ++k) {
        points[k] = PointOf(shape, k);
    }
    return points;
}

std::optional<EllipseShape> ErrorEllipseShape(double x, double y, double sigmaX, double sigmaY,
                                              double correlation, double scale) {
    if (!Drawable(x, y, sigmaX, sigmaY, correlation, scale, kEllipseSegments)) {
        return std::nullopt;
    }
    const EllipseShape shape = ShapeOf(x, y, sigmaX, sigmaY, correlation, scale);
    if (!Bounded(shape) && !AllPointsFinite(shape, StandardCircleList())) {
        return std::nullopt;
    }
    return shape;
}

std::vector<EllipsePoint> ErrorEllipse(double x, double y, double sigmaX, double sigmaY,
                                       double correlation, double scale, int segments) {
    if (!Drawable(x, y, sigmaX, sigmaY, correlation, scale, segments)) {
        return {};
    }
    const EllipseShape shape = ShapeOf(x, y, sigmaX, sigmaY, correlation, scale);
    const std::vector<EllipsePoint> otherCircle =
        segments == kEllipseSegments ? std::vector<EllipsePoint>{} : UnitCircle(segments);
    const std::vector<EllipsePoint>& circle =
        segments == kEllipseSegments ? StandardCircleList() : otherCircle;
    if (!Bounded(shape) && !AllPointsFinite(shape, circle)) {
        return {};
    }
    std::vector<EllipsePoint> points(circle.size() + 1);
    for (std::size_t k = 0; k < circle.size(); ++k) {
        points[k] = PointOn(shape, circle[k]);
    }
    points.back() = points.front();
    return points;
}

}  // namespace vandrel
