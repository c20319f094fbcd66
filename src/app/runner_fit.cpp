// SPDX-License-Identifier: GPL-3.0-or-later
#include "runner_fit.h"

#include <cmath>

#include "model/model_fit.h"
#include "model/model_fit_report.h"
#include "model/model_fit_summary.h"
#include "session/session_fit.h"

namespace vandrel {
namespace {

nlohmann::ordered_json Finite(double value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return value;
}

// Beside the documented members, a bootstrap adds its percentile intervals and where -2 log L of
// the fit stands among the refits' (the share of refits that fit at least as badly).
nlohmann::ordered_json BootstrapJson(const BootstrapResult& bootstrap) {
    nlohmann::ordered_json intervals = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        if (const auto& interval = bootstrap.intervals[i]) {
            intervals[std::string(kFitParamNames[i])] = {{"low", Finite(interval->low)},
                                                         {"high", Finite(interval->high)}};
        }
    }
    return {{"refits", bootstrap.refits},
            {"pValue", Finite(bootstrap.pValue)},
            {"intervals", intervals}};
}

}  // namespace

RunnerFit FitForRunner(const ModelParameters& page, std::span<const SampleRecord> rows,
                       const RunnerFitOptions& options) {
    FitRequest request;
    request.settings = FitSettingsOf(page);
    std::vector<int> rowIndices;
    request.samples = FitSamplesOf(rows, RatioErrorsOf(page), rowIndices);
    request.parameters = FitParametersOf(page);
    request.parameters.free = options.free;
    request.bootstrapRefits = options.bootstrapRefits;
    request.seed = options.seed;
    const FitResult result = FitModel(request);
    RunnerFit fit{SummarizeFit(result, rowIndices), {}};
    fit.json = FitSummaryJson(fit.summary);
    if (result.bootstrap) {
        fit.json["bootstrap"] = BootstrapJson(*result.bootstrap);
    }
    return fit;
}

}  // namespace vandrel
