// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/error_ellipse.h"
#include "model/growth_model.h"
#include "model/isochron_report.h"
#include "model/model_parameters.h"
#include "model/pb_isochron.h"
#include "model/pb_model_age.h"
#include "model/reference_model.h"
#include "sample_record.h"

// What the measured samples say about themselves: each row's model age, source mu and source
// kappa against the reference model, the isochrons of the samples shown on the charts, and the
// error ellipses drawn around them. Nothing here is stored with the samples; it is computed from
// the rows as they stand.
namespace vandrel {

// The 1-sigma errors of the measured ratios as the Definition page states them, in percent of
// each ratio, with the correlations of 207Pb/204Pb and 208Pb/204Pb with 206Pb/204Pb: the same
// errors the result export hands to the regression program.
struct RatioErrors {
    double weight6 = 0.1;   // 206Pb/204Pb
    double weight7 = 0.1;   // 207Pb/204Pb
    double weight8 = 0.15;  // 208Pb/204Pb
    double rCoeff = 0.9;    // 206-207
    double rCoeff8 = 0.8;   // 206-208
};
RatioErrors RatioErrorsOf(const ModelParameters& params);

// A sample's absolute 1-sigma errors of its three 204-ratios and their correlations: its own
// where its error fields hold them, the page's (per cent of the ratio, and the page's
// correlations) otherwise, field by field.
struct SampleSigmas {
    double sigma6 = 0;  // 206Pb/204Pb
    double sigma7 = 0;  // 207Pb/204Pb
    double sigma8 = 0;  // 208Pb/204Pb
    double rho76 = 0;   // 207Pb/204Pb with 206Pb/204Pb
    double rho86 = 0;   // 208Pb/204Pb with 206Pb/204Pb
};
SampleSigmas SigmasOf(const SampleRecord& sample, const RatioErrors& errors);

// "Y" or "y": the sample is overlaid on the charts.
bool IsShownOnCharts(const SampleRecord& sample);

// Model values of every row, in table order, against the Definition page's model or against a
// growth model's last stage.
std::vector<PbModelValues> ComputeModelValues(std::span<const SampleRecord> rows,
                                              const ReferenceModel& model);
std::vector<PbModelValues> ComputeModelValues(std::span<const SampleRecord> rows,
                                              const GrowthModel& model);

// The points of the two isochrons: the rows shown on the charts that have both ratios, with
// each sample's errors (SigmasOf).
std::vector<YorkPoint> UranogenicIsochronPoints(std::span<const SampleRecord> rows,
                                                const RatioErrors& errors);
std::vector<YorkPoint> ThorogenicIsochronPoints(std::span<const SampleRecord> rows,
                                                const RatioErrors& errors);

struct SampleIsochrons {
    std::optional<Isochron207> isochron207;  // 207Pb/204Pb on 206Pb/204Pb
    std::optional<Isochron208> isochron208;  // 208Pb/204Pb on 206Pb/204Pb
};
SampleIsochrons FitSampleIsochrons(std::span<const SampleRecord> rows, const RatioErrors& errors);

// What the two isochrons report beyond the fit (isochron_report.h), with the program's decay
// constants; the 207 isochron's crossings are with the given model's reference curve, and the
// 208 isochron's Th/U is at the 207 isochron's age.
struct SampleIsochronReports {
    std::optional<Isochron207Report> report207;
    std::optional<Isochron208Report> report208;
};
SampleIsochronReports ReportSampleIsochrons(std::span<const SampleRecord> rows,
                                            const RatioErrors& errors, const ReferenceModel& model);
// The same with the crossings of the chosen growth model's curve.
SampleIsochronReports ReportSampleIsochrons(std::span<const SampleRecord> rows,
                                            const RatioErrors& errors, const GrowthModel& model);

struct SampleModel {
    ReferenceModelChoice reference = ReferenceModelChoice::StaceyKramers;
    std::vector<PbModelValues> rows;
    SampleIsochrons isochrons;
    // The growth model chosen for the model values, its id and name; both empty where the model
    // values are against the Definition page's model (`reference`).
    std::string growthModelId;
    std::string growthModelName;
    // What the two isochrons report beyond the fit (probability of fit, intervals, model 3,
    // where the 207 isochron meets the reference curve, Th/U with its error), with the
    // program's decay constants.
    std::optional<Isochron207Report> report207;
    std::optional<Isochron208Report> report208;
};
SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors);
// The model values against a chosen growth model; the isochrons do not depend on it.
SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors, const GrowthModel& growth);

// The id of the model the model values are against, as the runner's JSON names it: the chosen
// growth model's, else "stacey-kramers" or "single" for the Definition page's model.
std::string ReferenceIdOf(const SampleModel& model);

// The 95 % error ellipse of a sample on the chart "Uranogenic Pb" (207Pb/204Pb against
// 206Pb/204Pb) and on the chart "Thorogenic Pb" (208Pb/204Pb against 206Pb/204Pb); empty where
// the sample lacks one of the two ratios. The sample's own errors where given (SigmasOf).
std::vector<EllipsePoint> UranogenicEllipse(const SampleRecord& sample, const RatioErrors& errors);
std::vector<EllipsePoint> ThorogenicEllipse(const SampleRecord& sample, const RatioErrors& errors);
// The same ellipses kept as their shapes, for charts that make only the points they draw.
std::optional<EllipseShape> UranogenicEllipseShape(const SampleRecord& sample,
                                                   const RatioErrors& errors);
std::optional<EllipseShape> ThorogenicEllipseShape(const SampleRecord& sample,
                                                   const RatioErrors& errors);

}  // namespace vandrel
