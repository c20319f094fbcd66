// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "growth_model.h"
#include "reference_model.h"

// Where an isochron meets a growth curve: the ages at which Pb grown along the curve lies on the
// line. A Pb-Pb isochron through samples that separated from a growing reservoir crosses that
// reservoir's curve at the age of separation (and, the curve being bent, possibly once more).
namespace vandrel {

struct GrowthCurvePoint {
    double x = 0;  // 206Pb/204Pb
    double y = 0;  // 207Pb/204Pb (or 208Pb/204Pb)
};

// A growth curve in the isochron's plane: its composition at an age (Ma) from 0 to `oldest`, its
// start; none at an age where it has none. Any growth model plugs in as such a function.
struct GrowthCurve {
    std::function<std::optional<GrowthCurvePoint>(double age)> at;
    double oldest = 0;
};

// The second stage of a reference model in 206Pb/204Pb-207Pb/204Pb, from 0 to its start.
GrowthCurve UranogenicGrowthCurve(const ReferenceModel& model);
// The stage of a growth model that grows to today, from 0 to its start (T0).
GrowthCurve UranogenicGrowthCurve(const GrowthModel& model);

// Every age in (0, curve.oldest) where y = intercept + slope x meets the curve, youngest first.
// The curve is searched in 4,000 steps, then each crossing is found to 1e-9 Ma; two crossings
// closer than one step (about 1 Ma for a curve of 3,700 Ma) or a mere touch are not seen.
std::vector<double> IsochronGrowthIntersections(double intercept, double slope,
                                                const GrowthCurve& curve);

}  // namespace vandrel
