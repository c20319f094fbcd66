// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The thirteen result charts as data: captions, axes, series and their looks.
namespace vandrel {

inline constexpr int kChartCount = 13;

// The charts by what they show, numbered as their pages and the runner's report number them.
enum class ChartId {
    Mu64 = 1,         // 238U/204Pb - 206Pb/204Pb
    Uranogenic,       // 206Pb/204Pb - 207Pb/204Pb
    Thorogenic,       // 206Pb/204Pb - 208Pb/204Pb
    Mu1Mu2,           // stage-1 against stage-2 238U/204Pb
    Kappa1Kappa2,     // stage-1 against stage-2 232Th/238U
    Mu1MuSource,      // stage-1 against apparent-source 238U/204Pb
    Inverse,          // 204Pb/206Pb - 207Pb/206Pb
    Pb76Pb86,         // 207Pb/206Pb - 208Pb/206Pb
    ThURadiogenic86,  // 232Th/238U - 208Pb*/206Pb*
    Pb64Pb86,         // 206Pb/204Pb - 208Pb/206Pb
    Age64,            // age - 206Pb/204Pb
    AgeThU,           // age - calculated 232Th/238U
    Age84,            // age - 208Pb/204Pb
};
constexpr int NumberOf(ChartId id) {
    return static_cast<int>(id);
}
// The chart of a page or report number; throws std::out_of_range for a number no chart has.
ChartId ChartIdOf(int number);

// The series of the charts that carry the standard nine, by index.
enum class StandardSeries {
    Model,
    Start,
    Stage1,
    PrimaryIsochron,
    Stage1Results,
    Stage2,
    SecondaryIsochron,
    Stage2Results,
    Samples,
};
constexpr int IndexOf(StandardSeries series) {
    return static_cast<int>(series);
}
// The series of the three stage-parameter charts.
enum class StageSeries { Values, OneToOne, Samples };
constexpr int IndexOf(StageSeries series) {
    return static_cast<int>(series);
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class SeriesKind { Line, Points };
enum class Marker { None, Hexagon, Circle, Square, Diamond };

// A marker of catalogue size n covers n pixels either side of its centre.
constexpr double MarkerDiameter(int size) {
    return 2.0 * size + 1.0;
}

struct SeriesDef {
    int index = 0;
    std::string_view title;
    SeriesKind kind = SeriesKind::Line;
    Rgb color;
    int lineWidth = 1;  // lines, and the outline of circles
    Marker marker = Marker::None;
    int markerSize = 0;
    bool filled = true;    // false: outline only
    bool outlined = true;  // false: no outline
    // The marker's outline when it is not the series' colour (the pale start hexagons get a
    // dark rim, without which they vanish against a white chart).
    std::optional<Rgb> outlineColor{};
    bool dashed = false;  // a line drawn in dashes
    bool inLegend = true;
    bool drawn = true;
    bool keepsAddOrder = true;  // false: points sorted by ascending x
};

struct AxisDef {
    std::string_view title{};
    bool reversed = false;
    std::optional<double> fixedMin{};  // nullopt: automatic
    std::optional<double> fixedMax{};
    double tickStep = 0;              // 0: automatic
    std::string_view labelPicture{};  // empty: the back end's own labels
};

struct ChartDef {
    int number = 0;               // NumberOf(Id()): the page's and the report's number
    std::string_view caption{};   // the page's tab caption
    std::string_view pageName{};  // the page's control name; empty where the page design has none
    AxisDef x{}, y{};
    std::vector<SeriesDef> series{};
    bool legend = true;  // with a check box per series
    bool hiddenUntilRun = false;
    int innerMargin = 0;  // pixels kept free at both ends of both axes

    constexpr ChartId Id() const { return static_cast<ChartId>(number); }
};

std::span<const ChartDef> Charts();
const ChartDef& Chart(ChartId id);
const ChartDef& Chart(int number);

}  // namespace vandrel
