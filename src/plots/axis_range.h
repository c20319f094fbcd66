// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "plots/chart_catalog.h"

// The range a chart axis is laid out at after a run: the run's own range, the design's fixed ends
// or the data's extent, widened at its automatic ends so that no marker is cut at the edge.
namespace vandrel {

struct AxisSpan {
    double lower = 0;
    double upper = 0;
    friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

// How the run left an axis: a range of its own, or automatic.
struct AxisSetting {
    bool fixed = false;
    double min = 0;
    double max = 0;
};

// The free pixels an automatic axis end needs so that a marker centred on the last value is drawn
// whole inside the plot area: the largest marker's half width and outline, and a small gap; never
// less than the chart's own inner margin.
int AutoMarginPixels(const ChartDef& chart);

struct AxisLayout {
    AxisSetting setting;
    std::optional<AxisSpan> data;  // the extent of every series' points; none without points
    AxisSpan current;              // the axis' range before, kept where there is nothing to fit
    int pixels = 0;                // the plot area's length along the axis
    int marginPixels = 0;          // AutoMarginPixels of the chart
};

// The axis' range, lower end first.
AxisSpan LayOutAxis(const AxisDef& def, const AxisLayout& layout);

}  // namespace vandrel
