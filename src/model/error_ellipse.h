// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The error ellipse of a point measured as two ratios with correlated errors, as a closed
// polyline in chart coordinates.
namespace vandrel {

// For two variables, 95 % of the probability lies within 2.4477 (the square root of the 95 %
// point of chi-square with 2 degrees of freedom, 5.9915) times the 1-sigma ellipse.
inline constexpr double kEllipseScale95 = 2.4477;

// Steps of the angle around an ellipse: smooth at any size a chart shows.
inline constexpr int kEllipseSegments = 72;

struct EllipsePoint {
    double x = 0;
    double y = 0;
};

// An error ellipse of the standard steps as the few numbers its points are made from: its
// centre and the Cholesky factor of its scaled covariance, [[rx, 0], [ry r, ry sqrt(1 - r^2)]].
// Thousands of samples keep these rather than 73 points each, and a chart makes only the points
// it draws.
struct EllipseShape {
    double x = 0;
    double y = 0;
    double rx = 0;
    double ry = 0;
    double correlation = 0;
    double rest = 0;  // sqrt(1 - correlation^2)
};

// The cosine and sine of each of the kEllipseSegments steps of the angle.
const std::array<EllipsePoint, kEllipseSegments>& StandardCircle();

// The point of the ellipse at a step of the unit circle.
inline EllipsePoint PointOn(const EllipseShape& shape, const EllipsePoint& unit) {
    return {shape.x + shape.rx * unit.x,
            shape.y + shape.ry * (shape.correlation * unit.x + shape.rest * unit.y)};
}

// Point k of the ellipse's kEllipseSegments + 1 (the last repeats the first): point k of
// ErrorEllipse with the standard steps, to the last bit.
inline EllipsePoint PointOf(const EllipseShape& shape, std::size_t k) {
    return PointOn(shape, StandardCircle()[k % kEllipseSegments]);
}

// The closed outline of kEllipseSegments + 1 points of the shape: ErrorEllipse with the standard
// steps, to the last bit.
std::vector<EllipsePoint> OutlineOf(const EllipseShape& shape);

// The shape of ErrorEllipse(x, y, sigmaX, sigmaY, correlation, scale) with the standard steps;
// none where that is empty.
std::optional<EllipseShape> ErrorEllipseShape(double x, double y, double sigmaX, double sigmaY,
                                              double correlation, double scale = kEllipseScale95);

// The ellipse {d : d' C^-1 d = scale^2} around (x, y), with C the covariance of the 1-sigma
// errors sigmaX, sigmaY and their correlation, traced by `segments` steps of the angle and
// closed by repeating its first point. Empty where an input is not finite, an error is negative,
// the correlation lies outside [-1, 1] or segments is below 3.
std::vector<EllipsePoint> ErrorEllipse(double x, double y, double sigmaX, double sigmaY,
                                       double correlation, double scale = kEllipseScale95,
                                       int segments = kEllipseSegments);

}  // namespace vandrel
