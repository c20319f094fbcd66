// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_range.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vandrel {
namespace {

// Clear space between the outermost marker and the axis line at an automatic end.
constexpr double kMarkerClearance = 2.0;

}  // namespace

int AutoMarginPixels(const ChartDef& chart) {
    double reach = 0;
    for (const SeriesDef& series : chart.series) {
        if (series.marker != Marker::None) {
            const double outline = series.outlined ? series.lineWidth : 0;
            reach = std::max(reach, MarkerDiameter(series.markerSize) / 2 + outline);
        }
    }
    return std::max(chart.innerMargin, static_cast<int>(std::ceil(reach + kMarkerClearance)));
}

AxisSpan LayOutAxis(const AxisDef& def, const AxisLayout& layout) {
    const AxisSetting& setting = layout.setting;
    const bool autoLower = !setting.fixed && !def.fixedMin;
    const bool autoUpper = !setting.fixed && !def.fixedMax;
    double lower = setting.fixed ? setting.min
                                 : def.fixedMin.value_or(layout.data ? layout.data->lower
                                                                     : layout.current.lower);
    double upper = setting.fixed ? setting.max
                                 : def.fixedMax.value_or(layout.data ? layout.data->upper
                                                                     : layout.current.upper);
    if (lower > upper) {
        std::swap(lower, upper);
    }
    // A range of no width (a single value, or the user's 0 to 0) is drawn around its value.
    if (upper - lower <= std::abs(lower) * 1e-12) {
        const double pad = lower == 0 ? 1.0 : std::abs(lower) * 0.01;
        lower -= pad;
        upper += pad;
    }
    // Automatic ends stay a few pixels clear of the outermost points, so no marker is cut: the
    // pad is the margin's share of the range once both margins are taken from the plot area.
    const int margin = layout.marginPixels;
    if (layout.pixels > 2 * margin) {
        const double pad = (upper - lower) * margin / (layout.pixels - 2 * margin);
        lower -= autoLower ? pad : 0;
        upper += autoUpper ? pad : 0;
    }
    return {lower, upper};
}

}  // namespace vandrel
