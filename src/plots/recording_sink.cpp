// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_sink.h"

#include <stdexcept>
#include <string>

namespace vandrel {

// Gives each series in the catalog an empty point list, so that a series without points can still
// be read and AddPoint can tell a known series by its slot.
RecordingSink::RecordingSink() {
    for (const ChartDef& def : Charts()) {
        RecordedChart& chart = At(def.Id());
        chart.visible = !def.hiddenUntilRun;
        for (const SeriesDef& s : def.series) {
            chart.series[s.index];
        }
    }
    // Comes after the maps are filled: a series entered later would have no slot, and AddPoint
    // would refuse it.
    IndexSeries();
}

// Copying m_slots as well would leave the copy writing into the other sink's lists.
RecordingSink::RecordingSink(const RecordingSink& other)
    : m_charts(other.m_charts), m_redraws(other.m_redraws) {
    IndexSeries();
}

// Assigning the maps may replace the lists the old slots pointed to, so the slots are taken anew.
RecordingSink& RecordingSink::operator=(const RecordingSink& other) {
    m_charts = other.m_charts;
    m_redraws = other.m_redraws;
    IndexSeries();
    return *this;
}

// A std::map keeps its values in place, so a slot stays valid while its list grows or is emptied.
// Unused slots stay null.
void RecordingSink::IndexSeries() {
    for (std::size_t c = 0; c < m_charts.size(); ++c) {
        m_slots[c].fill(nullptr);
        for (auto& [index, points] : m_charts[c].series) {
            if (index < 0 || index >= kSeriesSlots) {
                throw std::logic_error("Series index " + std::to_string(index) + " has no slot");
            }
            m_slots[c][static_cast<std::size_t>(index)] = &points;
        }
    }
}

// Charts are numbered from 1 and the array from 0; at() throws for a number outside it.
RecordedChart& RecordingSink::At(ChartId chart) {
    return m_charts.at(static_cast<std::size_t>(NumberOf(chart) - 1));
}

const RecordedChart& RecordingSink::Chart(ChartId chart) const {
    return const_cast<RecordingSink*>(this)->At(chart);
}

const RecordedChart& RecordingSink::Chart(int number) const {
    return Chart(ChartIdOf(number));
}

// Empties the lists but keeps the map entries, because m_slots points at them. Axes, visibility
// and the redraw count stay as they are.
void RecordingSink::ClearAll() {
    for (RecordedChart& chart : m_charts) {
        for (auto& [index, points] : chart.series) {
            points.clear();
        }
    }
}

void RecordingSink::AddPoint(ChartId chart, int series, double x, double y) {
    At(chart);  // refuses a chart that does not exist
    // The range is tested first because operator[] of the array does not check it.
    PointList* points = series >= 0 && series < kSeriesSlots
                            ? m_slots[static_cast<std::size_t>(NumberOf(chart) - 1)]
                                     [static_cast<std::size_t>(series)]
                            : nullptr;
    if (points == nullptr) {
        throw std::out_of_range("Chart " + std::to_string(NumberOf(chart)) + " has no series " +
                                std::to_string(series));
    }
    points->emplace_back(x, y);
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

// Throws std::out_of_range for a series the chart does not have.
const std::vector<std::pair<double, double>>& RecordingSink::Points(ChartId chart,
                                                                    int series) const {
    return Chart(chart).series.at(series);
}

const std::vector<std::pair<double, double>>& RecordingSink::Points(int number, int series) const {
    return Points(ChartIdOf(number), series);
}

}  // namespace vandrel
