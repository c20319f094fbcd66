// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

// The straight-line fit to data with errors in both coordinates and correlated errors of York,
// Evensen, Martinez and De Basabe Delgado (2004, Am. J. Phys. 72, 367): the best line of
// maximum likelihood, with the standard errors of its slope and intercept. Isotope ratios that
// share a denominator (207Pb/204Pb against 206Pb/204Pb) have correlated errors, which an
// ordinary least-squares line would ignore.
namespace vandrel {

struct YorkPoint {
    double x = 0;
    double y = 0;
    double sigmaX = 0;       // 1 sigma, absolute
    double sigmaY = 0;       // 1 sigma, absolute
    double correlation = 0;  // between the errors of x and y, from -1 to 1
};

struct YorkFit {
    int n = 0;
    double slope = 0;
    double slopeSigma = 0;  // 1 sigma
    double intercept = 0;
    double interceptSigma = 0;  // 1 sigma
    double chiSquare = 0;       // sum of the weighted squared residuals
    // chiSquare / (n - 2); two points always lie on their line, so there is none for n = 2.
    std::optional<double> mswd;
};

// None when the fit cannot be computed: fewer than 2 points, an error of 0 or a correlation
// outside [-1, 1], a value that is not finite, all x the same (the line would be vertical),
// or an iteration that does not settle.
std::optional<YorkFit> FitYork(std::span<const YorkPoint> points);

}  // namespace vandrel
