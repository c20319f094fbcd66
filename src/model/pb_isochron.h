// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

#include "decay_constants.h"
#include "york_regression.h"

// Isochrons of measured samples: systems closed since an age t that started with a common Pb
// lie today on a line whose slope in 206Pb/204Pb-207Pb/204Pb fixes t, and whose slope in
// 206Pb/204Pb-208Pb/204Pb then gives the time-integrated Th/U of their source.
namespace vandrel {

// The age (Ma) whose isochron slope (E235(t) - 1) / (137.88 (E238(t) - 1)) is the given slope.
// The slope of an isochron rises from about 0.0460 at age 0 without bound; a slope below that
// (or beyond the range of a double's exponential) belongs to no age.
std::optional<double> IsochronAgeOfSlope(double slope);
std::optional<double> IsochronAgeOfSlope(double slope, const DecayConstants& constants);

// d slope / d t (per Ma) of the isochron of age t, for the error of an age from a slope's error.
double IsochronSlopeRate(double t);
double IsochronSlopeRate(double t, const DecayConstants& constants);

// d slope / d lambda235 and d slope / d lambda238 (per year, each) of the isochron of age t (Ma),
// for the share of the decay constants' errors in an age's error.
struct SlopeDecayRates {
    double perLambda235 = 0;
    double perLambda238 = 0;
};
SlopeDecayRates IsochronSlopeDecayRates(double t, const DecayConstants& constants);

// 232Th/238U of the common source from the 208 isochron slope and the age of its systems:
// slope x (E238(t) - 1) / (E232(t) - 1).
std::optional<double> SourceKappa(double slope208, double age);
std::optional<double> SourceKappa(double slope208, double age, const DecayConstants& constants);

struct Isochron207 {
    YorkFit fit;
    std::optional<double> age;       // Ma
    std::optional<double> ageSigma;  // Ma, 1 sigma, from the slope's error
};

struct Isochron208 {
    YorkFit fit;
    std::optional<double> kappa;  // at the age of the 207 isochron
};

// 207Pb/204Pb (y) on 206Pb/204Pb (x); none where the fit cannot be computed.
std::optional<Isochron207> FitIsochron207(std::span<const YorkPoint> points);

// 208Pb/204Pb (y) on 206Pb/204Pb (x); the source kappa needs the age of the 207 isochron.
std::optional<Isochron208> FitIsochron208(std::span<const YorkPoint> points,
                                          std::optional<double> age207);

}  // namespace vandrel
