// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "chart_catalog.h"
#include "plot_sink.h"

// A chart back end that only remembers: the points of every series, the axes and the visibility.
// The headless runner reports from it; the tests look into it.
namespace vandrel {

struct RecordedAxis {
    bool automatic = true;
    double min = 0, max = 0;
};

struct RecordedChart {
    bool visible = false;
    std::map<int, std::vector<std::pair<double, double>>> series;  // by series index
    RecordedAxis x, y;
};

class RecordingSink : public PlotSink {
  public:
    // Charts start as the window starts them: 1 to 10 hidden, 11 to 13 shown.
    RecordingSink();
    // A copy's slots point into its own series.
    RecordingSink(const RecordingSink& other);
    RecordingSink& operator=(const RecordingSink& other);

    void ClearAll() override;
    void AddPoint(ChartId chart, int series, double x, double y) override;
    void SetAxisRange(ChartId chart, Axis axis, double min, double max) override;
    void SetAxisAuto(ChartId chart, Axis axis) override;
    void SetChartVisible(ChartId chart, bool visible) override;
    void Redraw() override { ++m_redraws; }

    const RecordedChart& Chart(ChartId chart) const;
    const std::vector<std::pair<double, double>>& Points(ChartId chart, int series) const;
    // By the page's and the report's number, 1 to 13.
    const RecordedChart& Chart(int number) const;
    const std::vector<std::pair<double, double>>& Points(int number, int series) const;
    int Redraws() const { return m_redraws; }

  private:
    // The series of every chart by index, so that adding one of a run's many points looks
    // nothing up in a map (that was a third of a run).
    static constexpr int kSeriesSlots = 16;
    using PointList = std::vector<std::pair<double, double>>;

    RecordedChart& At(ChartId chart);
    void IndexSeries();
    std::array<RecordedChart, kChartCount> m_charts;
    std::array<std::array<PointList*, kSeriesSlots>, kChartCount> m_slots{};
    int m_redraws = 0;
};

}  // namespace vandrel
