// SPDX-License-Identifier: GPL-3.0-or-later
#include "york_regression.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vandrel {
namespace {

// Fits a straight line to points with correlated errors in both coordinates by iterating on the
// slope. FitYork rejects unusable points, turns the errors into weights and starts from the
// ordinary least-squares slope. Its round lambda then derives a new slope from the current one
// until the change is negligible. Each round leaves its weights, centre and betas in variables
// outside the lambda, and the error calculation after the loop reads them from there.
bool Usable(const YorkPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.sigmaX) &&
           std::isfinite(p.sigmaY) && std::isfinite(p.correlation) && p.sigmaX > 0 &&
           p.sigmaY > 0 && std::fabs(p.correlation) <= 1.0;
}

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// The slope settles to the last bits within a few dozen rounds for any real data set.
constexpr int kMaxIterations = 1000;
// Relative to the larger of the two slopes compared: near a slope of 0.5, a change of up to 5e-15
// counts as settled.
constexpr double kSlopeTolerance = 1e-14;

}  // namespace

std::optional<YorkFit> FitYork(std::span<const YorkPoint> points) {
    const std::size_t n = points.size();
    if (n < 2) {
        return std::nullopt;
    }
    for (const YorkPoint& p : points) {
        if (!Usable(p)) {
            return std::nullopt;
        }
    }
    std::vector<double> wX(n), wY(n), alpha(n), W(n), beta(n);
    for (std::size_t i = 0; i < n; ++i) {
        wX[i] = 1.0 / (points[i].sigmaX * points[i].sigmaX);
        wY[i] = 1.0 / (points[i].sigmaY * points[i].sigmaY);
        alpha[i] = std::sqrt(wX[i] * wY[i]);
        // A tiny error can pass Usable and still fail here: 1e-170 squared underflows to 0, which
        // makes the weight infinite.
        if (!AllFinite({wX[i], wY[i], alpha[i]})) {
            return std::nullopt;
        }
    }

    // Start from the ordinary least-squares slope of y on x.
    double meanX = 0, meanY = 0;
    for (const YorkPoint& p : points) {
        meanX += p.x;
        meanY += p.y;
    }
    meanX /= static_cast<double>(n);
    meanY /= static_cast<double>(n);
    double sxx = 0, sxy = 0;
    for (const YorkPoint& p : points) {
        sxx += (p.x - meanX) * (p.x - meanX);
        sxy += (p.x - meanX) * (p.y - meanY);
    }
    // Equal x values give sxx = 0 and no slope. The negated comparison also catches NaN, which sxx
    // <= 0 would let through.
    if (!(sxx > 0) || !std::isfinite(sxy)) {
        return std::nullopt;
    }
    double b = sxy / sxx;

    double xBar = 0, yBar = 0, sumW = 0;
    // One round of York's steps 3 to 6: weights for the current slope, their centre, the new
    // slope. Returns false where a weight or the slope stops being a finite number.
    const auto round = [&](double slope, double& next) {
        sumW = 0;
        double sumWx = 0, sumWy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = points[i].correlation;
            // This equals 1 / (sigmaY^2 + slope^2 sigmaX^2 - 2 slope r sigmaX sigmaY), the inverse
            // variance of the residual. With sigmaX 0.1, sigmaY 0.2, slope 1 and r 0, it is 2500 /
            // 125 = 20, or 1 / 0.05.
            W[i] = wX[i] * wY[i] / (wX[i] + slope * slope * wY[i] - 2.0 * slope * r * alpha[i]);
            // With a correlation of 1 and a slope of sigmaY / sigmaX the residual variance is 0,
            // so the weight has no finite value.
            if (!std::isfinite(W[i]) || !(W[i] > 0)) {
                return false;
            }
            sumW += W[i];
            sumWx += W[i] * points[i].x;
            sumWy += W[i] * points[i].y;
        }
        xBar = sumWx / sumW;
        yBar = sumWy / sumW;
        double numerator = 0, denominator = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = points[i].x - xBar;
            const double v = points[i].y - yBar;
            const double r = points[i].correlation;
            // The adjusted x of the point, measured from xBar. As sigmaX shrinks towards 0, beta
            // tends to u and the two sums become those of ordinary weighted least squares.
            beta[i] = W[i] * (u / wY[i] + slope * v / wX[i] - (slope * u + v) * r / alpha[i]);
            numerator += W[i] * beta[i] * v;
            denominator += W[i] * beta[i] * u;
        }
        next = numerator / denominator;
        return std::isfinite(next);
    };

    bool settled = false;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        double next = 0;
        if (!round(b, next)) {
            return std::nullopt;
        }
        const bool close =
            next == b ||
            std::fabs(next - b) <= kSlopeTolerance * std::max(std::fabs(next), std::fabs(b));
        b = next;
        if (close) {
            settled = true;
            break;
        }
    }
    if (!settled) {
        return std::nullopt;
    }
    // Weights, centre and adjusted points of the final slope, for the intercept and the errors.
    double unused = 0;
    // The last round in the loop worked with the slope before its final update. This pass brings
    // W, the centre and beta into line with b, and the slope it yields is dropped.
    if (!round(b, unused)) {
        return std::nullopt;
    }
    const double a = yBar - b * xBar;
    // The least-squares adjusted points x_i + beta_i: their spread sets the slope's error.
    double adjustedMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        adjustedMean += W[i] * (xBar + beta[i]);
    }
    adjustedMean /= sumW;
    double spread = 0;
    double chiSquare = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = xBar + beta[i] - adjustedMean;
        spread += W[i] * u * u;
        const double residual = points[i].y - b * points[i].x - a;
        chiSquare += W[i] * residual * residual;
    }
    const double slopeVariance = 1.0 / spread;
    // The error of the centre plus that of the slope carried back to x = 0. At an adjusted mean of
    // 20, a slope error of 0.01 alone adds 400 * 0.0001 = 0.04, an intercept error of 0.2.
    const double interceptVariance = 1.0 / sumW + adjustedMean * adjustedMean * slopeVariance;

    YorkFit fit;
    fit.n = static_cast<int>(n);
    fit.slope = b;
    fit.intercept = a;
    fit.slopeSigma = std::sqrt(slopeVariance);
    fit.interceptSigma = std::sqrt(interceptVariance);
    fit.chiSquare = chiSquare;
    if (n > 2) {
        fit.mswd = chiSquare / static_cast<double>(n - 2);
    }
    // Catches what the divisions above let through: a spread of 0, for instance, makes
    // slopeVariance infinite.
    if (!AllFinite({fit.slope, fit.intercept, fit.slopeSigma, fit.interceptSigma, chiSquare}) ||
        (fit.mswd && !std::isfinite(*fit.mswd))) {
        return std::nullopt;
    }
    return fit;
}

}  // namespace vandrel
