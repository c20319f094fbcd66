// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart_catalog.h"

// The operations a chart back end offers the model run. Series are named by their index within
// the chart.
namespace vandrel {

enum class Axis { X, Y };

class PlotSink {
  public:
    virtual ~PlotSink() = default;
    virtual void ClearAll() = 0;
    virtual void AddPoint(ChartId chart, int series, double x, double y) = 0;
    virtual void SetAxisRange(ChartId chart, Axis axis, double min, double max) = 0;
    virtual void SetAxisAuto(ChartId chart, Axis axis) = 0;
    virtual void SetChartVisible(ChartId chart, bool visible) = 0;
    // The run has set every point and range: draw.
    virtual void Redraw() = 0;
};

}  // namespace vandrel
