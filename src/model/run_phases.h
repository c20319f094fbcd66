// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model_parameters.h"
#include "model_run.h"
#include "random_source.h"
#include "reference_model.h"
#include "run_equations.h"
#include "run_listener.h"

// The computing phases of a model run, each reporting what it computes to the listener. The
// command that strings them together, with its status texts and progress steps, is
// ModelController::Calculate.
namespace vandrel {

class RunPhases {
  public:
    RunPhases(const ModelParameters& params, const ReferenceModel& reference, ModelRun& run,
              RandomSource& random, RunListener& listener);

    // Starting compositions of all points: one for all, or spread along the line between the
    // two sources of the mixed start.
    void StartingCompositions();
    // mu1 and kappa1 of each point, reported with its start.
    void FirstStageValues();
    // The average system and the second-stage curve, pass 1; then the anchor at T2.
    AverageSystem SecondStageCurve();
    // The second-stage curve again, pass 2, for the charts of 206Pb-normalised ratios.
    void SecondStageCurveAgain(const AverageSystem& average);
    void FirstStageCurve(const AverageSystem& average);
    // One point, q counted from 1, through its change at T2 to today.
    void FirstStage(ModelPoint& point);
    void Change(ModelPoint& point, int q);
    void SecondStage(ModelPoint& point);
    // The reference growth curve, which also raises the 206Pb, 207Pb and 208Pb maxima.
    void ReferenceCurve();
    // The primary isochron joins point 1's start and today; the secondary one joins the average
    // system at T2 and today. Each line is computed once and drawn in both views.
    void PrimaryIsochronLine();
    void DrawPrimaryIsochron(IsochronView view);
    void SecondaryIsochronLine(const AverageSystem& average);
    void DrawSecondaryIsochron(IsochronView view);

  private:
    const ModelParameters& m_params;
    const ReferenceModel& m_reference;
    ModelRun& m_run;
    RandomSource& m_random;
    RunListener& m_listener;
};

// Raises a running maximum kept as a 32-bit float.
void RaiseMax(float& max, double candidate);

}  // namespace vandrel
