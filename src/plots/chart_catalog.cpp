// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_catalog.h"

#include <stdexcept>
#include <string>

#include "model/translatable.h"

namespace vandrel {
namespace {

// Builds the list of chart definitions and hands them out by id or by number. Build appends the
// charts in order of their numbers, because Chart finds one by its position. The standard charts
// share nine series from StandardNine, which varies colour, width and visibility by chart id,
// while the three stage-parameter charts bring their own series. Catalog keeps the one finished
// list that Charts and both Chart overloads read.
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
constexpr Rgb kLightCyan{0x80, 0xFF, 0xFF};
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kAzure{0x00, 0x80, 0xFF};
constexpr Rgb kFuchsia{0xFF, 0x00, 0xFF};
constexpr Rgb kGreen{0x00, 0x80, 0x00};
constexpr Rgb kRose{0xFF, 0x00, 0x80};
constexpr Rgb kPurple{0x80, 0x00, 0x80};
constexpr Rgb kBrown{0x80, 0x40, 0x00};
// Yellow on white has almost no contrast; a dark olive rim keeps the hexagon's yellow look.
constexpr Rgb kStartRim{0x40, 0x40, 0x00};

// Fields not set here keep the defaults of SeriesDef, so a caller changes legend, drawing or order
// flags on the returned copy.
SeriesDef Line(int index, std::string_view title, Rgb color, int width = 1) {
    SeriesDef s;
    s.index = index;
    s.title = title;
    s.kind = SeriesKind::Line;
    s.color = color;
    s.lineWidth = width;
    return s;
}

SeriesDef Points(int index, std::string_view title, Rgb color, Marker marker, int size) {
    SeriesDef s;
    s.index = index;
    s.title = title;
    s.kind = SeriesKind::Points;
    s.color = color;
    s.marker = marker;
    s.markerSize = size;
    return s;
}

// Model, Start, Stage 1, Primary isochron, Stage 1 results, Stage 2, Secondary isochron,
// Stage 2 results, Samples.
std::vector<SeriesDef> StandardNine(ChartId chart) {
    using enum ChartId;
    using enum StandardSeries;
    // The comparisons here and in the next line rest on the order of the ChartId values. An id
    // inserted in the middle, or moved, can change which charts get the wide line and which list
    // their isochrons in the legend.
    const bool widePrimary = chart == Mu64 || chart >= ThURadiogenic86;
    const bool isochronsInLegend = chart != Thorogenic && chart < Pb76Pb86;
    SeriesDef start = Points(IndexOf(Start), VANDREL_TRANSLATABLE("vandrel::Charts", "Start"),
                             kYellow, Marker::Hexagon, 4);
    start.outlineColor = kStartRim;
    SeriesDef stage1Results =
        Points(IndexOf(Stage1Results), VANDREL_TRANSLATABLE("vandrel::Charts", "Stage 1 results"),
               kAzure, Marker::Circle, 3);
    stage1Results.filled = false;
    stage1Results.lineWidth = 2;
    // Two choices depend on the chart: the line is yellow on ThURadiogenic86 and red elsewhere,
    // and its width is 2 where widePrimary holds, otherwise 1.
    SeriesDef primary =
        Line(IndexOf(PrimaryIsochron), VANDREL_TRANSLATABLE("vandrel::Charts", "Primary isochron"),
             chart == ThURadiogenic86 ? kYellow : kRed, widePrimary ? 2 : 1);
    SeriesDef secondary =
        Line(IndexOf(SecondaryIsochron),
             VANDREL_TRANSLATABLE("vandrel::Charts", "Secondary isochron"), kGreen, 2);
    // The loop changes the local definitions through pointers, so it must run before the return
    // below copies them into the list.
    for (SeriesDef* isochron : {&primary, &secondary}) {
        isochron->inLegend = isochronsInLegend;
        isochron->drawn = chart != Thorogenic;
    }
    // The isochrons stay in the list on the Thorogenic chart too, only with drawn set to false, so
    // every standard chart has the same nine entries in the same order. The index of each comes
    // from IndexOf, not from its place here.
    return {
        Line(IndexOf(Model), VANDREL_TRANSLATABLE("vandrel::Charts", "Model"), kBlack),
        start,
        Line(IndexOf(Stage1), VANDREL_TRANSLATABLE("vandrel::Charts", "Stage 1"), kLightCyan, 2),
        primary,
        stage1Results,
        Line(IndexOf(Stage2), VANDREL_TRANSLATABLE("vandrel::Charts", "Stage 2"), kFuchsia),
        secondary,
        Points(IndexOf(Stage2Results), VANDREL_TRANSLATABLE("vandrel::Charts", "Stage 2 results"),
               kRed, Marker::Square, 3),
        Points(IndexOf(Samples), VANDREL_TRANSLATABLE("vandrel::Charts", "Samples"), kBlack,
               Marker::Diamond, 5)};
}

// The 1:1 line of the stage-parameter charts runs along the diagonal in x order.
SeriesDef OneToOne() {
    SeriesDef s = Line(IndexOf(StageSeries::OneToOne), "OneToOne", kBrown);
    s.inLegend = false;
    s.keepsAddOrder = false;
    return s;
}

// Sets only the title. Fixed ends, tick step and label picture keep their defaults until the
// caller sets them, as Build does for the age charts.
AxisDef Axis(std::string_view title) {
    return AxisDef{.title = title};
}

// Ages run from the oldest on the left to today on the right, up to just past the Earth's age.
AxisDef AgeAxis() {
    // Unless the run sets a range of its own, LayOutAxis takes 4580 as the upper end whatever the
    // data's extent, and adds no marker margin there.
    return AxisDef{.title = VANDREL_TRANSLATABLE("vandrel::Charts", "Age (Ma)"),
                   .reversed = true,
                   .fixedMax = 4580.0,
                   .tickStep = 100.0};
}

std::vector<ChartDef> Build() {
    std::vector<ChartDef> charts;
    // The standard lambda returns a pointer into this vector. Room for kChartCount charts keeps
    // later additions from moving the elements, as long as no more than that are added.
    charts.reserve(kChartCount);
    auto standard = [&](ChartId id, std::string_view caption, std::string_view page, AxisDef x,
                        AxisDef y) {
        // Series are made for the id given, so the id decides both the number and the look. The
        // hiddenUntilRun test again uses the order of the ids: charts up to Pb64Pb86 start hidden,
        // while the age charts numbered after it do not.
        charts.push_back(ChartDef{.number = NumberOf(id),
                                  .caption = caption,
                                  .pageName = page,
                                  .x = x,
                                  .y = y,
                                  .series = StandardNine(id),
                                  .legend = true,
                                  .hiddenUntilRun = id <= ChartId::Pb64Pb86});
        return &charts.back();
    };
    // The inner margin is a floor: AutoMarginPixels returns the larger of 4 and the space the
    // chart's markers need.
    standard(ChartId::Mu64, "238U/204Pb-206Pb/204Pb", "", Axis("238U/204Pb"), Axis("206Pb/204Pb"))
        ->innerMargin = 4;
    standard(ChartId::Uranogenic, VANDREL_TRANSLATABLE("vandrel::Charts", "Uranogenic Pb"),
             "TabUranogenic", Axis("206Pb/204Pb"), Axis("207Pb/204Pb"));
    standard(ChartId::Thorogenic, VANDREL_TRANSLATABLE("vandrel::Charts", "Thorogenic Pb"),
             "TabThorogenic", Axis("206Pb/204Pb"), Axis("208Pb/204Pb"));

    SeriesDef mu4 = Points(IndexOf(StageSeries::Values),
                           VANDREL_TRANSLATABLE("vandrel::Charts", "Mu"), kRose, Marker::Square, 3);
    // Added directly, since the standard lambda would give it the nine shared series and a legend.
    // Its place between the standard calls matters, because position decides which id finds it.
    charts.push_back(ChartDef{
        .number = NumberOf(ChartId::Mu1Mu2),
        .caption = VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (1) vs 238U/204Pb (2)"),
        .pageName = "TabMu1Mu2",
        .x = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (stage 1)")),
        .y = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (stage 2)")),
        .series = {mu4, OneToOne()},
        .legend = false,
        .hiddenUntilRun = true});
    SeriesDef kappa =
        Points(IndexOf(StageSeries::Values), VANDREL_TRANSLATABLE("vandrel::Charts", "Kappa"),
               kPurple, Marker::Square, 3);
    charts.push_back(ChartDef{
        .number = NumberOf(ChartId::Kappa1Kappa2),
        .caption = VANDREL_TRANSLATABLE("vandrel::Charts", "232Th/238U (1) vs 232Th/238U (2)"),
        .pageName = "TabK1K2",
        .x = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "232Th/238U (stage 1)")),
        .y = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "232Th/238U (stage 2)")),
        .series = {kappa, OneToOne()},
        .legend = false,
        .hiddenUntilRun = true});
    SeriesDef mu6 = Points(IndexOf(StageSeries::Values),
                           VANDREL_TRANSLATABLE("vandrel::Charts", "Mu"), kRed, Marker::Square, 3);
    SeriesDef samples6 =
        Points(IndexOf(StageSeries::Samples), VANDREL_TRANSLATABLE("vandrel::Charts", "Samples"),
               kBlack, Marker::Diamond, 5);
    // Unlike the Samples series of the standard charts, which leaves this flag at its default.
    samples6.keepsAddOrder = false;
    // The one stage-parameter chart with a legend and a third series, the samples.
    charts.push_back(ChartDef{
        .number = NumberOf(ChartId::Mu1MuSource),
        .caption =
            VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (1) vs 238U/204Pb (apparent)"),
        .pageName = "TabMu1MuSource",
        .x = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (stage 1)")),
        .y = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "238U/204Pb (apparent source)")),
        .series = {mu6, OneToOne(), samples6},
        .legend = true,
        .hiddenUntilRun = true});

    standard(ChartId::Inverse, "204Pb/206Pb - 207Pb/206Pb", "tsPb46Pb76", Axis("204Pb/206Pb"),
             Axis("207Pb/206Pb"));
    // The tick step is set through the returned pointer, so it changes the chart already stored in
    // the list and not the Axis argument, which was copied.
    standard(ChartId::Pb76Pb86, "207Pb/206Pb - 208Pb/206Pb", "tsPb76Pb86", Axis("207Pb/206Pb"),
             Axis("208Pb/206Pb"))
        ->x.tickStep = 0.1;
    standard(ChartId::ThURadiogenic86, "232Th/238U - 208Pb*/206Pb*", "", Axis("232Th/238U"),
             Axis("208Pb*/206Pb*"));
    standard(ChartId::Pb64Pb86, "206Pb/204Pb - 208Pb/206Pb", "ts6486", Axis("206Pb/204Pb"),
             Axis("208Pb/206Pb"));

    AxisDef y11 = Axis("206Pb/204Pb");
    y11.labelPicture = "#,##0.##";
    standard(ChartId::Age64, VANDREL_TRANSLATABLE("vandrel::Charts", "Age vs 206Pb/204Pb"),
             "tsAge64", AgeAxis(), y11);
    AxisDef y12 = Axis(VANDREL_TRANSLATABLE("vandrel::Charts", "232Th/238U calculated"));
    // With both ends fixed, values outside 2.0 to 4.5 do not widen the axis, and LayOutAxis adds
    // no margin at either end. Only a range set by the run replaces these limits.
    y12.fixedMin = 2.0;
    y12.fixedMax = 4.5;
    y12.labelPicture = "#,##0.00;(#,##0.00)";
    standard(ChartId::AgeThU, VANDREL_TRANSLATABLE("vandrel::Charts", "Age vs 232Th/238U"),
             "tsAgeThU", AgeAxis(), y12);
    AxisDef y13 = Axis("208Pb/204Pb");
    y13.labelPicture = "#,##0.##";
    standard(ChartId::Age84, VANDREL_TRANSLATABLE("vandrel::Charts", "Age vs 208Pb/204Pb"),
             "tsAge84", AgeAxis(), y13);
    return charts;
}

// The static is initialised once, on the first call, even if several threads arrive together. The
// vector is const and never grows afterwards, so spans and references to its charts stay valid
// between calls.
const std::vector<ChartDef>& Catalog() {
    static const std::vector<ChartDef> charts = Build();
    return charts;
}

}  // namespace

std::span<const ChartDef> Charts() {
    return Catalog();
}

ChartId ChartIdOf(int number) {
    // Checked before the cast, which would itself accept a number such as 0 and yield an id that
    // has no chart.
    if (number < 1 || number > kChartCount) {
        throw std::out_of_range("No chart " + std::to_string(number));
    }
    return static_cast<ChartId>(number);
}

const ChartDef& Chart(ChartId id) {
    // Chart number 1 sits at position 0. An id of 0 made by a cast elsewhere would give -1, which
    // wraps to a huge index that at() rejects with std::out_of_range.
    return Catalog().at(static_cast<std::size_t>(NumberOf(id) - 1));
}

const ChartDef& Chart(int number) {
    return Chart(ChartIdOf(number));
}

}  // namespace vandrel
