// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/axis_range.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// An end without a value is automatic: it follows the data and gets a margin. An end with a value
// is used exactly as given.
AxisDef Ends(std::optional<double> fixedMin, std::optional<double> fixedMax) {
    AxisDef def;
    def.fixedMin = fixedMin;
    def.fixedMax = fixedMax;
    return def;
}

// Without a setting the range comes from the axis definition and the data. The span in current
// only matters when there are no data.
AxisLayout Layout(std::optional<AxisSpan> data, AxisSpan current, int pixels, int marginPixels,
                  AxisSetting setting = {}) {
    AxisLayout layout;
    layout.setting = setting;
    layout.data = data;
    layout.current = current;
    layout.pixels = pixels;
    layout.marginPixels = marginPixels;
    return layout;
}

// The expected ranges are those the chart page's own arithmetic gave before it moved here (run
// on the same inputs), to the last bit.
TEST(AxisRange, LaysAxesOutAsTheChartPagesDid) {
    struct Case {
        const char* what;
        AxisDef def;
        AxisLayout layout;
        AxisSpan expected;
    };
    // An automatic end moves out by span * margin / (pixels - 2 * margin). For 10 to 20 on 600
    // pixels with margin 9 that is 10 * 9 / 582 = 0.1546, giving 9.8454 and 20.1546. With one
    // fixed end the span runs from that end to the data, as in (4580 - 100) * 9 / 582 = 69.28
    // below 100. A single point is first widened, so 17 becomes 16.83 to 17.17 before its margins.
    // With 14 pixels and margin 7 nothing is left to divide by and the margins are dropped; one
    // pixel more gives 4 * 7 / 1 = 28 on either side.
    const std::vector<Case> cases = {
        {"automatic at both ends",
         Ends({}, {}),
         Layout(AxisSpan{10, 20}, {0, 5}, 600, 9),
         {9.8453608247422686, 20.154639175257731}},
        {"automatic, a shorter axis",
         Ends({}, {}),
         Layout(AxisSpan{15, 16}, {0, 5}, 400, 9),
         {14.976439790575917, 16.023560209424083}},
        {"the run's own range, no margins",
         Ends({}, {}),
         Layout(AxisSpan{10, 20}, {0, 5}, 600, 9, {true, 0, 0.1}),
         {0, 0.1}},
        {"the run's range given upside down",
         Ends({}, {}),
         Layout(AxisSpan{10, 20}, {0, 5}, 600, 9, {true, 5, 1}),
         {1, 5}},
        {"the run's range 0 to 0",
         Ends({}, {}),
         Layout(AxisSpan{10, 20}, {0, 5}, 600, 9, {true, 0, 0}),
         {-1, 1}},
        {"the design's fixed ends",
         Ends(2.0, 4.5),
         Layout(AxisSpan{2.5, 3.9}, {2, 4.5}, 400, 9),
         {2, 4.5}},
        {"a fixed upper end and an automatic lower end",
         Ends({}, 4580.0),
         Layout(AxisSpan{100, 3000}, {0, 4580}, 600, 9),
         {30.721649484536087, 4580}},
        {"a fixed lower end inside the data",
         Ends(17.25, {}),
         Layout(AxisSpan{10, 20}, {0, 5}, 600, 9),
         {17.25, 20.042525773195877}},
        {"no points: the axis' range, widened",
         Ends({}, {}),
         Layout(std::nullopt, {0, 5}, 600, 9),
         {-0.077319587628865982, 5.0773195876288657}},
        {"a single point: one per cent either side",
         Ends({}, {}),
         Layout(AxisSpan{17, 17}, {0, 5}, 600, 9),
         {16.824742268041234, 17.175257731958766}},
        {"a single point at zero: one either side",
         Ends({}, {}),
         Layout(AxisSpan{0, 0}, {0, 5}, 600, 9),
         {-1.0309278350515463, 1.0309278350515463}},
        {"a single small negative point",
         Ends({}, {}),
         Layout(AxisSpan{-2e-5, -2e-5}, {0, 5}, 400, 9),
         {-2.0209424083769636e-05, -1.9790575916230367e-05}},
        {"a plot area no wider than both margins",
         Ends({}, {}),
         Layout(AxisSpan{8, 12}, {0, 5}, 14, 7),
         {8, 12}},
        {"a plot area one pixel wider than both margins",
         Ends({}, {}),
         Layout(AxisSpan{8, 12}, {0, 5}, 15, 7),
         {-20, 40}},
    };
    for (const Case& c : cases) {
        const AxisSpan range = LayOutAxis(c.def, c.layout);
        // The comparison is exact, so even reordering the arithmetic of the layout in a way that
        // rounds differently can fail here.
        EXPECT_EQ(range.lower, c.expected.lower) << c.what;
        EXPECT_EQ(range.upper, c.expected.upper) << c.what;
    }
}

// What the margins are for: the outermost points land the margin's pixels inside the plot area,
// at an automatic end only.
TEST(AxisRange, OutermostPointsStayTheMarginInside) {
    const AxisLayout layout = Layout(AxisSpan{-3.5, 12.25}, {0, 5}, 517, 9);
    // Maps a value linearly to its distance in pixels from the lower end of the axis, the inverse
    // of what the margin calculation assumes.
    const auto pixel = [&](const AxisSpan& range, double value) {
        return (value - range.lower) / (range.upper - range.lower) * layout.pixels;
    };
    const AxisSpan automatic = LayOutAxis(Ends({}, {}), layout);
    EXPECT_NEAR(pixel(automatic, -3.5), 9, 1e-9);
    EXPECT_NEAR(pixel(automatic, 12.25), layout.pixels - 9, 1e-9);

    const AxisSpan fixedUpper = LayOutAxis(Ends({}, 20.0), layout);
    EXPECT_EQ(fixedUpper.upper, 20.0);
    // Only the direction is checked, because the point is not exactly 9 pixels inside here. Both
    // margins are taken off the 517 pixels although only the lower one is applied: 23.5 * 9 / 499
    // = 0.424 is added below, which puts -3.5 at about 9.16 pixels.
    EXPECT_LT(fixedUpper.lower, -3.5);
}

TEST(AxisRange, MarginsCoverTheLargestMarkerAndItsOutline) {
    const auto chart = [](std::vector<SeriesDef> series, int innerMargin) {
        ChartDef def;
        def.series = std::move(series);
        def.innerMargin = innerMargin;
        return def;
    };
    // A series left at its defaults draws a line without a marker, so it needs no more than the
    // basic gap.
    SeriesDef line;
    SeriesDef circle;
    circle.marker = Marker::Circle;
    circle.markerSize = 3;
    circle.lineWidth = 2;
    // The copy keeps the marker size and line width, so the difference between 8 and 6 pixels
    // below comes from the outline alone.
    SeriesDef bareCircle = circle;
    bareCircle.outlined = false;
    struct Case {
        const char* what;
        ChartDef def;
        int pixels;
    };
    // The series with the largest need decides, so adding a plain line to the circle changes
    // nothing. The inner margin is a lower limit and not an addition: 12 with a gap of 2 gives 12,
    // not 14. The last three cases read the program's real charts, so changing a marker there can
    // change the numbers expected here.
    const std::vector<Case> cases = {
        {"lines only: the gap", chart({line}, 0), 2},
        {"lines only, a wider inner margin", chart({line}, 12), 12},
        {"a circle of 7 pixels with a 2 pixel outline", chart({line, circle}, 0), 8},
        {"the same circle without outline", chart({bareCircle}, 0), 6},
        {"chart 1: diamonds, and its inner margin is smaller", Chart(ChartId::Mu64), 9},
        {"chart 2: diamonds of 11 pixels", Chart(ChartId::Uranogenic), 9},
        {"chart 4: squares of 7 pixels", Chart(ChartId::Mu1Mu2), 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoMarginPixels(c.def), c.pixels) << c.what;
    }
}

}  // namespace
}  // namespace vandrel
