#include "qcp_plot_sink.h"

#include <stdexcept>
#include <string>

namespace vandrel {

QcpPlotSink::QcpPlotSink(std::array<ChartPage*, kChartCount> charts) : m_charts(charts) {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        for (const SeriesDef& series : m_charts[i]->Def().series) {
            m_buffers[i][series.index];
        }
    }
}

void QcpPlotSink::SetLabelProvider(std::function<std::vector<CurveLabel>(int)> provider) {
    m_labels = std::move(provider);
}

ChartPage& QcpPlotSink::Page(int chart) const {
    if (chart < 1 || chart > kChartCount) {
        throw std::out_of_range("No chart " + std::to_string(chart));
    }
    return *m_charts[static_cast<std::size_t>(chart - 1)];
}

void QcpPlotSink::ClearAll() {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        for (auto& [index, buffer] : m_buffers[i]) {
            buffer.x.clear();
            buffer.y.clear();
        }
        m_charts[i]->ClearSeries();
    }
}

void QcpPlotSink::AddPoint(int chart, int series, double x, double y) {
    Page(chart);
    auto& buffers = m_buffers[static_cast<std::size_t>(chart - 1)];
    const auto it = buffers.find(series);
    if (it == buffers.end()) {
        throw std::out_of_range("Chart " + std::to_string(chart) + " has no series " +
                                std::to_string(series));
    }
    it->second.x.append(x);
    it->second.y.append(y);
}

void QcpPlotSink::SetAxisRange(int chart, Axis axis, double min, double max) {
    Page(chart).SetAxisFixed(axis, min, max);
}

void QcpPlotSink::SetAxisAuto(int chart, Axis axis) {
    Page(chart).SetAxisAuto(axis);
}

void QcpPlotSink::SetChartVisible(int chart, bool visible) {
    Page(chart).SetChartVisible(visible);
}

void QcpPlotSink::Redraw() {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        ChartPage& page = *m_charts[i];
        for (auto& [index, buffer] : m_buffers[i]) {
            page.SetSeriesData(index, std::exchange(buffer.x, {}), std::exchange(buffer.y, {}));
        }
        page.SetCurveLabels(m_labels ? m_labels(static_cast<int>(i) + 1)
                                     : std::vector<CurveLabel>{});
        page.ApplyRanges();
    }
}

}  // namespace vandrel
