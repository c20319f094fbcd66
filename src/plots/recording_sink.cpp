#include "recording_sink.h"

#include <stdexcept>
#include <string>

namespace vandrel {

RecordingSink::RecordingSink() {
    for (const ChartDef& def : Charts()) {
        RecordedChart& chart = At(def.Id());
        chart.visible = !def.hiddenUntilRun;
        for (const SeriesDef& s : def.series) {
            chart.series[s.index];
        }
    }
}

RecordedChart& RecordingSink::At(ChartId chart) {
    return m_charts.at(static_cast<std::size_t>(NumberOf(chart) - 1));
}

const RecordedChart& RecordingSink::Chart(ChartId chart) const {
    return const_cast<RecordingSink*>(this)->At(chart);
}

const RecordedChart& RecordingSink::Chart(int number) const {
    return Chart(ChartIdOf(number));
}

void RecordingSink::ClearAll() {
    for (RecordedChart& chart : m_charts) {
        for (auto& [index, points] : chart.series) {
            points.clear();
        }
    }
}

void RecordingSink::AddPoint(ChartId chart, int series, double x, double y) {
    auto& all = At(chart).series;
    const auto it = all.find(series);
    if (it == all.end()) {
        throw std::out_of_range("Chart " + std::to_string(NumberOf(chart)) + " has no series " +
                                std::to_string(series));
    }
    it->second.emplace_back(x, y);
}

void RecordingSink::SetAxisRange(ChartId chart, Axis axis, double min, double max) {
    (axis == Axis::X ? At(chart).x : At(chart).y) = RecordedAxis{false, min, max};
}

void RecordingSink::SetAxisAuto(ChartId chart, Axis axis) {
    (axis == Axis::X ? At(chart).x : At(chart).y) = RecordedAxis{};
}

void RecordingSink::SetChartVisible(ChartId chart, bool visible) {
    At(chart).visible = visible;
}

const std::vector<std::pair<double, double>>& RecordingSink::Points(ChartId chart,
                                                                    int series) const {
    return Chart(chart).series.at(series);
}

const std::vector<std::pair<double, double>>& RecordingSink::Points(int number, int series) const {
    return Points(ChartIdOf(number), series);
}

}  // namespace vandrel
