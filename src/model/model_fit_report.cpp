// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <boost/math/distributions/chi_squared.hpp>

#include "fit_warnings.h"
#include "model_fit_optimiser.h"
#include "number_text.h"
#include "page_fields.h"
#include "user_error.h"

namespace vandrel {
namespace {

// Correlations beyond this between two estimates mean the samples cannot tell them apart.
constexpr double kStrongCorrelation = 0.95;

// A field missing from the table gets the fallback pattern: one leading blank, at least one
// integer digit and two decimals, so 9.5 shows as " 9.50".
std::string PatternOf(std::string_view field) {
    for (const ParameterField& f : AllParameterFields()) {
        if (f.name == field) {
            return std::string(f.pattern);
        }
    }
    return " ###0.00";
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// T2 is shared, so the stage factors are computed once and each sample's mu pair is then solved
// against them. Entry i of the result belongs to sample i of the likelihood, with an empty entry
// where the solve gives nothing usable.
std::vector<std::optional<FitSampleResult>> SampleResults(const FitLikelihood& likelihood,
                                                          const FitValues& fitted) {
    const FitSettings& s = likelihood.Settings();
    const double t2 = fitted[Index(FitParam::T2)];
    const StageFactors f = StageFactorsAt(s, t2);
    const std::vector<FitLikelihood::Distance> distances = likelihood.Distances(fitted, t2);
    const double k1 = fitted[Index(FitParam::K1)];
    std::vector<std::optional<FitSampleResult>> out;
    for (std::size_t i = 0; i < likelihood.Samples().size(); ++i) {
        const FitSample& sample = likelihood.Samples()[i];
        const SampleMu mu = SolveSampleMu(s, t2, sample.x, sample.y);
        // Written as a negated comparison so that a NaN mu1 is caught along with 0, which would
        // otherwise be the divisor of pctMu. The empty entry keeps the later results in step with
        // their samples.
        if (!(std::abs(mu.mu1) > 0) || !std::isfinite(mu.mu1) || !std::isfinite(mu.mu2)) {
            out.emplace_back();
            continue;
        }
        FitSampleResult r;
        r.mu1 = mu.mu1;
        r.mu2 = mu.mu2;
        r.pctMu = (mu.mu2 / mu.mu1 - 1.0) * 100.0;
        // kappa2 is found by dividing by mu2 b2, so a missing z or a zero product leaves it absent
        // while the sample keeps its other results.
        if (sample.z && std::abs(mu.mu2 * f.b2) > 0) {
            // z - z0 = K1 mu1 a2 + kappa2 mu2 b2.
            const double kappa2 = (*sample.z - s.z0 - k1 * mu.mu1 * f.a2) / (mu.mu2 * f.b2);
            if (std::isfinite(kappa2)) {
                r.kappa2 = kappa2;
            }
        }
        const FitLikelihood::Distance& d = distances[i];
        r.dof = d.dof;
        // Rounding can leave a squared distance slightly below 0, whose root would be NaN.
        r.distance = std::sqrt(std::max(d.squared, 0.0));
        const boost::math::chi_squared chi2(d.dof);
        // The squared distance is compared, not its root. The limit is about 11.34 for 3 degrees
        // of freedom and 9.21 for 2, that is distances of about 3.37 and 3.03.
        r.outlier = d.squared > boost::math::quantile(chi2, kOutlierQuantile);
        out.push_back(r);
    }
    return out;
}

// Mean 9.65 with spread 0.1 becomes a range of about 9.477 to 9.823. FitParametersOf does the
// reverse, and the two agree up to display rounding unless a lower limit was cut.
PageValues DefinitionPageValues(const FitValues& v) {
    PageValues out;
    const double root3 = std::sqrt(3.0);
    auto add = [&](std::string_view field, double value) {
        out.fields.emplace_back(std::string(field), FormatDisplay(value, PatternOf(field)));
    };
    // A uniform range of mean m and standard deviation s runs from m - sqrt(3) s to m + sqrt(3) s.
    auto range = [&](std::string_view from, std::string_view to, double mean, double spread,
                     double scale, double floor, std::string_view what) {
        // The scale is applied before the comparison, so the floor is in page units: -100 means
        // percent, not a fraction.
        double low = (mean - root3 * spread) * scale;
        const double high = (mean + root3 * spread) * scale;
        // Mean 0.1 with spread 0.1 gives a low of -0.073: the note quotes -0.07 and 0.00, and the
        // page gets 0. The upper limit stays at 0.273, so the cut range no longer has the fitted
        // mean and spread.
        if (low < floor) {
            out.notes.push_back(FillTemplate(kFitWarningLimitCut,
                                             {std::string(what), Fixed(low, 2), Fixed(floor, 2)}));
            low = floor;
        }
        add(from, low);
        add(to, high);
    };
    auto at = [&](FitParam p) { return v[Index(p)]; };
    range("eFromMu", "eToMu", at(FitParam::M1), at(FitParam::S1), 1.0, 0.0, "mu");
    range("eFromK", "eToK", at(FitParam::K1), at(FitParam::SK1), 1.0, 0.0, "kappa");
    add("eT2", at(FitParam::T2));
    add("eTSigma", at(FitParam::Tau));
    range(kFieldDelMuLo, "eDelMuHi", at(FitParam::P), at(FitParam::Sp), 100.0, -100.0,
          VANDREL_TRANSLATABLE("vandrel::Messages", "the change of mu"));
    range(kFieldDelKLo, "eDelKHi", at(FitParam::Q), at(FitParam::Sq), 100.0, -100.0,
          VANDREL_TRANSLATABLE("vandrel::Messages", "the change of kappa"));
    return out;
}

// The decay constants and the uranium isotope ratio keep the defaults of FitSettings, since the
// page values do not set them.
FitSettings FitSettingsOf(const ModelParameters& page) {
    FitSettings s;
    s.t1 = page.t1;
    s.x0 = page.r64_0;
    s.y0 = page.r74_0;
    s.z0 = page.r84_0;
    return s;
}

// Limits of 9.5 and 9.8 give a mean of 9.65 and a spread of 0.3 / sqrt(12), about 0.087. The
// absolute widths keep a spread from going negative when the limits are typed in reverse order.
FitParameterSet FitParametersOf(const ModelParameters& page) {
    const double root12 = std::sqrt(12.0);
    FitParameterSet set;
    set[FitParam::T2] = page.t2;
    set[FitParam::Tau] = page.tSigma;
    set[FitParam::M1] = 0.5 * (page.fromMu + page.toMu);
    set[FitParam::S1] = std::abs(page.toMu - page.fromMu) / root12;
    // The mean of two percentages as a fraction: half their sum, over 100. Limits of -10 and 30
    // give 0.1.
    set[FitParam::P] = (page.delMuLo + page.delMuHi) / 200.0;
    set[FitParam::Sp] = std::abs(page.delMuHi - page.delMuLo) / 100.0 / root12;
    set[FitParam::K1] = 0.5 * (page.fromK + page.toK);
    set[FitParam::SK1] = std::abs(page.toK - page.fromK) / root12;
    set[FitParam::Q] = (page.delKLo + page.delKHi) / 200.0;
    set[FitParam::Sq] = std::abs(page.delKHi - page.delKLo) / 100.0 / root12;
    set.free.fill(false);
    return set;
}

std::vector<std::string> IdentifiabilityWarnings(
    const FitParameterSet& set, const ApproximateCovariance& approximate,
    const std::array<std::optional<ProfileInterval>, kFitParamCount>& intervals) {
    std::vector<std::string> out;
    auto name = [](std::size_t i) { return std::string(kFitParamNames[i]); };
    if (!approximate.positiveDefinite) {
        out.push_back(kFitWarningNotAMinimum);
    }
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        // Only the part below the diagonal is read, so a pair is reported once, earlier parameter
        // first, and none is compared with itself.
        for (std::size_t j = 0; j < i; ++j) {
            const double r = approximate.correlation[i][j];
            if (set.free[i] && set.free[j] && std::abs(r) > kStrongCorrelation) {
                out.push_back(FillTemplate(kFitWarningCorrelated, {name(j), name(i), Fixed(r, 3)}));
            }
        }
    }
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        const auto& interval = intervals[i];
        // Both ends must reach their bounds. A spread whose low end sits at 0 but whose high end
        // is inside the bounds still has an upper limit from the samples.
        if (interval && interval->lowAtBound && interval->highAtBound) {
            out.push_back(FillTemplate(IsSpread(static_cast<FitParam>(i))
                                           ? kFitWarningSpreadUnconstrained
                                           : kFitWarningUnconstrained,
                                       {name(i)}));
        }
    }
    // Samples on one line: the fit reads the line as the isochron of T2 with all scatter from the
    // change, since it takes mu1 and the change as independent. A spread of mu1 that goes with
    // the change gives a line of another slope from the same T2.
    const auto& s1 = intervals[Index(FitParam::S1)];
    if (set.IsFree(FitParam::T2) && s1 && s1->lowAtBound) {
        out.push_back(kFitWarningOneLine);
    }
    return out;
}

}  // namespace vandrel
