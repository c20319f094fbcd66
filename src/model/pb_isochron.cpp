#include "pb_isochron.h"

#include <cmath>

#include "bracketed_root.h"
#include "constants.h"

namespace vandrel {
namespace {

// Decay constants per Ma.
constexpr double k235 = lambda235 * yearsPerMa;
constexpr double k238 = lambda238 * yearsPerMa;
constexpr double k232 = lambda232 * yearsPerMa;

// exp(709) is the largest exponential a double holds; the isochron slope grows with
// exp((k235 - k238) t), so ages up to 700 / k235 (about 710,000 Ma) still have a finite slope.
constexpr double kOldestAge = 700.0 / k235;
constexpr double kAgeTolerance = 1e-10;

// Written with expm1 so that young isochrons, whose slopes are ratios of two tiny growths, keep
// their digits; at t = 0 the limits of the ratios.
double Slope(double t) {
    if (t == 0.0) {
        return k235 / (u238U235 * k238);
    }
    return std::expm1(k235 * t) / (u238U235 * std::expm1(k238 * t));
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
    if (!std::isfinite(slope)) {
        return std::nullopt;
    }
    const auto f = [slope](double t) { return Slope(t) - slope; };
    return FindBracketedRoot(f, 0.0, kOldestAge, f(0.0), f(kOldestAge), kAgeTolerance);
}

double IsochronSlopeRate(double t) {
    // d/dt log m(t) = (LogGrowthRate(k235 t) - LogGrowthRate(k238 t)) / t; near 0 the two rates
    // are both close to 1 and their difference is taken from its series instead.
    if (std::fabs(k235 * t) < 1e-4) {
        return Slope(t) * ((k235 - k238) / 2.0 + (k235 * k235 - k238 * k238) * t / 12.0);
    }
    return Slope(t) * (LogGrowthRate(k235 * t) - LogGrowthRate(k238 * t)) / t;
}

std::optional<double> SourceKappa(double slope208, double age) {
    if (age == 0.0) {
        return Finite(slope208 * k238 / k232);
    }
    return Finite(slope208 * std::expm1(k238 * age) / std::expm1(k232 * age));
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
