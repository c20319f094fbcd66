// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model_fit_bootstrap.h"
#include "model_fit_intervals.h"
#include "model_fit_report.h"

// A fit of the two-stage model to samples, from the request to every result the window, the
// runner and a session show: the best fit, its intervals, the per-sample results, the
// Definition-page values and the warnings.
namespace vandrel {

struct FitRequest {
    FitSettings settings;
    std::vector<FitSample> samples;
    // Start values of the free parameters and values of the fixed ones. The mean start values of
    // m1, p, K1 and q and the spreads are taken from the samples; T2 from four starting ages.
    FitParameterSet parameters;
    bool intervals = true;
    int bootstrapRefits = 0;  // 0: no bootstrap
    std::uint64_t seed = 1;
};

struct FitParameterResult {
    double value = 0;
    bool free = false;
    std::optional<ProfileInterval> interval;           // 95 % profile likelihood
    std::optional<ProfileInterval> bootstrapInterval;  // 95 % percentile
    std::optional<double> approximateError;            // 1 sigma from the Hessian, approximate
};

struct FitResult {
    std::array<FitParameterResult, kFitParamCount> parameters{};
    double minus2LogL = 0;
    int evaluations = 0;
    std::vector<std::optional<FitSampleResult>> samples;
    PageValues pageValues;
    std::optional<BootstrapResult> bootstrap;
    std::vector<std::string> warnings;

    const FitParameterResult& operator[](FitParam p) const { return parameters[Index(p)]; }
    FitValues Values() const;
};

// The free parameters the samples can carry: those of kappa need at least one sample with
// 208Pb/204Pb, and they are fixed otherwise, with a warning in the result.
FitParameterSet CarriedParameters(const FitParameterSet& requested, bool anyThorium,
                                  std::vector<std::string>& warnings);

// The whole fit. Throws UserError for samples the fit cannot use (too few, bad errors) and
// FitCancelled when the progress listener cancels it.
FitResult FitModel(const FitRequest& request, FitProgress* progress = nullptr);

}  // namespace vandrel
