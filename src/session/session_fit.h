// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "model/model_fit_summary.h"
#include "model/user_error.h"

// The last fit of the model as the runner reports it and a session keeps it: the object "fit"
// {"parameters": {NAME: {"value", "low", "high", "free"}}, "pageValues": {control: text},
// "samples": [{"index", "mu1", "mu2", "pctMu", "kappa2", "distance", "outlier"}], "minus2LogL",
// "warnings": [text]}. One writer for both, so that a session reads back what the runner printed.
namespace vandrel {

// Why a fit object is refused; the session reader names the file around it.
class BrokenFit : public UserError {
  public:
    using UserError::UserError;
};

// False when a number the fit must hold (a parameter's value, -2 log L) is not finite, or when
// its samples are not rows of the table the session keeps (rows were removed since the fit): such
// a fit would be refused when read, and a session leaves it out.
bool CanKeepFit(const FitSummary& fit, std::size_t sampleCount);

// A value that is absent or not finite is written as null, so no not-a-number or infinity reaches
// the file; a session writes only a fit that CanKeepFit accepts.
nlohmann::ordered_json FitSummaryJson(const FitSummary& fit);

// Checks every member; sampleCount is the number of rows of the session's sample table, which
// each sample's index must lie below. The page values come back in the order of their names.
FitSummary SessionFitFromJson(const nlohmann::json& json, std::size_t sampleCount);

}  // namespace vandrel
