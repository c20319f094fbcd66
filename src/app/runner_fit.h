// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/model_fit_summary.h"
#include "model/model_fit_types.h"
#include "model/model_parameters.h"
#include "samples/fit_samples.h"
#include "samples/sample_model.h"
#include "samples/sample_record.h"

// The runner's --fit: the model fitted to the samples whose Show is Y, from the page as the run
// left it (T1, the start, the starting values and the values of the fixed parameters).
namespace vandrel {

struct RunnerFitOptions {
    std::array<bool, kFitParamCount> free{};
    int bootstrapRefits = 0;
    std::uint64_t seed = 1;  // of the bootstrap's simulated data sets
};

struct RunnerFit {
    FitSummary summary;           // what a saved session keeps
    nlohmann::ordered_json json;  // the object "fit" of the JSON, with the bootstrap when asked
};

// Throws UserError when the samples cannot be fitted.
RunnerFit FitForRunner(const ModelParameters& page, std::span<const SampleRecord> rows,
                       const RunnerFitOptions& options);

}  // namespace vandrel
