// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model_parameters.h"
#include "model_run.h"
#include "reference_model.h"

// The equations of one model run: growth of the model systems and of the average system.
namespace vandrel {

// Composition at the point's t2Point after growing with mu1 and kappa1 from t1.
void GrowFirstStage(ModelPoint& p, double t1);
// Composition today after the change at t2Point; needs mu2 and kappa2.
void GrowSecondStage(ModelPoint& p, double t1);

// mu2 and kappa2 from the change of the run's mode, clamped at 0, and the percentages applied.
// q counts points from 1; u1 and u2 are the draws of the random mode.
void ApplyChange(ModelPoint& p, const ModelParameters& params, int q, double u1, double u2);

// The average system: the mean first-stage values, changed by the mean of the change limits.
struct AverageSystem {
    double mu1 = 0, mu2 = 0, kappa1 = 0, kappa2 = 0;
    PbComposition start;  // point 1's starting composition
    double t1 = 0, t2 = 0;
};
AverageSystem MakeAverageSystem(const ModelParameters& params, const PbComposition& start);

// The average system at age t of its second stage (0 <= t <= t2) with its 238U/204Pb plotting
// value.
PbComposition AverageAtStage2(const AverageSystem& avg, double t, double& plotX);
// The average system at age t of its first stage (t2 <= t <= t1).
PbComposition AverageAtStage1(const AverageSystem& avg, double t, double& plotX);

// The reference growth curve at age t with its plotting value.
PbComposition ReferenceCurveAt(const ReferenceModel& ref, double t, double& plotX);

}  // namespace vandrel
