// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_table_text.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"

namespace vandrel {
namespace {

// Adds nothing for NaN or infinity; the caller writes the tabs, so the empty cell keeps its
// column.
void AppendNumber(std::string& text, double value) {
    if (std::isfinite(value)) {
        text += CsvNumber(value);
    }
}

}  // namespace

// The header pass also finds the longest series, which sets the number of rows. Two series of 3
// and 5 points give 5 rows, and the first has empty cells in the last two.
std::string SeriesTableText(std::span<const TitledSeries> series, std::string_view xTitle,
                            std::string_view yTitle) {
    std::string text;
    std::size_t rows = 0;
    for (std::size_t s = 0; s < series.size(); ++s) {
        for (std::string_view axis : {xTitle, yTitle}) {
            if (s > 0 || axis == yTitle) {
                text += '\t';
            }
            text.append(series[s].title).append(": ").append(axis);
        }
        rows = std::max(rows, series[s].points.size());
    }
    text += '\n';
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t s = 0; s < series.size(); ++s) {
            if (s > 0) {
                text += '\t';
            }
            const auto& points = series[s].points;
            if (row < points.size()) {
                AppendNumber(text, points[row].first);
                text += '\t';
                AppendNumber(text, points[row].second);
            } else {
                // The tab between the missing x and y; without it, the later series would slide
                // one column to the left.
                text += '\t';
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace vandrel
