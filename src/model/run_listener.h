// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "model_parameters.h"
#include "model_run.h"
#include "reference_model.h"

// What a model run reports while it computes. The run knows nothing of charts: the plots library
// implements RunListener and decides which value goes into which series of which chart.
namespace vandrel {

// What every report of a run may look at: the parameters as read, the reference model and the
// results so far.
struct RunContext {
    const ModelParameters& params;
    const ReferenceModel& reference;
    const ModelRun& run;
};

// The user's axis ranges from the group "Graph scales", read at the start of a run.
struct GraphScales {
    double min64 = 0, min74 = 0, min84 = 0;
    double max64 = 0, max74 = 0, max84 = 0;
};

enum class IsochronView { Uranogenic, Inverse };  // 206/204-207/204, or 204/206-207/206

class RunListener {
  public:
    virtual ~RunListener() = default;

    // Every series of every chart is emptied; a failure here is reported and the run goes on.
    virtual void ClearAll() = 0;
    // The parameters have been read; the context stays valid until Finish returns.
    virtual void Begin(const RunContext& context) = 0;
    virtual void Start(const ModelPoint& point) = 0;
    // A point of the average system's second-stage curve: pass 1 or 2.
    virtual void AverageStage2(int pass, double x, const PbComposition& c) = 0;
    // The first-stage values at T2 that join the second-stage curve to the first-stage one.
    virtual void AverageStage2End(double x, double r64) = 0;
    virtual void AverageStage1(double x, const PbComposition& c) = 0;
    virtual void Stage1Result(const ModelPoint& point) = 0;
    virtual void PresentResult(const ModelPoint& point) = 0;
    virtual void ModelCurve(double t, double x, const PbComposition& c) = 0;
    virtual void PrimaryIsochron(IsochronView view, double x, double y) = 0;
    virtual void SecondaryIsochron(IsochronView view, double x, double y) = 0;
    virtual void Samples() = 0;
    // Sets the axis ranges and shows the charts; `useScales` is the check box as it stands now.
    virtual void Finish(bool useScales, const GraphScales& scales) = 0;
};

// The window around the run: status bar, progress bar and pages.
enum class Page { Definition, Uranogenic };

// The progress bar of the Definition page runs up to this position.
inline constexpr int kProgressMaximum = 27;

class RunFeedback {
  public:
    virtual ~RunFeedback() = default;
    // Sets the text of status-bar panel 0 or 1 and repaints the status bar at once.
    virtual void SetStatus(int panel, const std::string& text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;
    virtual void ShowPage(Page page) = 0;
};

}  // namespace vandrel
