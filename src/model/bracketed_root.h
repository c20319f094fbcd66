// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <optional>

// Brent's method (Brent 1973, "zeroin"): inverse quadratic and secant steps where they make
// progress, bisection where they do not, so the bracket always shrinks and a root of a
// continuous function with a sign change is never lost. The model ages and isochron ages of the
// samples come from here; their functions are monotone, so the root found is the only one.
namespace vandrel {

// The root of f in [a, b], where fa = f(a) and fb = f(b) have opposite signs (or one is 0),
// found to within tolerance in x. No root when the signs agree or a value is not finite.
template <typename Function>
std::optional<double> FindBracketedRoot(Function&& f, double a, double b, double fa, double fb,
                                        double tolerance) {
    if (!std::isfinite(fa) || !std::isfinite(fb)) {
        return std::nullopt;
    }
    if (fa == 0.0) {
        return a;
    }
    if (fb == 0.0) {
        return b;
    }
    if (std::signbit(fa) == std::signbit(fb)) {
        return std::nullopt;
    }
    double c = a, fc = fa;
    double d = b - a, e = d;
    constexpr double kEpsilon = 2.220446049250313e-16;
    for (int iteration = 0; iteration < 200; ++iteration) {
        if (std::signbit(fb) == std::signbit(fc)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2.0 * kEpsilon * std::fabs(b) + 0.5 * tolerance;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0.0) {
            return b;
        }
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
        fb = f(b);
        if (!std::isfinite(fb)) {
            return std::nullopt;
        }
    }
    return b;
}

}  // namespace vandrel
