// SPDX-License-Identifier: GPL-3.0-or-later
#include "pb_isochron.h"

#include <cmath>

#include "bracketed_root.h"
#include "constants.h"

namespace vandrel {
namespace {

// Decay constants per Ma.
struct RatesPerMa {
    double k235, k238, k232, u238U235;
    explicit RatesPerMa(const DecayConstants& c)
        : k235(c.lambda235 * yearsPerMa),
          k238(c.lambda238 * yearsPerMa),
          k232(c.lambda232 * yearsPerMa),
          u238U235(c.u238U235) {}
};

constexpr double kAgeTolerance = 1e-10;

// Written with expm1 so that young isochrons, whose slopes are ratios of two tiny growths, keep
// their digits; at t = 0 the limits of the ratios.
double Slope(const RatesPerMa& r, double t) {
    if (t == 0.0) {
        return r.k235 / (r.u238U235 * r.k238);
    }
    return std::expm1(r.k235 * t) / (r.u238U235 * std::expm1(r.k238 * t));
}

// u e^u / (e^u - 1): the rate of log(e^u - 1) in u, times u.
double LogGrowthRate(double u) {
    return u / -std::expm1(-u);
}

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> IsochronAgeOfSlope(double slope) {
    return IsochronAgeOfSlope(slope, kProgramDecayConstants);
}

std::optional<double> IsochronAgeOfSlope(double slope, const DecayConstants& constants) {
    if (!std::isfinite(slope)) {
        return std::nullopt;
    }
    const RatesPerMa r(constants);
    // exp(709) is the largest exponential a double holds; the isochron slope grows with
    // exp((k235 - k238) t), so ages up to 700 / k235 still have a finite slope.
    const double oldest = 700.0 / r.k235;
    const auto f = [&r, slope](double t) { return Slope(r, t) - slope; };
    return FindBracketedRoot(f, 0.0, oldest, f(0.0), f(oldest), kAgeTolerance);
}

double IsochronSlopeRate(double t) {
    return IsochronSlopeRate(t, kProgramDecayConstants);
}

double IsochronSlopeRate(double t, const DecayConstants& constants) {
    const RatesPerMa r(constants);
    // d/dt log m(t) = (LogGrowthRate(k235 t) - LogGrowthRate(k238 t)) / t; near 0 the two rates
    // are both close to 1 and their difference is taken from its series instead.
    if (std::fabs(r.k235 * t) < 1e-4) {
        return Slope(r, t) *
               ((r.k235 - r.k238) / 2.0 + (r.k235 * r.k235 - r.k238 * r.k238) * t / 12.0);
    }
    return Slope(r, t) * (LogGrowthRate(r.k235 * t) - LogGrowthRate(r.k238 * t)) / t;
}

SlopeDecayRates IsochronSlopeDecayRates(double t, const DecayConstants& constants) {
    // m = (e^(l5 T) - 1) / (U (e^(l8 T) - 1)) with T in years: d log m / d l = T e^(l T) /
    // (e^(l T) - 1) for each exponential, which is LogGrowthRate(l T) / l.
    const RatesPerMa r(constants);
    if (t == 0.0) {
        // The limits of the slope's rates at t = 0: m0 = l5 / (U l8).
        const double m0 = Slope(r, 0.0);
        return {m0 / constants.lambda235, -m0 / constants.lambda238};
    }
    const double m = Slope(r, t);
    return {m * LogGrowthRate(r.k235 * t) / constants.lambda235,
            -m * LogGrowthRate(r.k238 * t) / constants.lambda238};
}

std::optional<double> SourceKappa(double slope208, double age) {
    return SourceKappa(slope208, age, kProgramDecayConstants);
}

std::optional<double> SourceKappa(double slope208, double age, const DecayConstants& constants) {
    const RatesPerMa r(constants);
    if (age == 0.0) {
        return Finite(slope208 * r.k238 / r.k232);
    }
    return Finite(slope208 * std::expm1(r.k238 * age) / std::expm1(r.k232 * age));
}

std::optional<Isochron207> FitIsochron207(std::span<const YorkPoint> points) {
    const auto fit = FitYork(points);
    if (!fit) {
        return std::nullopt;
    }
    Isochron207 isochron{*fit, IsochronAgeOfSlope(fit->slope), std::nullopt};
    if (isochron.age) {
        const double rate = IsochronSlopeRate(*isochron.age);
        if (rate > 0) {
            isochron.ageSigma = Finite(fit->slopeSigma / rate);
        }
        if (!isochron.ageSigma) {
            isochron.age.reset();
        }
    }
    return isochron;
}

std::optional<Isochron208> FitIsochron208(std::span<const YorkPoint> points,
                                          std::optional<double> age207) {
    const auto fit = FitYork(points);
    if (!fit) {
        return std::nullopt;
    }
    Isochron208 isochron{*fit, std::nullopt};
    if (age207) {
        isochron.kappa = SourceKappa(fit->slope, *age207);
    }
    return isochron;
}

}  // namespace vandrel
