// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_intervals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <boost/math/distributions/chi_squared.hpp>

namespace vandrel {
namespace {

// The inner fits of a profile: the other parameters start next to their optimum.
constexpr SearchEffort kProfileEffort{2000, 1e-9, false};

// Spreads are searched on a log scale, which cannot reach 0. The lower bound of the coordinate
// therefore stands for a spread of exactly 0, not for its small exponential.
double NaturalValue(const FitSpace& space, std::size_t k, double u) {
    const FitParam p = space.ParamAt(k);
    if (!IsSpread(p)) {
        return u;
    }
    return u <= space.Lower()[k] ? 0.0 : std::exp(u);
}

// The first numerical step of the Hessian in a coordinate at u.
double HessianStep(double u) {
    // The floor of 0.1 keeps the step from vanishing near u = 0: u = 10 gives 0.01, u = 0 gives
    // 0.0001.
    return 1e-3 * std::max(std::abs(u), 0.1);
}

}  // namespace

double ProfileThreshold() {
    // About 3.84, which is 1.96 squared: the rise in -2 log L at the 95 % limits of one parameter.
    return boost::math::quantile(boost::math::chi_squared(1.0), 0.95);
}

// Inverts a finite-difference Hessian of -2 log L, taken in search coordinates. Parameters at or
// near a bound are left out and get no standard error; the others are then estimated as if those
// were fixed.
ApproximateCovariance HessianCovariance(const FitLikelihood& likelihood, const FitSpace& space,
                                        const BestFit& best, const FitControl& control) {
    ApproximateCovariance out;
    const std::vector<double> u0 = space.Coordinates(best.values);
    // Evaluated again from the coordinates rather than copied from the fit, so the small
    // differences below compare values that went through the same conversion.
    const double f0 = likelihood.Minus2LogL(space.Values(u0));
    auto along = [&](std::size_t k, double h) {
        std::vector<double> u = u0;
        u[k] += h;
        return likelihood.Minus2LogL(space.Values(u));
    };
    // Each coordinate's step is scaled until -2 log L rises by about 0.1 over it, a tenth of its
    // approximate standard error: small enough for the quadratic, large enough for round-off.
    std::vector<std::size_t> inside;  // coordinates away from their bounds
    std::vector<double> steps(space.Size(), 0.0);
    for (std::size_t k = 0; k < space.Size(); ++k) {
        double h = HessianStep(u0[k]);
        double rise = 0;
        for (int iteration = 0; iteration < 4; ++iteration) {
            // The mean of both sides cancels any remaining slope at the optimum and leaves the
            // curvature.
            rise = 0.5 * (along(k, h) + along(k, -h)) - f0;
            // Accepts a rise within a factor e of 0.1, about 0.037 to 0.27. The negated test also
            // stops on NaN, or where the likelihood does not rise at all.
            if (!(rise > 0) || std::abs(std::log(rise / 0.1)) < 1.0) {
                break;
            }
            // The rise grows with the square of the step, so a rise of 10 scales the step by
            // sqrt(0.01) = 0.1. The clamp limits a single correction.
            h *= std::clamp(std::sqrt(0.1 / rise), 1e-3, 1e3);
        }
        steps[k] = h;
        // A spread whose likelihood is flat on its log scale is in effect at 0, its bound.
        const bool flatSpread = IsSpread(space.ParamAt(k)) && !(rise > 1e-6);
        // A margin of two steps keeps every difference point inside the bounds, where the
        // likelihood is still a smooth function of the coordinate.
        if (!flatSpread && u0[k] - 2 * h >= space.Lower()[k] && u0[k] + 2 * h <= space.Upper()[k]) {
            inside.push_back(k);
        }
    }
    const auto n = static_cast<Eigen::Index>(inside.size());
    if (n == 0) {
        return out;
    }
    auto f = [&](std::size_t a, double da, std::size_t b, double db) {
        std::vector<double> u = u0;
        u[a] += da;
        u[b] += db;
        return likelihood.Minus2LogL(space.Values(u));
    };
    Eigen::MatrixXd hessian(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        control.ThrowIfCancelled();
        const std::size_t a = inside[static_cast<std::size_t>(i)];
        const double ha = steps[a];
        // Central second difference; the second offset is 0, so only one coordinate moves.
        hessian(i, i) = (f(a, ha, a, 0) - 2 * f0 + f(a, -ha, a, 0)) / (ha * ha);
        for (Eigen::Index j = 0; j < i; ++j) {
            const std::size_t b = inside[static_cast<std::size_t>(j)];
            const double hb = steps[b];
            // The four corner points give the mixed derivative. Only pairs below the diagonal are
            // computed and mirrored, which saves half of the evaluations.
            hessian(i, j) = hessian(j, i) =
                (f(a, ha, b, hb) - f(a, ha, b, -hb) - f(a, -ha, b, hb) + f(a, -ha, b, -hb)) /
                (4 * ha * hb);
        }
    }
    const Eigen::LLT<Eigen::MatrixXd> llt(hessian);
    // The factorisation fails when the surface is not a proper minimum. The errors then stay
    // empty, and ProfileIntervals falls back to its default steps.
    if (llt.info() != Eigen::Success || !hessian.allFinite()) {
        out.positiveDefinite = false;
        return out;
    }
    // -2 log L has the curvature 2 / variance, hence the factor 2.
    const Eigen::MatrixXd cov = 2.0 * llt.solve(Eigen::MatrixXd::Identity(n, n));
    for (Eigen::Index i = 0; i < n; ++i) {
        const std::size_t a = inside[static_cast<std::size_t>(i)];
        const FitParam pa = space.ParamAt(a);
        // The error of a log turns into that of the spread itself by multiplying with the spread:
        // 0.2 on the log scale at a spread of 0.5 gives 0.1.
        const double scale = IsSpread(pa) ? best.values[Index(pa)] : 1.0;
        if (!(cov(i, i) > 0)) {
            out.positiveDefinite = false;
            continue;
        }
        out.standardError[Index(pa)] = scale * std::sqrt(cov(i, i));
        for (Eigen::Index j = 0; j < n; ++j) {
            const FitParam pb = space.ParamAt(inside[static_cast<std::size_t>(j)]);
            if (cov(j, j) > 0) {
                // No scale is applied here, since to first order it would cancel between numerator
                // and denominator.
                out.correlation[Index(pa)][Index(pb)] =
                    cov(i, j) / std::sqrt(cov(i, i) * cov(j, j));
            }
        }
    }
    return out;
}

// For each free parameter and each direction, steps outwards from the optimum with the other
// parameters fitted again at each point, until -2 log L crosses the target. The crossing is then
// narrowed down to the interval's end.
ProfileResult ProfileIntervals(const FitLikelihood& likelihood, const FitSpace& space,
                               const BestFit& best, const ApproximateCovariance& approximate,
                               const FitControl& control) {
    ProfileResult result;
    const double target = best.minus2LogL + ProfileThreshold();
    const std::vector<double> u0 = space.Coordinates(best.values);
    const std::vector<double> defaultSteps = space.Steps(best.values);
    for (std::size_t k = 0; k < space.Size(); ++k) {
        const FitParam p = space.ParamAt(k);
        const std::string stage = "Interval of " + std::string(kFitParamNames[Index(p)]);
        control.Report(static_cast<double>(k) / static_cast<double>(space.Size()), stage);
        // The first step: the approximate 95 % half-width where there is one.
        double step = defaultSteps[k];
        if (const auto& se = approximate.standardError[Index(p)]) {
            // Undoes the scaling done in HessianCovariance, because the steps here are taken in
            // the log coordinate.
            const double seU = IsSpread(p) ? *se / best.values[Index(p)] : *se;
            if (seU > 0 && std::isfinite(seU)) {
                // The limits, a millionth and half of the allowed range, keep a very small or very
                // large error from giving a useless first step.
                step = std::clamp(1.96 * seU, 1e-6 * (space.Upper()[k] - space.Lower()[k]),
                                  0.5 * (space.Upper()[k] - space.Lower()[k]));
            }
        }
        ProfileInterval interval;
        for (int direction : {-1, 1}) {
            // Each direction starts afresh from the optimum, not from the far end of the side
            // searched before.
            FitValues warm = best.values;
            // The profile at coordinate u, the others re-optimised from the last point.
            auto profile = [&](double u) {
                const double value = NaturalValue(space, k, u);
                FitValues start = warm;
                start[Index(p)] = value;
                const BestFit inner =
                    Minimise(likelihood, space.Fixing(p, value), start, kProfileEffort, control);
                // The margin of 1e-6 keeps round-off from counting as a better fit. The lowest
                // such point is kept and the search goes on; FitModel decides on the restart.
                if (inner.minus2LogL < best.minus2LogL - 1e-6 &&
                    (!result.better || inner.minus2LogL < result.better->minus2LogL)) {
                    result.better = inner;
                }
                return inner;
            };
            const double bound = direction < 0 ? space.Lower()[k] : space.Upper()[k];
            double uIn = u0[k], gIn = best.minus2LogL;
            double uOut = u0[k], gOut = gIn;
            // A spread fitted at 0 already sits on its bound, so the search downwards is skipped.
            bool bracketed = false, atBound = u0[k] == bound;
            for (int tries = 0; tries < 40 && !atBound; ++tries) {
                // Clamping lands exactly on the bound, which is why the equality test further down
                // is reliable.
                const double u =
                    direction < 0 ? std::max(uIn - step, bound) : std::min(uIn + step, bound);
                const BestFit inner = profile(u);
                // Tested before the bound check, so a crossing found at the bound itself still
                // counts as a bracket.
                if (inner.minus2LogL >= target) {
                    uOut = u;
                    gOut = inner.minus2LogL;
                    bracketed = true;
                    break;
                }
                uIn = u;
                gIn = inner.minus2LogL;
                warm = inner.values;
                atBound = u == bound;
                // Doubling reaches a distant crossing in few inner fits, each of which is a full
                // minimisation.
                step *= 2;
            }
            // Without a bracket the end is the last point below the target, normally the bound.
            double end = uIn;
            if (bracketed) {
                // Illinois regula falsi on profile(u) - target between the bracket's ends.
                double hIn = gIn - target, hOut = gOut - target;
                int keptSide = 0;
                const double tolerance = 1e-6 * std::max(1.0, std::abs(u0[k]));
                for (int iteration = 0; iteration < 30; ++iteration) {
                    // The zero of the straight line through both ends: 0 and 4 with heights -3 and
                    // 1 give 3. hIn stays negative and hOut does not, so the divisor is never 0.
                    const double u = (uIn * hOut - uOut * hIn) / (hOut - hIn);
                    const BestFit inner = profile(u);
                    const double h = inner.minus2LogL - target;
                    if (h < 0) {
                        uIn = u;
                        hIn = h;
                        warm = inner.values;
                        // When the inner end moves twice in a row, the outer height is halved.
                        // This pulls the next point towards the outer end, which would otherwise
                        // stay put and slow the search.
                        hOut *= keptSide == 1 ? 0.5 : 1.0;
                        keptSide = 1;
                    } else {
                        uOut = u;
                        hOut = h;
                        hIn *= keptSide == -1 ? 0.5 : 1.0;
                        keptSide = -1;
                    }
                    // Stops once -2 log L is within 0.001 of the target or the bracket is narrower
                    // than the tolerance.
                    if (std::abs(h) < 1e-3 || std::abs(uOut - uIn) < tolerance) {
                        break;
                    }
                }
                end = (uIn * hOut - uOut * hIn) / (hOut - hIn);
            }
            const double natural = NaturalValue(space, k, end);
            if (direction < 0) {
                interval.low = natural;
                // The flag is set whenever no crossing was found, so the value is then a limit of
                // the search and not a 95 % limit.
                interval.lowAtBound = !bracketed;
            } else {
                interval.high = natural;
                interval.highAtBound = !bracketed;
            }
        }
        result.intervals[Index(p)] = interval;
    }
    control.Report(1.0, "Intervals");
    return result;
}

}  // namespace vandrel
