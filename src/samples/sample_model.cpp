// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_model.h"

#include <cmath>

namespace vandrel {
namespace {

// A relative error in percent of a ratio, as an absolute 1 sigma.
double Sigma(double ratio, double percent) {
    // A ratio of 18.5 with 0.1 percent gives 0.0185; the absolute value keeps the error from
    // turning negative with its ratio.
    return std::fabs(ratio * percent / 100.0);
}

// The y ratio's error and its correlation with 206Pb/204Pb, for one of the two isochrons.
struct YErrors {
    // Pointers to members, so that one loop can read the errors of either isochron.
    double SampleSigmas::*sigma;
    double SampleSigmas::*correlation;
};

// yField and which must belong to the same isochron, or the ratios would be paired with the other
// one's errors; 206Pb/204Pb is x for both.
std::vector<YorkPoint> IsochronPoints(std::span<const SampleRecord> rows,
                                      std::optional<double> SampleRecord::*yField, YErrors which,
                                      const RatioErrors& errors) {
    std::vector<YorkPoint> points;
    for (const SampleRecord& row : rows) {
        const auto& x = row.Pb206Pb204;
        const auto& y = row.*yField;
        // Skipped rows leave no gap, so a point's index is not its row's index, and the two
        // isochrons may rest on different samples.
        if (!IsShownOnCharts(row) || !x || !y) {
            continue;
        }
        const SampleSigmas sigmas = SigmasOf(row, errors);
        points.push_back({*x, *y, sigmas.sigma6, sigmas.*which.sigma, sigmas.*which.correlation});
    }
    return points;
}

constexpr YErrors kUranogenic{&SampleSigmas::sigma7, &SampleSigmas::rho76};
constexpr YErrors kThorogenic{&SampleSigmas::sigma8, &SampleSigmas::rho86};

}  // namespace

// The choice is made for each field by itself. A sample with its own 206 error of 0.02 and none
// for a 207 ratio of 15.6 gets 0.02 and, at 0.1 percent, 0.0156. A stored error of 0 counts as
// given. A missing ratio is taken as 0 and so gets a page error of 0; the callers here check the
// ratios they need first.
SampleSigmas SigmasOf(const SampleRecord& sample, const RatioErrors& errors) {
    const auto own = [](const std::optional<double>& value, double page) {
        return value ? *value : page;
    };
    // The values fill SampleSigmas by position, so their order must follow its fields. The
    // sample's own errors are absolute already and only the page's are converted from percent.
    return {own(sample.Pb206Pb204_1s, Sigma(sample.Pb206Pb204.value_or(0), errors.weight6)),
            own(sample.Pb207Pb204_1s, Sigma(sample.Pb207Pb204.value_or(0), errors.weight7)),
            own(sample.Pb208Pb204_1s, Sigma(sample.Pb208Pb204.value_or(0), errors.weight8)),
            own(sample.Rho_7_6, errors.rCoeff), own(sample.Rho_8_6, errors.rCoeff8)};
}

RatioErrors RatioErrorsOf(const ModelParameters& params) {
    // Filled by position as well: a field moved in RatioErrors must be moved here too.
    return {params.weight6, params.weight7, params.weight8, params.rCoeff, params.rCoeff8};
}

bool IsShownOnCharts(const SampleRecord& sample) {
    // Anything else, an empty text included, keeps the sample off the charts and out of the
    // isochrons.
    return sample.Show == "Y" || sample.Show == "y";
}

namespace {

// Gives one entry for each row, also for rows that are hidden or lack a ratio, so the result can
// be read by row index. One solver serves all rows.
std::vector<PbModelValues> SolveRows(std::span<const SampleRecord> rows,
                                     const PbModelAgeSolver& solver) {
    std::vector<PbModelValues> values;
    values.reserve(rows.size());
    for (const SampleRecord& row : rows) {
        values.push_back(solver.Solve(row.Pb206Pb204, row.Pb207Pb204, row.Pb208Pb204));
    }
    return values;
}

}  // namespace

std::vector<PbModelValues> ComputeModelValues(std::span<const SampleRecord> rows,
                                              const ReferenceModel& model) {
    return SolveRows(rows, PbModelAgeSolver(model));
}

std::vector<PbModelValues> ComputeModelValues(std::span<const SampleRecord> rows,
                                              const GrowthModel& model) {
    return SolveRows(rows, PbModelAgeSolver(model));
}

std::vector<YorkPoint> UranogenicIsochronPoints(std::span<const SampleRecord> rows,
                                                const RatioErrors& errors) {
    return IsochronPoints(rows, &SampleRecord::Pb207Pb204, kUranogenic, errors);
}

std::vector<YorkPoint> ThorogenicIsochronPoints(std::span<const SampleRecord> rows,
                                                const RatioErrors& errors) {
    return IsochronPoints(rows, &SampleRecord::Pb208Pb204, kThorogenic, errors);
}

SampleIsochrons FitSampleIsochrons(std::span<const SampleRecord> rows, const RatioErrors& errors) {
    SampleIsochrons isochrons;
    // The 207 fit has to come first, because its age is handed to the 208 fit; without a fit or an
    // age the 208 fit is called with an empty one.
    isochrons.isochron207 = FitIsochron207(UranogenicIsochronPoints(rows, errors));
    std::optional<double> age;
    if (isochrons.isochron207) {
        age = isochrons.isochron207->age;
    }
    isochrons.isochron208 = FitIsochron208(ThorogenicIsochronPoints(rows, errors), age);
    return isochrons;
}

namespace {

// Works in the same order as FitSampleIsochrons, on the same points, but asks for the full reports
// and gives the 207 report the curve to cross.
SampleIsochronReports ReportAgainstCurve(std::span<const SampleRecord> rows,
                                         const RatioErrors& errors, const GrowthCurve& curve) {
    SampleIsochronReports reports;
    reports.report207 =
        ReportIsochron207(UranogenicIsochronPoints(rows, errors), kProgramDecayConstants, &curve);
    std::optional<double> age;
    if (reports.report207) {
        age = reports.report207->age;
    }
    reports.report208 = ReportIsochron208(ThorogenicIsochronPoints(rows, errors), age);
    return reports;
}

}  // namespace

SampleIsochronReports ReportSampleIsochrons(std::span<const SampleRecord> rows,
                                            const RatioErrors& errors,
                                            const ReferenceModel& model) {
    // The curve is a temporary that lives until this call has returned, so the reports must be
    // finished by then.
    return ReportAgainstCurve(rows, errors, UranogenicGrowthCurve(model));
}

SampleIsochronReports ReportSampleIsochrons(std::span<const SampleRecord> rows,
                                            const RatioErrors& errors, const GrowthModel& model) {
    return ReportAgainstCurve(rows, errors, UranogenicGrowthCurve(model));
}

namespace {

// A template, so that the type of the model selects the matching ReportSampleIsochrons overload.
// Both reports in the result are overwritten.
template <typename Model>
void AddIsochronReports(std::span<const SampleRecord> rows, const RatioErrors& errors,
                        const Model& model, SampleModel& result) {
    SampleIsochronReports reports = ReportSampleIsochrons(rows, errors, model);
    result.report207 = std::move(reports.report207);
    result.report208 = std::move(reports.report208);
}

}  // namespace

SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors) {
    const ReferenceModel model = ReferenceModelFor(reference);
    // Filled by position: the two empty braces are the growth model's id and name, which
    // ReferenceIdOf reads as no growth model, and the reports stay empty until the next call sets
    // them.
    SampleModel result{reference,
                       ComputeModelValues(rows, model),
                       FitSampleIsochrons(rows, errors),
                       {},
                       {},
                       std::nullopt,
                       std::nullopt};
    AddIsochronReports(rows, errors, model, result);
    return result;
}

SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors, const GrowthModel& growth) {
    // The reference choice is kept in the result although the model values here come from the
    // growth model.
    SampleModel result{reference,
                       ComputeModelValues(rows, growth),
                       FitSampleIsochrons(rows, errors),
                       growth.id,
                       growth.name,
                       std::nullopt,
                       std::nullopt};
    // The isochron meets the curve of the model the ages are taken against.
    AddIsochronReports(rows, errors, growth, result);
    return result;
}

std::string ReferenceIdOf(const SampleModel& model) {
    // The growth model's id takes precedence over the reference; one with an empty id would be
    // reported under the reference's name.
    if (!model.growthModelId.empty()) {
        return model.growthModelId;
    }
    return model.reference == ReferenceModelChoice::SingleStage ? "single" : "stacey-kramers";
}

namespace {

std::vector<EllipsePoint> OutlineOrNone(const std::optional<EllipseShape>& shape) {
    return shape ? OutlineOf(*shape) : std::vector<EllipsePoint>{};
}

}  // namespace

// Goes through the shape function, so the outline and the shape rest on the same errors and leave
// out the same samples.
std::vector<EllipsePoint> UranogenicEllipse(const SampleRecord& sample, const RatioErrors& errors) {
    return OutlineOrNone(UranogenicEllipseShape(sample, errors));
}

std::vector<EllipsePoint> ThorogenicEllipse(const SampleRecord& sample, const RatioErrors& errors) {
    return OutlineOrNone(ThorogenicEllipseShape(sample, errors));
}

// Whether the sample is shown plays no part here; a caller that draws only visible samples has to
// ask IsShownOnCharts itself.
std::optional<EllipseShape> UranogenicEllipseShape(const SampleRecord& sample,
                                                   const RatioErrors& errors) {
    if (!sample.Pb206Pb204 || !sample.Pb207Pb204) {
        return std::nullopt;
    }
    const SampleSigmas sigmas = SigmasOf(sample, errors);
    return ErrorEllipseShape(*sample.Pb206Pb204, *sample.Pb207Pb204, sigmas.sigma6, sigmas.sigma7,
                             sigmas.rho76);
}

std::optional<EllipseShape> ThorogenicEllipseShape(const SampleRecord& sample,
                                                   const RatioErrors& errors) {
    // Only the two ratios of this chart are needed, so a sample without 207Pb/204Pb still gets its
    // ellipse. Testing them first also keeps the zero that SigmasOf puts in for a missing ratio
    // out of the shape.
    if (!sample.Pb206Pb204 || !sample.Pb208Pb204) {
        return std::nullopt;
    }
    const SampleSigmas sigmas = SigmasOf(sample, errors);
    return ErrorEllipseShape(*sample.Pb206Pb204, *sample.Pb208Pb204, sigmas.sigma6, sigmas.sigma8,
                             sigmas.rho86);
}

}  // namespace vandrel
