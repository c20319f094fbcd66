// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_sink.h"

// A run whose charts nobody will look at (the runner without a report) still walks every point
// of every series; keeping them would cost more than the run itself.
namespace vandrel {

class DiscardingSink final : public PlotSink {
  public:
    void ClearAll() override {}
    void AddPoint(ChartId, int, double, double) override {}
    void SetAxisRange(ChartId, Axis, double, double) override {}
    void SetAxisAuto(ChartId, Axis) override {}
    void SetChartVisible(ChartId, bool) override {}
    void Redraw() override {}
};

}  // namespace vandrel
