// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_intersections.h"

#include <cmath>

#include "bracketed_root.h"

namespace vandrel {
namespace {

// Finds the ages at which a growth curve crosses an isochron. The UranogenicGrowthCurve functions
// wrap a model as a function from age to point; IsochronGrowthIntersections follows the curve's
// signed vertical distance from the line in equal steps from age 0 to the curve's start, and hands
// an interval where the sign changes to FindBracketedRoot.
constexpr int kSteps = 4000;
constexpr double kAgeTolerance = 1e-9;

}  // namespace

GrowthCurve UranogenicGrowthCurve(const ReferenceModel& model) {
    // The lambda holds its own copy of the model, so the curve may outlive the argument.
    return {[model](double age) -> std::optional<GrowthCurvePoint> {
                const PbComposition pb = ModelCompositionAt(model, age);
                if (!std::isfinite(pb.r64) || !std::isfinite(pb.r74)) {
                    return std::nullopt;
                }
                return GrowthCurvePoint{pb.r64, pb.r74};
            },
            model.refAge};
}

GrowthCurve UranogenicGrowthCurve(const GrowthModel& model) {
    return {[model](double age) -> std::optional<GrowthCurvePoint> {
                const PbComposition pb = CompositionAt(model, age);
                if (!std::isfinite(pb.r64) || !std::isfinite(pb.r74)) {
                    return std::nullopt;
                }
                return GrowthCurvePoint{pb.r64, pb.r74};
            },
            model.Last().start};
}

std::vector<double> IsochronGrowthIntersections(double intercept, double slope,
                                                const GrowthCurve& curve) {
    std::vector<double> ages;
    // Written as !(oldest > 0), the test also turns away a not-a-number.
    if (!curve.at || !(curve.oldest > 0) || !std::isfinite(curve.oldest) ||
        !std::isfinite(intercept) || !std::isfinite(slope)) {
        return ages;
    }
    // How far the curve lies above the line at an age; NaN where the curve has no point.
    const auto misfit = [&](double age) {
        const auto point = curve.at(age);
        return point ? point->y - intercept - slope * point->x : std::nan("");
    };
    double previousAge = 0.0;
    double previous = misfit(0.0);
    for (int k = 1; k <= kSteps; ++k) {
        // For a curve of 3700 Ma the ages lie 0.925 Ma apart.
        const double age = curve.oldest * k / kSteps;
        const double value = misfit(age);
        // A zero exactly on a step is the crossing itself. The sign test below needs both ends
        // nonzero, so the intervals on either side do not report it again. Zeros at age 0 and at
        // the curve's start are left out.
        if (k < kSteps && value == 0.0) {
            ages.push_back(age);
        } else if (std::isfinite(previous) && std::isfinite(value) && previous != 0.0 &&
                   value != 0.0 && std::signbit(previous) != std::signbit(value)) {
            // Both ends are finite, nonzero and of opposite sign here, as a bracket must be; a gap
            // in the curve does not count as a change of sign.
            if (const auto root =
                    FindBracketedRoot(misfit, previousAge, age, previous, value, kAgeTolerance)) {
                ages.push_back(*root);
            }
        }
        // Carried on even when the value is not finite, so that no interval reaches across a gap.
        previousAge = age;
        previous = value;
    }
    return ages;
}

}  // namespace vandrel
