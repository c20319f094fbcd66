#pragma once

// The operations a chart back end offers the model run. Charts are numbered 1 to 13 in the order
// of their pages; series by their index within the chart.
namespace vandrel {

enum class Axis { X, Y };

class PlotSink {
  public:
    virtual ~PlotSink() = default;
    virtual void ClearAll() = 0;
    virtual void AddPoint(int chart, int series, double x, double y) = 0;
    virtual void SetAxisRange(int chart, Axis axis, double min, double max) = 0;
    virtual void SetAxisAuto(int chart, Axis axis) = 0;
    virtual void SetChartVisible(int chart, bool visible) = 0;
    // The run has set every point and range: draw.
    virtual void Redraw() = 0;
};

}  // namespace vandrel
