// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_views.h"

#include "chart_page.h"

namespace vandrel {

// Collects the state of the chart pages and finds one chart's view by number. The search runs
// front to back, so the first of two equal numbers wins, and null means no match.
const ChartView* ViewOfChart(const std::vector<ChartView>& views, int number) {
    for (const ChartView& view : views) {
        if (view.number == number) {
            return &view;
        }
    }
    return nullptr;
}

std::vector<ChartView> CaptureChartViews(std::span<ChartPage* const> charts,
                                         const std::vector<ChartView>& pending) {
    std::vector<ChartView> views;
    for (const ChartPage* chart : charts) {
        ChartView view = chart->View();
        // Waiting ranges are taken as a pair, only when the page reports neither axis; the legend
        // stays the page's own.
        if (const ChartView* waiting = ViewOfChart(pending, view.number);
            waiting != nullptr && !view.x && !view.y) {
            view.x = waiting->x;
            view.y = waiting->y;
        }
        views.push_back(std::move(view));
    }
    return views;
}

}  // namespace vandrel
