// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model_fit_intervals.h"
#include "random_source.h"

// The parametric bootstrap of a fit: data sets simulated at the fitted parameters with the
// program's own forward model (uniform ranges of mean +- sqrt(3) spread, a uniform time of change
// of full width tau) plus Gaussian noise at each sample's own errors, each fitted again.
namespace vandrel {

// One simulated data set: a system per sample, grown by the forward model from the fitted
// population, then measured with that sample's covariance (and its 208Pb/204Pb, if it had one).
std::vector<FitSample> SimulateSamples(const FitLikelihood& likelihood, const FitValues& fitted,
                                       RandomSource& random);

struct BootstrapResult {
    int refits = 0;
    // 2.5 and 97.5 percentiles of each free parameter's refitted values.
    std::array<std::optional<ProfileInterval>, kFitParamCount> intervals{};
    std::vector<FitValues> estimates;
    std::vector<double> minus2LogL;  // of each refit
    // The share of refits whose -2 log L is at least the fit's: small when the samples fit the
    // model worse than data made by the model itself.
    double pValue = 0;
};

// n refits from the seed; the same seed gives the same result.
BootstrapResult Bootstrap(const FitLikelihood& likelihood, const FitParameterSet& set,
                          const BestFit& best, int n, std::uint64_t seed,
                          const FitControl& control);

// The q-quantile (0 <= q <= 1) of values by linear interpolation between order statistics.
double Percentile(std::vector<double> values, double q);

}  // namespace vandrel
