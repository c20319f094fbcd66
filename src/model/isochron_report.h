// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "decay_constants.h"
#include "growth_intersections.h"
#include "york_overdispersion.h"
#include "york_regression.h"

// What a Pb-Pb isochron reports, as geochronologists give it and IsoplotR prints it: the York
// fit, its degrees of freedom and probability of fit, the age with its 1-sigma and 95 % errors,
// for overdispersed data the errors scaled by the MSWD and the overdispersion (model 3) fit,
// the share of the decay constants' errors, and where the line meets the growth curve; for the
// 208 isochron the Th/U of the samples since the isochron age.
namespace vandrel {

// Below this probability of fit the scatter exceeds the stated errors (IsoplotR's alpha).
inline constexpr double kOverdispersedBelowP = 0.05;

struct Model3Figures {
    OverdispersedYorkFit fit;
    std::optional<double> age;       // Ma
    std::optional<double> ageSigma;  // Ma, 1 sigma, from the model-3 slope's error
    std::optional<double> ageCi95;   // Ma, 1.96 sigma
    // sigma with the errors of the two U decay constants added in quadrature.
    std::optional<double> ageSigmaWithDecay;
};

struct Isochron207Report {
    YorkFit fit;                     // model 1, 207Pb/204Pb on 206Pb/204Pb
    int df = 0;                      // n - 2
    std::optional<double> pValue;    // P(chi2(df) > MSWD df); none for df = 0
    std::optional<double> age;       // Ma
    std::optional<double> ageSigma;  // Ma, 1 sigma, from the slope's error
    std::optional<double> ageCi95;   // Ma, 1.96 sigma
    // For p < 0.05 only: sigma times sqrt(MSWD), and Student's t(df) times that.
    std::optional<double> ageSigmaScaled;
    std::optional<double> ageCi95Scaled;
    // sigma with the errors of the two U decay constants added in quadrature.
    std::optional<double> ageSigmaWithDecay;
    std::optional<Model3Figures> model3;      // from 3 points
    std::vector<double> growthIntersections;  // Ma, youngest first
};

struct Isochron208Report {
    YorkFit fit;  // model 1, 208Pb/204Pb on 206Pb/204Pb
    int df = 0;
    std::optional<double> pValue;
    // The time-integrated 232Th/238U of the samples since the age of the 207 isochron: slope208
    // (E238(t) - 1) / (E232(t) - 1), with its 1 sigma from the slope's alone.
    std::optional<double> kappa;
    std::optional<double> kappaSigma;
};

// None where York's fit cannot be computed. Without a curve, no growth intersections.
std::optional<Isochron207Report> ReportIsochron207(
    std::span<const YorkPoint> points, const DecayConstants& constants = kProgramDecayConstants,
    const GrowthCurve* curve = nullptr);

// The Th/U needs the 207 isochron's age.
std::optional<Isochron208Report> ReportIsochron208(
    std::span<const YorkPoint> points, std::optional<double> age207,
    const DecayConstants& constants = kProgramDecayConstants);

}  // namespace vandrel
