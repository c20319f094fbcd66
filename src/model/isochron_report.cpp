// SPDX-License-Identifier: GPL-3.0-or-later
#include "isochron_report.h"

#include <cmath>

#include "isochron_statistics.h"
#include "pb_isochron.h"

namespace vandrel {
namespace {

// Computes the figures of the 207 and 208 isochrons from York fits, leaving a figure empty where
// it cannot be computed instead of dropping the whole report. For the 207 line the slope gives an
// age, whose error is then widened in separate fields for the decay constants and for excess
// scatter. The 208 line has no age of its own: its kappa needs the age of the 207 report, which
// therefore comes first when kappa is wanted.
std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The age of a slope and its 1 sigma by linear propagation of the slope's error, as IsoplotR's
// get_Pb207Pb206_age does.
struct AgeOfSlope {
    std::optional<double> age, sigma;
};
// Age and sigma come back together or not at all, so callers that have tested the age may
// dereference the sigma. With a slope error of 0.0002 and a rate of 0.00005 per Ma the sigma is 4
// Ma.
AgeOfSlope AgeFromSlope(double slope, double slopeSigma, const DecayConstants& constants) {
    const auto age = IsochronAgeOfSlope(slope, constants);
    if (!age) {
        return {};
    }
    const double rate = IsochronSlopeRate(*age, constants);
    if (!(rate > 0)) {
        return {};
    }
    const auto sigma = Finite(slopeSigma / rate);
    if (!sigma) {
        return {};
    }
    return {age, sigma};
}

// The decay constants' share of an age's error: dt = -(dm/dlambda) dlambda / (dm/dt).
double DecayConstantAgeVariance(double age, const DecayConstants& constants) {
    const SlopeDecayRates rates = IsochronSlopeDecayRates(age, constants);
    const double rate = IsochronSlopeRate(age, constants);
    // A relative sigma times its constant is the absolute dlambda. The formula's minus sign can go
    // because only squares are summed. The rate must not be zero, which AgeFromSlope has already
    // ruled out for the same age.
    const double from235 =
        rates.perLambda235 * constants.lambda235 * constants.lambda235RelativeSigma / rate;
    const double from238 =
        rates.perLambda238 * constants.lambda238 * constants.lambda238RelativeSigma / rate;
    return from235 * from235 + from238 * from238;
}

int DegreesOfFreedom(const YorkFit& fit) {
    return fit.n - 2;
}

}  // namespace

std::optional<Isochron207Report> ReportIsochron207(std::span<const YorkPoint> points,
                                                   const DecayConstants& constants,
                                                   const GrowthCurve* curve) {
    const auto fit = FitYork(points);
    if (!fit) {
        return std::nullopt;
    }
    Isochron207Report report;
    report.fit = *fit;
    report.df = DegreesOfFreedom(*fit);
    report.pValue = ProbabilityOfFit(fit->chiSquare, report.df);
    const AgeOfSlope age = AgeFromSlope(fit->slope, fit->slopeSigma, constants);
    if (age.age) {
        report.age = age.age;
        report.ageSigma = age.sigma;
        report.ageCi95 = kNormal95 * *age.sigma;
        report.ageSigmaWithDecay = Finite(
            std::sqrt(*age.sigma * *age.sigma + DecayConstantAgeVariance(*age.age, constants)));
        // With two points df is 0, there is no probability and the scaled fields stay empty. For a
        // sigma of 10 Ma, an MSWD of 4 and df 8, the scaled sigma is 20 Ma and its 95 % error
        // 2.306 * 20 = 46 Ma, against 19.6 Ma unscaled.
        if (report.pValue && *report.pValue < kOverdispersedBelowP && fit->mswd) {
            const auto t95 = StudentT95(report.df);
            report.ageSigmaScaled = Finite(*age.sigma * std::sqrt(*fit->mswd));
            if (t95 && report.ageSigmaScaled) {
                report.ageCi95Scaled = Finite(*t95 * *report.ageSigmaScaled);
            }
        }
    }
    // Not tied to the probability of fit: model 3 is reported whenever its fit succeeds, even if
    // the model 1 slope gave no age.
    if (const auto overdispersed = FitYorkOverdispersed(points, fit)) {
        Model3Figures model3{*overdispersed, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt};
        const AgeOfSlope age3 =
            AgeFromSlope(overdispersed->slope, overdispersed->slopeSigma, constants);
        if (age3.age) {
            model3.age = age3.age;
            model3.ageSigma = age3.sigma;
            model3.ageCi95 = kNormal95 * *age3.sigma;
            model3.ageSigmaWithDecay = Finite(std::sqrt(
                *age3.sigma * *age3.sigma + DecayConstantAgeVariance(*age3.age, constants)));
        }
        report.model3 = model3;
    }
    if (curve) {
        report.growthIntersections =
            IsochronGrowthIntersections(fit->intercept, fit->slope, *curve);
    }
    return report;
}

std::optional<Isochron208Report> ReportIsochron208(std::span<const YorkPoint> points,
                                                   std::optional<double> age207,
                                                   const DecayConstants& constants) {
    const auto fit = FitYork(points);
    if (!fit) {
        return std::nullopt;
    }
    Isochron208Report report;
    report.fit = *fit;
    report.df = DegreesOfFreedom(*fit);
    report.pValue = ProbabilityOfFit(fit->chiSquare, report.df);
    if (age207) {
        // kappa is proportional to the slope at a fixed age: its error is the slope's, scaled.
        const auto perSlope = SourceKappa(1.0, *age207, constants);
        // At 4 per unit slope, a slope of 0.9 with sigma 0.01 gives kappa 3.6 with sigma 0.04.
        if (perSlope) {
            report.kappa = Finite(fit->slope * *perSlope);
            if (report.kappa) {
                report.kappaSigma = Finite(fit->slopeSigma * std::fabs(*perSlope));
            }
        }
    }
    return report;
}

}  // namespace vandrel
