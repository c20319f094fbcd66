#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The thirteen result charts as data: captions, axes, series and their looks.
namespace vandrel {

inline constexpr int kChartCount = 13;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class SeriesKind { Line, Points };
enum class Marker { None, Hexagon, Circle, Square, Diamond };

struct SeriesDef {
    int index = 0;
    std::string_view title;
    SeriesKind kind = SeriesKind::Line;
    Rgb color;
    int lineWidth = 1;  // lines, and the outline of circles
    Marker marker = Marker::None;
    int markerSize = 0;
    bool filled = true;    // false: outline only
    bool outlined = true;  // false: no outline (the start hexagons)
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
    int number = 0;
    std::string_view caption{};   // the page's tab caption
    std::string_view pageName{};  // the page's control name; empty where the page design has none
    AxisDef x{}, y{};
    std::vector<SeriesDef> series{};
    bool legend = true;  // with a check box per series
    bool hiddenUntilRun = false;
    int innerMargin = 0;  // pixels kept free at both ends of both axes
};

std::span<const ChartDef> Charts();
const ChartDef& Chart(int number);

}  // namespace vandrel
