// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit.h"

#include <string>

#include "fit_warnings.h"
#include "user_error.h"

namespace vandrel {

// Entries keep the parameter index order, so the result can be used wherever a FitValues array is
// expected.
FitValues FitResult::Values() const {
    FitValues v{};
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        v[i] = parameters[i].value;
    }
    return v;
}

// Works on a copy, so the caller's request stays as it was. With thorium data in at least one
// sample the set passes through unchanged.
FitParameterSet CarriedParameters(const FitParameterSet& requested, bool anyThorium,
                                  std::vector<std::string>& warnings) {
    FitParameterSet set = requested;
    if (anyThorium) {
        return set;
    }
    std::string names;
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        const auto p = static_cast<FitParam>(i);
        // Only parameters that were free get named; one the user had already fixed causes no
        // warning.
        if (NeedsThorium(p) && set.IsFree(p)) {
            set.SetFree(p, false);
            names += (names.empty() ? "" : ", ") + std::string(kFitParamNames[i]);
        }
    }
    if (!names.empty()) {
        warnings.push_back(FillTemplate(kFitWarningNoThorium, {names}));
    }
    return set;
}

// The order of the steps matters. The interval step may replace the best fit with a better one, so
// values, sample results, page values and the bootstrap are all taken from it afterwards.
FitResult FitModel(const FitRequest& request, FitProgress* progress) {
    const FitControl control(progress);
    // Written as a negated comparison so that a NaN T1 is refused as well; a T1 of exactly 2 is
    // refused too.
    if (!(request.settings.t1 > 2.0)) {
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The fit needs a T1 of more than 2 Ma"));
    }
    const FitLikelihood likelihood(request.settings, request.samples);
    FitResult result;
    const FitParameterSet set =
        CarriedParameters(request.parameters, likelihood.AnyThorium(), result.warnings);
    // Counted after CarriedParameters: a request that frees only thorium parameters, with no
    // thorium data, ends with a count of 0 and is refused below.
    std::size_t freeCount = 0;
    for (bool f : set.free) {
        freeCount += f ? 1 : 0;
    }
    if (freeCount == 0) {
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Choose at least one parameter to fit"));
    }
    if (request.samples.size() < 3) {
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The fit needs at least 3 samples shown"));
    }
    // With 6 free parameters, 3 samples give 6 <= 6 and a warning, while 4 samples give 8 and
    // none. The fit goes on either way.
    if (request.samples.size() * 2 <= freeCount) {
        result.warnings.push_back(FillTemplate(kFitWarningFewSamples, {std::to_string(freeCount)}));
    }
    // The share of the work of each step, for the progress bar.
    const double bootShare = request.bootstrapRefits > 0 ? 0.6 : 0.0;
    const double intervalShare = request.intervals ? 0.3 : 0.0;
    // With both options on, the fit runs from 0 to 0.1, the intervals to 0.4 and the bootstrap to
    // 1. With neither, the fit has the whole bar.
    const double fitShare = 1.0 - bootShare - intervalShare;

    BestFit best = FitBest(likelihood, set, control.Part(0.0, fitShare));
    const FitSpace space(set, request.settings.t1);
    ApproximateCovariance approximate;
    if (request.intervals) {
        const FitControl part = control.Part(fitShare, fitShare + intervalShare);
        approximate = HessianCovariance(likelihood, space, best, part);
        ProfileResult profile = ProfileIntervals(likelihood, space, best, approximate, part);
        if (profile.better) {
            // A profile found a better point: the fit had stopped short. Start again from there.
            best = Minimise(likelihood, space, profile.better->values, SearchEffort{}, part);
            // The covariance and the intervals were centred on the old optimum, so both are
            // computed again. The restart is done once, not repeated until no better point turns
            // up.
            approximate = HessianCovariance(likelihood, space, best, part);
            profile = ProfileIntervals(likelihood, space, best, approximate, part);
        }
        for (std::size_t i = 0; i < kFitParamCount; ++i) {
            result.parameters[i].interval = profile.intervals[i];
            result.parameters[i].approximateError = approximate.standardError[i];
        }
        const std::vector<std::string> more =
            IdentifiabilityWarnings(set, approximate, profile.intervals);
        result.warnings.insert(result.warnings.end(), more.begin(), more.end());
    }
    // Read only now, because the interval step above may have replaced the best fit.
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        result.parameters[i].value = best.values[i];
        result.parameters[i].free = set.free[i];
    }
    result.minus2LogL = best.minus2LogL;
    result.evaluations = best.evaluations;
    if (request.bootstrapRefits > 0) {
        result.bootstrap = Bootstrap(likelihood, set, best, request.bootstrapRefits, request.seed,
                                     control.Part(1.0 - bootShare, 1.0));
        for (std::size_t i = 0; i < kFitParamCount; ++i) {
            result.parameters[i].bootstrapInterval = result.bootstrap->intervals[i];
        }
    }
    result.samples = SampleResults(likelihood, best.values);
    result.pageValues = DefinitionPageValues(best.values);
    // The notes also go into the warnings, so one list holds everything the user should be told.
    for (const std::string& note : result.pageValues.notes) {
        result.warnings.push_back(note);
    }
    control.Report(1.0, "Done");
    return result;
}

}  // namespace vandrel
