// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include "model/model_fit_summary.h"

// The object "fit" of the runner's JSON: {"parameters": {NAME: {"value", "low", "high", "free"}},
// "pageValues": {control: text}, "samples": [{"index", "mu1", "mu2", "pctMu", "kappa2",
// "distance", "outlier"}], "minus2LogL", "warnings": [text]}. A value that is absent or not
// finite is null, so no not-a-number or infinity reaches the file.
namespace vandrel {

nlohmann::ordered_json FitReportJson(const FitSummary& fit);

}  // namespace vandrel
