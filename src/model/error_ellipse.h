// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The ellipse {d : d' C^-1 d = scale^2} around (x, y), with C the covariance of the 1-sigma
// errors sigmaX, sigmaY and their correlation, traced by `segments` steps of the angle and
// closed by repeating its first point. Empty where an input is not finite, an error is negative,
// the correlation lies outside [-1, 1] or segments is below 3.
std::vector<EllipsePoint> ErrorEllipse(double x, double y, double sigmaX, double sigmaY,
                                       double correlation, double scale = kEllipseScale95,
                                       int segments = kEllipseSegments);

}  // namespace vandrel
