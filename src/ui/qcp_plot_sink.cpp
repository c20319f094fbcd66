// SPDX-License-Identifier: GPL-3.0-or-later
#include "qcp_plot_sink.h"

#include <stdexcept>
#include <string>

namespace vandrel {
namespace {

// Gathers points in a buffer per chart and series, then empties the buffers into the pages on
// Redraw. A chart's slot is its number less one, so chart 1 uses slot 0 of both the page and the
// buffer array. Axis and visibility calls skip the buffers and reach the page at once.
std::size_t SlotOf(ChartId chart) {
    return static_cast<std::size_t>(NumberOf(chart) - 1);
}

}  // namespace

QcpPlotSink::QcpPlotSink(std::array<ChartPage*, kChartCount> charts) : m_charts(charts) {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        for (const SeriesDef& series : m_charts[i]->Def().series) {
            // The lookup alone creates the empty buffer. AddPoint searches without creating, so a
            // series index missing from the chart's definition throws there.
            m_buffers[i][series.index];
        }
    }
}

void QcpPlotSink::SetLabelProvider(std::function<std::vector<CurveLabel>(ChartId)> provider) {
    m_labels = std::move(provider);
}

ChartPage& QcpPlotSink::Page(ChartId chart) const {
    // A chart number outside the array makes at() throw std::out_of_range; a number of 0 wraps
    // round to a huge slot and throws too.
    return *m_charts.at(SlotOf(chart));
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

void QcpPlotSink::AddPoint(ChartId chart, int series, double x, double y) {
    auto& buffers = m_buffers.at(SlotOf(chart));
    const auto it = buffers.find(series);
    if (it == buffers.end()) {
        throw std::out_of_range("Chart " + std::to_string(NumberOf(chart)) + " has no series " +
                                std::to_string(series));
    }
    it->second.x.append(x);
    it->second.y.append(y);
}

void QcpPlotSink::SetAxisRange(ChartId chart, Axis axis, double min, double max) {
    Page(chart).SetAxisFixed(axis, min, max);
}

void QcpPlotSink::SetAxisAuto(ChartId chart, Axis axis) {
    Page(chart).SetAxisAuto(axis);
}

void QcpPlotSink::SetChartVisible(ChartId chart, bool visible) {
    Page(chart).SetChartVisible(visible);
}

void QcpPlotSink::Redraw() {
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        ChartPage& page = *m_charts[i];
        for (auto& [index, buffer] : m_buffers[i]) {
            // The exchange moves the points out and leaves the buffer empty for the next run, so a
            // second Redraw without new points hands over empty vectors.
            page.SetSeriesData(index, std::exchange(buffer.x, {}), std::exchange(buffer.y, {}));
        }
        page.SetCurveLabels(m_labels ? m_labels(page.Def().Id()) : std::vector<CurveLabel>{});
        page.ApplyRanges();
    }
}

}  // namespace vandrel
