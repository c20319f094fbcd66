// SPDX-License-Identifier: GPL-3.0-or-later
#include "york_overdispersion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vandrel {
namespace {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

// The parameters: intercept a, slope b and l = log w, as IsoplotR's optimiser takes them (the
// logarithm keeps w positive and makes its error that of a scale).
enum { kA = 0, kB = 1, kL = 2 };

struct Objective {
    double value = 0;
    Vector3 gradient{};
    Matrix3 hessian{};
};

// Minus the log likelihood of IsoplotR's LL_MLyork_ablw for a dispersion of the intercept, with
// the true x of every point profiled out: per point 0.5 (log det E + r^2 / V), where E is the
// point's covariance with w^2 added to var(y), r = Y - a - b X its residual and
// V = var(y) + w^2 - 2 b cov(x, y) + b^2 var(x) the variance of that residual. Its first and
// second derivatives are exact, for Newton steps and for the covariance of the fit.
Objective MinusLogLikelihood(std::span<const YorkPoint> points, const Vector3& p,
                             bool withDerivatives = true) {
    const double a = p[kA], b = p[kB];
    const double s = std::exp(2.0 * p[kL]);  // w^2
    Objective o;
    double gA = 0, gB = 0, gL = 0, hAA = 0, hAB = 0, hAL = 0, hBB = 0, hBL = 0, hLL = 0;
    for (const YorkPoint& pt : points) {
        const double e11 = pt.sigmaX * pt.sigmaX;
        const double e22 = pt.sigmaY * pt.sigmaY;
        const double c = pt.correlation * pt.sigmaX * pt.sigmaY;
        const double r = pt.y - a - b * pt.x;
        const double v = e22 + s - 2.0 * b * c + b * b * e11;
        const double d = e11 * (e22 + s) - c * c;
        const double iv = 1.0 / v;
        const double r2 = r * r;
        o.value += 0.5 * (std::log(d) + r2 * iv);
        if (!withDerivatives) {
            continue;
        }
        // With r_a = -1, r_b = -x, v_b = 2 (b var(x) - cov), v_l = 2 w^2, v_bb = 2 var(x),
        // v_ll = 4 w^2, and d log det E / dl = 2 w^2 var(x) / det E.
        const double x = pt.x;
        const double vB = 2.0 * (b * e11 - c);
        const double iv2 = iv * iv, iv3 = iv2 * iv;
        const double logDL = 2.0 * s * e11 / d;
        gA += -2.0 * r * iv;
        gB += -2.0 * r * x * iv - r2 * vB * iv2;
        gL += -2.0 * s * r2 * iv2 + logDL;
        hAA += 2.0 * iv;
        hAB += 2.0 * x * iv + 2.0 * r * vB * iv2;
        hAL += 4.0 * r * s * iv2;
        hBB += 2.0 * x * x * iv + 4.0 * r * x * vB * iv2 - 2.0 * r2 * e11 * iv2 +
               2.0 * r2 * vB * vB * iv3;
        hBL += 4.0 * r * x * s * iv2 + 4.0 * r2 * vB * s * iv3;
        hLL += -4.0 * s * r2 * iv2 + 8.0 * s * s * r2 * iv3 + 2.0 * logDL - logDL * logDL;
    }
    o.gradient = {0.5 * gA, 0.5 * gB, 0.5 * gL};
    o.hessian = {{{0.5 * hAA, 0.5 * hAB, 0.5 * hAL},
                  {0.5 * hAB, 0.5 * hBB, 0.5 * hBL},
                  {0.5 * hAL, 0.5 * hBL, 0.5 * hLL}}};
    return o;
}

// The inverse of a symmetric 3 x 3 matrix by cofactors; none where it is not positive definite
// (then the point found is no maximum of the likelihood, or the data do not fix it).
std::optional<Matrix3> InversePositiveDefinite(const Matrix3& m) {
    const double minor1 = m[0][0];
    const double minor2 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    Matrix3 cofactor{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cofactor[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    }
    const double det =
        m[0][0] * cofactor[0][0] + m[0][1] * cofactor[0][1] + m[0][2] * cofactor[0][2];
    if (!(minor1 > 0) || !(minor2 > 0) || !(det > 0) || !std::isfinite(det)) {
        return std::nullopt;
    }
    Matrix3 inverse{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            inverse[i][j] = cofactor[j][i] / det;
        }
    }
    return inverse;
}

// Solves (H + mu diag(H)) x = -g, Levenberg and Marquardt's damped Newton step.
std::optional<Vector3> DampedStep(const Objective& o, double mu) {
    Matrix3 m = o.hessian;
    for (int i = 0; i < 3; ++i) {
        m[i][i] += mu * std::fabs(o.hessian[i][i]);
    }
    const auto inverse = InversePositiveDefinite(m);
    if (!inverse) {
        return std::nullopt;
    }
    Vector3 step{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            step[i] -= (*inverse)[i][j] * o.gradient[j];
        }
    }
    return step;
}

bool AllFinite(const Objective& o) {
    if (!std::isfinite(o.value)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(o.gradient[i])) {
            return false;
        }
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(o.hessian[i][j])) {
                return false;
            }
        }
    }
    return true;
}

// The answer where the data ask for no dispersion: York's line and errors, w = 0.
OverdispersedYorkFit YorksLine(const YorkFit& york) {
    OverdispersedYorkFit fit;
    fit.n = york.n;
    fit.slope = york.slope;
    fit.slopeSigma = york.slopeSigma;
    fit.intercept = york.intercept;
    fit.interceptSigma = york.interceptSigma;
    return fit;
}

constexpr int kMaxIterations = 2000;
// Newton's steps shrink quadratically near the maximum: after a step this short the point is
// exact to far below the errors.
constexpr double kStepTolerance = 1e-10;
// Below this fraction of the smallest y error the dispersion is nothing: the likelihood keeps
// rising as w falls, and the line is York's.
constexpr double kNoDispersion = 1e-9;

}  // namespace

std::optional<OverdispersedYorkFit> FitYorkOverdispersed(std::span<const YorkPoint> points) {
    if (points.size() < 3) {
        return std::nullopt;
    }
    return FitYorkOverdispersed(points, FitYork(points));
}

std::optional<OverdispersedYorkFit> FitYorkOverdispersed(std::span<const YorkPoint> points,
                                                         const std::optional<YorkFit>& york) {
    if (points.size() < 3) {
        return std::nullopt;
    }
    if (!york || !york->mswd) {
        return std::nullopt;
    }
    // Start from York's line and the w that would bring its MSWD to 1 at points of average
    // residual variance; where the data scatter no more than their errors, from a small w.
    double meanVariance = 0, smallestSigmaY = points[0].sigmaY;
    for (const YorkPoint& pt : points) {
        const double c = pt.correlation * pt.sigmaX * pt.sigmaY;
        meanVariance += pt.sigmaY * pt.sigmaY - 2.0 * york->slope * c +
                        york->slope * york->slope * pt.sigmaX * pt.sigmaX;
        smallestSigmaY = std::min(smallestSigmaY, pt.sigmaY);
    }
    meanVariance /= static_cast<double>(points.size());
    const double startVariance = std::max(*york->mswd - 1.0, 0.01) * meanVariance;
    // The likelihood's rate in w^2 at w = 0 on York's line (which is the best line there):
    // where it does not rise with w, its maximum over w >= 0 is at w = 0, and the line is York's.
    double rateAtZero = 0;
    for (const YorkPoint& pt : points) {
        const double e11 = pt.sigmaX * pt.sigmaX, e22 = pt.sigmaY * pt.sigmaY;
        const double c = pt.correlation * pt.sigmaX * pt.sigmaY;
        const double r = pt.y - york->intercept - york->slope * pt.x;
        const double v = e22 - 2.0 * york->slope * c + york->slope * york->slope * e11;
        rateAtZero += e11 / (e11 * e22 - c * c) - r * r / (v * v);
    }
    if (!(rateAtZero < 0)) {
        return YorksLine(*york);
    }
    Vector3 p{york->intercept, york->slope, 0.5 * std::log(startVariance)};
    const double lowestL = std::log(kNoDispersion * smallestSigmaY);
    if (!std::isfinite(p[kL]) || !std::isfinite(lowestL)) {
        return std::nullopt;
    }

    Objective o = MinusLogLikelihood(points, p);
    double mu = 1e-3;
    bool settled = false, noDispersion = false;
    for (int iteration = 0; iteration < kMaxIterations && !settled; ++iteration) {
        if (!AllFinite(o)) {
            return std::nullopt;
        }
        const auto step = DampedStep(o, mu);
        Vector3 next = p;
        if (step) {
            for (int i = 0; i < 3; ++i) {
                next[i] += (*step)[i];
            }
        }
        bool small = step.has_value();
        for (int i = 0; step && i < 3; ++i) {
            small = small && std::fabs((*step)[i]) <= kStepTolerance * (1.0 + std::fabs(p[i]));
        }
        // The derivatives are needed only where the step is taken.
        const double trial = step ? MinusLogLikelihood(points, next, false).value : o.value;
        if (step && std::isfinite(trial) && trial <= o.value) {
            p = next;
            o = MinusLogLikelihood(points, p);
            mu = std::max(mu / 10.0, 1e-12);
            settled = small;
            if (p[kL] < lowestL) {
                noDispersion = true;
                break;
            }
        } else {
            mu *= 10.0;
            // A step too short to matter that does not go downhill, or no step downhill however
            // short: the minimum to the last bits of the objective, whose rounding hides the rest.
            settled = small || mu > 1e12;
        }
    }
    if (noDispersion) {
        return YorksLine(*york);
    }
    OverdispersedYorkFit fit;
    fit.n = static_cast<int>(points.size());
    if (!settled || !AllFinite(o)) {
        return std::nullopt;
    }
    const auto covariance = InversePositiveDefinite(o.hessian);
    if (!covariance) {
        return std::nullopt;
    }
    fit.intercept = p[kA];
    fit.slope = p[kB];
    fit.interceptSigma = std::sqrt((*covariance)[kA][kA]);
    fit.slopeSigma = std::sqrt((*covariance)[kB][kB]);
    fit.w = std::exp(p[kL]);
    // IsoplotR: s[w] = w sqrt(var(log w)).
    fit.wSigma = fit.w * std::sqrt((*covariance)[kL][kL]);
    if (!std::isfinite(fit.interceptSigma) || !std::isfinite(fit.slopeSigma) ||
        !std::isfinite(*fit.wSigma) || !std::isfinite(fit.w)) {
        return std::nullopt;
    }
    return fit;
}

}  // namespace vandrel
