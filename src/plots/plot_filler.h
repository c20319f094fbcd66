// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include "chart_catalog.h"
#include "model/run_listener.h"
#include "model/sample_rows.h"
#include "plot_sink.h"

// Turns what a model run computes into the points of the thirteen charts: which value goes to
// which series of which chart, under which condition.
namespace vandrel {

class PlotFiller : public RunListener {
  public:
    // `samples` may be null (no sample table); `showSamples` reads the "Show Samples" check box.
    PlotFiller(PlotSink& sink, SampleRows* samples, std::function<bool()> showSamples);

    void ClearAll() override;
    void Begin(const RunContext& context) override;
    void Start(const ModelPoint& p) override;
    void AverageStage2(int pass, double x, const PbComposition& c) override;
    void AverageStage2End(double x, double r64) override;
    void AverageStage1(double x, const PbComposition& c) override;
    void Stage1Result(const ModelPoint& p) override;
    void PresentResult(const ModelPoint& p) override;
    void ModelCurve(double t, double x, const PbComposition& c) override;
    void PrimaryIsochron(IsochronView view, double x, double y) override;
    void SecondaryIsochron(IsochronView view, double x, double y) override;
    void Samples() override;
    void Finish(bool useScales, const GraphScales& scales) override;

  private:
    void Add(ChartId chart, StandardSeries series, double x, double y);
    void Add(ChartId chart, StageSeries series, double x, double y);
    void Add(ChartId chart, int series, double x, double y);
    const RunContext& Context() const;

    PlotSink& m_sink;
    SampleRows* m_samples;
    std::function<bool()> m_showSamples;
    std::optional<RunContext> m_context;
};

}  // namespace vandrel
