// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include <QVector>

#include "chart_page.h"
#include "plots/chart_catalog.h"
#include "plots/plot_sink.h"

// The chart back end of the window. A run adds thousands of points one by one; they are kept
// here and handed to each series in one batch when the run asks to redraw, so that the charts
// are laid out and painted once per run instead of once per point.
namespace vandrel {

class QcpPlotSink : public PlotSink {
  public:
    // The pages of charts 1 to 13, in that order.
    explicit QcpPlotSink(std::array<ChartPage*, kChartCount> charts);

    // Asked at each redraw for the texts to place on a chart (the ages along the growth curve).
    void SetLabelProvider(std::function<std::vector<CurveLabel>(ChartId chart)> provider);

    void ClearAll() override;
    void AddPoint(ChartId chart, int series, double x, double y) override;
    void SetAxisRange(ChartId chart, Axis axis, double min, double max) override;
    void SetAxisAuto(ChartId chart, Axis axis) override;
    void SetChartVisible(ChartId chart, bool visible) override;
    void Redraw() override;

  private:
    struct Buffer {
        QVector<double> x, y;
    };
    ChartPage& Page(ChartId chart) const;

    std::array<ChartPage*, kChartCount> m_charts;
    std::array<std::map<int, Buffer>, kChartCount> m_buffers;
    std::function<std::vector<CurveLabel>(ChartId)> m_labels;
};

}  // namespace vandrel
