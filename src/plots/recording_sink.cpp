#include "recording_sink.h"

#include <stdexcept>
#include <string>

namespace vandrel {

RecordingSink::RecordingSink() {
    for (const ChartDef& def : Charts()) {
        RecordedChart& chart = At(def.number);
        chart.visible = !def.hiddenUntilRun;
        for (const SeriesDef& s : def.series) {
            chart.series[s.index];
        }
    }
}

RecordedChart& RecordingSink::At(int number) {
    if (number < 1 || number > kChartCount) {
        throw std::out_of_range("No chart " + std::to_string(number));
    }
    return m_charts[static_cast<std::size_t>(number - 1)];
}

const RecordedChart& RecordingSink::Chart(int number) const {
    return const_cast<RecordingSink*>(this)->At(number);
}

void RecordingSink::ClearAll() {
    for (RecordedChart& chart : m_charts) {
        for (auto& [index, points] : chart.series) {
            points.clear();
        }
    }
}

void RecordingSink::AddPoint(int chart, int series, double x, double y) {
    auto& all = At(chart).series;
    const auto it = all.find(series);
    if (it == all.end()) {
        throw std::out_of_range("Chart " + std::to_string(chart) + " has no series " +
                                std::to_string(series));
    }
    it->second.emplace_back(x, y);
}

void RecordingSink::SetAxisRange(int chart, Axis axis, double min, double max) {
    (axis == Axis::X ? At(chart).x : At(chart).y) = RecordedAxis{false, min, max};
}

void RecordingSink::SetAxisAuto(int chart, Axis axis) {
    (axis == Axis::X ? At(chart).x : At(chart).y) = RecordedAxis{};
}

void RecordingSink::SetChartVisible(int chart, bool visible) {
    At(chart).visible = visible;
}

const std::vector<std::pair<double, double>>& RecordingSink::Points(int chart, int series) const {
    return Chart(chart).series.at(series);
}

}  // namespace vandrel
