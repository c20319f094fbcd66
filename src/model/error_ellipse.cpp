#include "error_ellipse.h"

#include <cmath>
#include <numbers>

namespace vandrel {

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
    std::vector<EllipsePoint> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int k = 0; k < segments; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / segments;
        const double c = std::cos(angle), s = std::sin(angle);
        const EllipsePoint p{x + scale * sigmaX * c,
                             y + scale * sigmaY * (correlation * c + rest * s)};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return {};
        }
        points.push_back(p);
    }
    points.push_back(points.front());
    return points;
}

}  // namespace vandrel
