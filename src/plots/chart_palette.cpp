// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_palette.h"

#include <array>
#include <utility>

namespace vandrel {
namespace {

// Okabe and Ito (2008), "Color Universal Design".
constexpr Rgb kOrange{0xE6, 0x9F, 0x00};
constexpr Rgb kSkyBlue{0x56, 0xB4, 0xE9};
constexpr Rgb kBluishGreen{0x00, 0x9E, 0x73};
constexpr Rgb kBlue{0x00, 0x72, 0xB2};
constexpr Rgb kVermillion{0xD5, 0x5E, 0x00};
constexpr Rgb kReddishPurple{0xCC, 0x79, 0xA7};

// Catalogue colour -> safe colour. Colours that share a chart map to different safe colours:
// start (yellow), stage 1 (light cyan), stage-1 results (azure), stage 2 (fuchsia), the
// isochrons and stage-2 results (red, green); on the stage-parameter charts the values (rose,
// red, purple) against the 1:1 line (brown).
constexpr std::array<std::pair<Rgb, Rgb>, 9> kSafe{{
    {{0xFF, 0xFF, 0x00}, kOrange},         // yellow
    {{0x80, 0xFF, 0xFF}, kSkyBlue},        // light cyan
    {{0x00, 0x80, 0xFF}, kBlue},           // azure
    {{0xFF, 0x00, 0x00}, kVermillion},     // red
    {{0xFF, 0x00, 0xFF}, kReddishPurple},  // fuchsia
    {{0x00, 0x80, 0x00}, kBluishGreen},    // green
    {{0xFF, 0x00, 0x80}, kVermillion},     // rose
    {{0x80, 0x00, 0x80}, kReddishPurple},  // purple
    {{0x80, 0x40, 0x00}, kBlue},           // brown
}};

// Dark and mid tones apart from the catalogue's pure primaries, each visible on white.
constexpr std::array<Rgb, 7> kGrowthStandard{{
    {0x60, 0x60, 0x60},  // grey
    {0x80, 0x80, 0x00},  // olive
    {0x00, 0x00, 0x80},  // navy
    {0xFF, 0x80, 0x00},  // orange
    {0x00, 0x80, 0x80},  // teal
    {0x80, 0x00, 0x00},  // maroon
    {0x80, 0x80, 0xFF},  // lavender
}};
constexpr std::array<Rgb, 7> kGrowthSafe{
    {kBlue, kOrange, kBluishGreen, kVermillion, kReddishPurple, kSkyBlue, Rgb{0x66, 0x66, 0x66}}};

}  // namespace

GrowthCurveLook GrowthCurveLookOf(std::size_t slot, ChartPalette palette) {
    const std::size_t i = slot % kGrowthStandard.size();
    if (palette == ChartPalette::Standard) {
        return {kGrowthStandard[i], 0};
    }
    return {kGrowthSafe[i], static_cast<int>(1 + i % 4)};
}

Rgb ColourBlindSafe(Rgb catalogueColour) {
    for (const auto& [from, to] : kSafe) {
        if (from == catalogueColour) {
            return to;
        }
    }
    return catalogueColour;
}

SeriesDef InPalette(const SeriesDef& def, ChartPalette palette) {
    if (palette == ChartPalette::Standard) {
        return def;
    }
    SeriesDef safe = def;
    safe.color = ColourBlindSafe(def.color);
    if (def.index == IndexOf(StandardSeries::SecondaryIsochron) && def.kind == SeriesKind::Line &&
        def.title == "Secondary isochron") {
        safe.dashed = true;
    }
    return safe;
}

}  // namespace vandrel
