// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/chart_palette.h"

#include <algorithm>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

const Rgb kOkabeIto[] = {{0x00, 0x00, 0x00}, {0xE6, 0x9F, 0x00}, {0x56, 0xB4, 0xE9},
                         {0x00, 0x9E, 0x73}, {0xF0, 0xE4, 0x42}, {0x00, 0x72, 0xB2},
                         {0xD5, 0x5E, 0x00}, {0xCC, 0x79, 0xA7}};

bool IsOkabeIto(Rgb c) {
    return std::find(std::begin(kOkabeIto), std::end(kOkabeIto), c) != std::end(kOkabeIto);
}

std::tuple<int, int, int> Key(Rgb c) {
    return {c.r, c.g, c.b};
}

TEST(ChartPalette, TheStandardPaletteIsTheCataloguesLook) {
    for (const ChartDef& chart : Charts()) {
        for (const SeriesDef& series : chart.series) {
            const SeriesDef drawn = InPalette(series, ChartPalette::Standard);
            EXPECT_EQ(drawn.color, series.color);
            EXPECT_EQ(drawn.outlineColor, series.outlineColor);
            EXPECT_FALSE(drawn.dashed);
        }
    }
    // The pale start hexagons keep their yellow and get a dark rim.
    const SeriesDef& start = Chart(2).series[IndexOf(StandardSeries::Start)];
    EXPECT_EQ(start.color, (Rgb{0xFF, 0xFF, 0x00}));
    ASSERT_TRUE(start.outlineColor);
    EXPECT_LT(int{start.outlineColor->r} + start.outlineColor->g + start.outlineColor->b, 200);
    EXPECT_TRUE(start.outlined);
}

TEST(ChartPalette, TheSafePaletteUsesOkabeItoColoursThatStayApart) {
    for (const ChartDef& chart : Charts()) {
        std::set<std::tuple<int, int, int>> lines;
        for (const SeriesDef& series : chart.series) {
            const SeriesDef safe = InPalette(series, ChartPalette::ColourBlindSafe);
            EXPECT_TRUE(IsOkabeIto(safe.color)) << chart.number << " " << series.title;
            if (safe.outlineColor) {
                EXPECT_EQ(safe.outlineColor, series.outlineColor) << "a dark rim stays dark";
            }
            EXPECT_EQ(safe.dashed, series.title == "Secondary isochron")
                << chart.number << " " << series.title;
            // The catalogue's titles and shapes stay: only the colours and dashes change.
            EXPECT_EQ(safe.title, series.title);
            EXPECT_EQ(safe.marker, series.marker);
            EXPECT_EQ(safe.lineWidth, series.lineWidth);
            if (safe.kind == SeriesKind::Line && series.drawn) {
                lines.insert(Key(safe.color));
            }
        }
        // Every line of a chart has a colour of its own (model, stage 1, stage 2 and the two
        // isochrons; the value series against the 1:1 line).
        std::size_t drawnLines = 0;
        for (const SeriesDef& series : chart.series) {
            drawnLines += series.kind == SeriesKind::Line && series.drawn;
        }
        EXPECT_EQ(lines.size(), drawnLines) << "chart " << chart.number;
    }
    // The series that the standard look tells apart by red and green only.
    const SeriesDef& primary = Chart(2).series[IndexOf(StandardSeries::PrimaryIsochron)];
    const SeriesDef& secondary = Chart(2).series[IndexOf(StandardSeries::SecondaryIsochron)];
    EXPECT_NE(InPalette(primary, ChartPalette::ColourBlindSafe).color,
              InPalette(secondary, ChartPalette::ColourBlindSafe).color);
    const SeriesDef& mu = Chart(4).series[0];
    const SeriesDef& oneToOne = Chart(4).series[1];
    EXPECT_NE(InPalette(mu, ChartPalette::ColourBlindSafe).color,
              InPalette(oneToOne, ChartPalette::ColourBlindSafe).color);
}

// Each growth curve is told from every other and from the catalogue's series of the same
// palette: by colour in the standard one, by colour and dash pattern in the colour-blind one.
TEST(ChartPalette, EachGrowthCurveHasALookOfItsOwnInBothPalettes) {
    constexpr std::size_t kModels = 7;  // the six built-in models and the user's
    std::set<std::tuple<int, int, int>> standard;
    std::set<std::tuple<int, int, int, int>> safe;
    for (std::size_t slot = 0; slot < kModels; ++slot) {
        const GrowthCurveLook plain = GrowthCurveLookOf(slot, ChartPalette::Standard);
        EXPECT_EQ(plain.dashPattern, 0);
        standard.insert(Key(plain.colour));
        const GrowthCurveLook look = GrowthCurveLookOf(slot, ChartPalette::ColourBlindSafe);
        EXPECT_NE(look.dashPattern, 0) << slot;
        if (slot < 6) {
            EXPECT_TRUE(IsOkabeIto(look.colour)) << slot;
        }
        const auto [r, g, b] = Key(look.colour);
        safe.insert({r, g, b, look.dashPattern});
        for (const ChartDef& chart : Charts()) {
            for (const SeriesDef& series : chart.series) {
                EXPECT_FALSE(series.color == plain.colour) << slot << " " << series.title;
                const SeriesDef drawn = InPalette(series, ChartPalette::ColourBlindSafe);
                // The catalogue's dashed line is drawn in the first dash pattern.
                EXPECT_FALSE(drawn.color == look.colour &&
                             (drawn.dashed ? 1 : 0) == look.dashPattern)
                    << slot << " " << series.title;
            }
        }
    }
    EXPECT_EQ(standard.size(), kModels);
    EXPECT_EQ(safe.size(), kModels);
}

}  // namespace
}  // namespace vandrel
