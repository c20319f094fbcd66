// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A chart's series as text for the clipboard, laid out as spreadsheet programs paste it.
namespace vandrel {

struct TitledSeries {
    std::string_view title;
    std::vector<std::pair<double, double>> points;  // (x, y) in the order drawn
};

// Tab-separated columns, an x and a y column per series side by side, under a header row that
// names each column by the series' title and its axis ("Model: 206Pb/204Pb"). A shorter series
// leaves its cells empty below its last point, as does a value that is not a finite number.
// Numbers are written as the program's CSV files write them (the shortest text that reads back as
// the same double, "."), so a spreadsheet of any locale reads them back exactly. Each line ends
// with a line feed.
std::string SeriesTableText(std::span<const TitledSeries> series, std::string_view xTitle,
                            std::string_view yTitle);

}  // namespace vandrel
