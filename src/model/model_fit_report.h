// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model_fit_intervals.h"
#include "model_fit_likelihood.h"
#include "model_parameters.h"

// What a fit says beyond its parameters: each sample's own mu and change at the fitted T2 with
// its distance from the population, the fit as Definition-page values, and the warnings.
namespace vandrel {

struct FitSampleResult {
    double mu1 = 0, mu2 = 0;  // exact 2x2 solve of (x - x0, y - y0) at the fitted T2
    double pctMu = 0;         // (mu2 / mu1 - 1) x 100
    // From 208Pb/204Pb with the fitted mean first-stage kappa K1; absent without 208.
    std::optional<double> kappa2;
    double distance = 0;  // Mahalanobis distance from the fitted population
    int dof = 3;          // 3, or 2 without 208Pb/204Pb
    bool outlier = false;
};

// The probability below which a sample's squared distance, against chi-square with its degrees
// of freedom, flags it as an outlier: one in a hundred well-fitting samples is flagged.
inline constexpr double kOutlierQuantile = 0.99;

// Per-sample results; an entry is absent where the numbers cannot be formed (mu1 of 0).
std::vector<std::optional<FitSampleResult>> SampleResults(const FitLikelihood& likelihood,
                                                          const FitValues& fitted);

// The fit as the Definition page takes it: each uniform range is the mean +- sqrt(3) x spread
// (a uniform distribution of that standard deviation), the changes in %, T2 and its sigma as
// they are. Pairs of control name and text in the page's display pattern. A range that would
// reach below 0 (mu, kappa) or below -100 % (changes) is cut there, with a note in `notes`.
struct PageValues {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> notes;
};
PageValues DefinitionPageValues(const FitValues& fitted);

// The other way: the fixed settings (T1 and the uniform start) and the parameter values a
// Definition page stands for, each uniform range read as its mean and standard deviation
// (width / sqrt(12)); every parameter is fixed, for the caller to free the ones to fit.
FitSettings FitSettingsOf(const ModelParameters& page);
FitParameterSet FitParametersOf(const ModelParameters& page);

// Warnings for parameters the samples cannot tell apart or do not constrain.
std::vector<std::string> IdentifiabilityWarnings(
    const FitParameterSet& set, const ApproximateCovariance& approximate,
    const std::array<std::optional<ProfileInterval>, kFitParamCount>& intervals);

}  // namespace vandrel
