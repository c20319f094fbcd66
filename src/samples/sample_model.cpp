#include "sample_model.h"

#include <cmath>

namespace vandrel {
namespace {

// A relative error in percent of a ratio, as an absolute 1 sigma.
double Sigma(double ratio, double percent) {
    return std::fabs(ratio * percent / 100.0);
}

std::vector<YorkPoint> IsochronPoints(std::span<const SampleRecord> rows,
                                      std::optional<double> SampleRecord::*yField, double weightY,
                                      double correlation, const RatioErrors& errors) {
    std::vector<YorkPoint> points;
    for (const SampleRecord& row : rows) {
        const auto& x = row.Pb206Pb204;
        const auto& y = row.*yField;
        if (!IsShownOnCharts(row) || !x || !y) {
            continue;
        }
        points.push_back({*x, *y, Sigma(*x, errors.weight6), Sigma(*y, weightY), correlation});
    }
    return points;
}

}  // namespace

RatioErrors RatioErrorsOf(const ModelParameters& params) {
    return {params.weight6, params.weight7, params.weight8, params.rCoeff, params.rCoeff8};
}

bool IsShownOnCharts(const SampleRecord& sample) {
    return sample.Show == "Y" || sample.Show == "y";
}

namespace {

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
    return IsochronPoints(rows, &SampleRecord::Pb207Pb204, errors.weight7, errors.rCoeff, errors);
}

std::vector<YorkPoint> ThorogenicIsochronPoints(std::span<const SampleRecord> rows,
                                                const RatioErrors& errors) {
    return IsochronPoints(rows, &SampleRecord::Pb208Pb204, errors.weight8, errors.rCoeff8, errors);
}

SampleIsochrons FitSampleIsochrons(std::span<const SampleRecord> rows, const RatioErrors& errors) {
    SampleIsochrons isochrons;
    isochrons.isochron207 = FitIsochron207(UranogenicIsochronPoints(rows, errors));
    std::optional<double> age;
    if (isochrons.isochron207) {
        age = isochrons.isochron207->age;
    }
    isochrons.isochron208 = FitIsochron208(ThorogenicIsochronPoints(rows, errors), age);
    return isochrons;
}

SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors) {
    return {reference,
            ComputeModelValues(rows, ReferenceModelFor(reference)),
            FitSampleIsochrons(rows, errors),
            {},
            {}};
}

SampleModel ComputeSampleModel(std::span<const SampleRecord> rows, ReferenceModelChoice reference,
                               const RatioErrors& errors, const GrowthModel& growth) {
    return {reference, ComputeModelValues(rows, growth), FitSampleIsochrons(rows, errors),
            growth.id, growth.name};
}

std::string ReferenceIdOf(const SampleModel& model) {
    if (!model.growthModelId.empty()) {
        return model.growthModelId;
    }
    return model.reference == ReferenceModelChoice::SingleStage ? "single" : "stacey-kramers";
}

std::vector<EllipsePoint> UranogenicEllipse(const SampleRecord& sample, const RatioErrors& errors) {
    if (!sample.Pb206Pb204 || !sample.Pb207Pb204) {
        return {};
    }
    const double x = *sample.Pb206Pb204, y = *sample.Pb207Pb204;
    return ErrorEllipse(x, y, Sigma(x, errors.weight6), Sigma(y, errors.weight7), errors.rCoeff);
}

std::vector<EllipsePoint> ThorogenicEllipse(const SampleRecord& sample, const RatioErrors& errors) {
    if (!sample.Pb206Pb204 || !sample.Pb208Pb204) {
        return {};
    }
    const double x = *sample.Pb206Pb204, y = *sample.Pb208Pb204;
    return ErrorEllipse(x, y, Sigma(x, errors.weight6), Sigma(y, errors.weight8), errors.rCoeff8);
}

}  // namespace vandrel
