// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_summary.h"

namespace vandrel {

// Every parameter and sample gets an entry, even when it has no interval or result, so positions
// match those in the fit.
FitSummary SummarizeFit(const FitResult& result, std::span<const int> rowIndices) {
    FitSummary s;
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        const FitParameterResult& p = result.parameters[i];
        FitSummary::Parameter out{std::string(kFitParamNames[i]), p.value, {}, {}, p.free};
        if (p.free && p.interval) {
            out.low = p.interval->low;
            out.high = p.interval->high;
        }
        s.parameters.push_back(out);
    }
    s.pageValues = result.pageValues.fields;
    for (std::size_t i = 0; i < result.samples.size(); ++i) {
        FitSummary::Sample out;
        // Without a row for this sample its own position is used: with rows {4, 7}, a third sample
        // gets 2.
        out.index = i < rowIndices.size() ? rowIndices[i] : static_cast<int>(i);
        // An absent result leaves the numbers empty rather than 0, and the outlier flag false.
        if (const auto& r = result.samples[i]) {
            out.mu1 = r->mu1;
            out.mu2 = r->mu2;
            out.pctMu = r->pctMu;
            out.kappa2 = r->kappa2;
            out.distance = r->distance;
            out.outlier = r->outlier;
        }
        s.samples.push_back(out);
    }
    s.minus2LogL = result.minus2LogL;
    s.warnings = result.warnings;
    return s;
}

}  // namespace vandrel
