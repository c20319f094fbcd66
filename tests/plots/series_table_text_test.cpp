// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/series_table_text.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// Compares the text made from titled point series with the exact expected table: tabs between
// cells, a newline after each row, and two columns per series headed by its title and the axis
// names. Short series are padded with empty cells so that later columns stay aligned, and values
// that are not finite also become empty cells. A second test parses the text back into numbers.
TEST(SeriesTableText, SeriesStandSideBySideUnderTheirTitles) {
    struct Case {
        const char* what;
        std::vector<TitledSeries> series;
        const char* text;
    } cases[] = {
        {"one series",
         {{"Model", {{9.5, 10.25}, {18.5, 1e22}}}},
         "Model: X\tModel: Y\n9.5\t10.25\n18.5\t1e+22\n"},
        // The longer series runs on below the shorter one, whose cells stay empty.
        {"different lengths",
         {{"Start", {{1, 2}}}, {"Stage 2", {{3, 4}, {5, 6}, {7, 8}}}, {"Samples", {{9, 10}}}},
         "Start: X\tStart: Y\tStage 2: X\tStage 2: Y\tSamples: X\tSamples: Y\n"
         "1\t2\t3\t4\t9\t10\n"
         "\t\t5\t6\t\t\n"
         "\t\t7\t8\t\t\n"},
        {"an empty series keeps its columns",
         {{"A", {}}, {"B", {{0.1, -0.5}}}},
         "A: X\tA: Y\tB: X\tB: Y\n\t\t0.1\t-0.5\n"},
        // The shortest text that reads back as the same double: the digits the grid shows.
        {"shortest digits",
         {{"Start", {{11.152, 12.998}, {11.151999999999999, 0.1 + 0.2}}}},
         "Start: X\tStart: Y\n11.152\t12.998\n11.152\t0.30000000000000004\n"},
        {"not a number is an empty cell",
         {{"A",
           {{std::numeric_limits<double>::quiet_NaN(), 1},
            {2, std::numeric_limits<double>::infinity()}}}},
         "A: X\tA: Y\n\t1\n2\t\n"},
        {"no series", {}, "\n"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(SeriesTableText(k.series, "X", "Y"), k.text) << k.what;
    }
}

TEST(SeriesTableText, NumbersReadBackExactlyInAnyLocaleForm) {
    // One third needs the full run of digits, 1e22 is written with an exponent, and 0.0 also
    // yields a negative zero below, which compares equal to zero.
    const double values[] = {18.703, 1.0 / 3.0, 4580, 1e22, 0.0};
    std::vector<std::pair<double, double>> points;
    for (double v : values) {
        points.emplace_back(v, -v);
    }
    const std::vector<TitledSeries> series{{"Model", points}};
    const std::string text = SeriesTableText(series, "206Pb/204Pb", "207Pb/204Pb");
    EXPECT_EQ(text.find(','), std::string::npos) << "no grouping, no decimal comma";
    // Reading starts after the heading line. With a single series each row has one tab, so x runs
    // up to the tab and y from there to the newline; at then moves to the start of the next row.
    std::size_t at = text.find('\n') + 1;
    for (double v : values) {
        const std::size_t tab = text.find('\t', at);
        const std::size_t end = text.find('\n', at);
        EXPECT_EQ(std::stod(text.substr(at, tab - at)), v);
        EXPECT_EQ(std::stod(text.substr(tab + 1, end - tab - 1)), -v);
        at = end + 1;
    }
    EXPECT_EQ(text.substr(0, text.find('\n')), "Model: 206Pb/204Pb\tModel: 207Pb/204Pb");
}

}  // namespace
}  // namespace vandrel
