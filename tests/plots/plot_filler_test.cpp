// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "../model/run_fixture.h"
#include "model/constants.h"
#include "model/fp_error.h"
#include "model/growth.h"
#include "model/page_fields.h"
#include "plots/chart_catalog.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"

namespace vandrel::test {
namespace {

using testing_support::DeterministicSession;
using testing_support::ModelSession;
using Points = std::vector<std::pair<double, double>>;

// Feeds model runs through a PlotFiller into a sink held in memory, then compares the recorded
// points, axes and visibility with values worked out from the session's own results. ChartRun ties
// the session, sink, sample table and filler together: a test changes page fields or sample rows
// first, calls Run, and reads points back by page number and series index. The sample table also
// counts the scans opened and closed on it, so a test can tell whether the samples were read at
// all. The ChartCatalog tests check the fixed chart descriptions and need no model run.
class TableOfSamples : public SampleRows {
  public:
    std::size_t RowCount() const override { return rows.size(); }
    SampleRow Row(std::size_t i) const override { return rows.at(i); }
    void BeginScan() override { ++scans; }
    void EndScan() override { ++scansEnded; }
    std::vector<SampleRow> rows;
    int scans = 0, scansEnded = 0;
};

// The filler is built from the sink, the samples and a callback into the session, so it is
// declared last: members are built in declaration order and destroyed in reverse. The callback
// captures this, so a ChartRun has to stay at the address where it was built.
struct ChartRun {
    explicit ChartRun(std::unique_ptr<ModelSession> s)
        : session(std::move(s)),
          filler(sink, &samples, [this] { return session->page.IsChecked(kShowSamples); }) {}
    void Run() { session->Run(filler); }
    const Points& At(int chart, int series) const { return sink.Points(chart, series); }

    std::unique_ptr<ModelSession> session;
    RecordingSink sink;
    TableOfSamples samples;
    PlotFiller filler;
};

// The two ratios over 206Pb are derived from the three over 204Pb, so a row always agrees with
// itself: 18.5, 15.6 and 38.4 give 15.6 / 18.5, about 0.843, and 38.4 / 18.5, about 2.076. A zero
// for a would make both meaningless.
SampleRow Sample(const char* show, double a, double b, double c) {
    SampleRow r;
    r.show = show;
    r.u238Pb204 = 9.1;
    r.pb206Pb204 = a;
    r.pb207Pb204 = b;
    r.pb208Pb204 = c;
    r.pb207Pb206 = b / a;
    r.pb208Pb206 = c / a;
    return r;
}

TEST(ChartCatalog, DescribesTheThirteenPages) {
    const char* captions[] = {"238U/204Pb-206Pb/204Pb",
                              "Uranogenic Pb",
                              "Thorogenic Pb",
                              "238U/204Pb (1) vs 238U/204Pb (2)",
                              "232Th/238U (1) vs 232Th/238U (2)",
                              "238U/204Pb (1) vs 238U/204Pb (apparent)",
                              "204Pb/206Pb - 207Pb/206Pb",
                              "207Pb/206Pb - 208Pb/206Pb",
                              "232Th/238U - 208Pb*/206Pb*",
                              "206Pb/204Pb - 208Pb/206Pb",
                              "Age vs 206Pb/204Pb",
                              "Age vs 232Th/238U",
                              "Age vs 208Pb/204Pb"};
    ASSERT_EQ(Charts().size(), 13u);
    for (int n = 1; n <= 13; ++n) {
        EXPECT_EQ(Chart(n).caption, captions[n - 1]);
        // Pages 1 to 10 wait for a run before they show; 11 to 13, the age charts, do not.
        EXPECT_EQ(Chart(n).hiddenUntilRun, n <= 10);
    }
    EXPECT_EQ(Chart(2).series[3].color, (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(Chart(9).series[3].color, (Rgb{0xFF, 0xFF, 0}));
    EXPECT_EQ(Chart(1).series[3].lineWidth, 2);
    EXPECT_EQ(Chart(2).series[3].lineWidth, 1);
    EXPECT_FALSE(Chart(3).series[6].drawn);
    EXPECT_FALSE(Chart(8).series[3].inLegend);
    EXPECT_TRUE(Chart(7).series[3].inLegend);
    EXPECT_FALSE(Chart(4).legend);
    EXPECT_TRUE(Chart(6).legend);
    EXPECT_FALSE(Chart(4).series[1].keepsAddOrder);
    EXPECT_EQ(Chart(12).y.fixedMin, 2.0);
    EXPECT_EQ(Chart(11).x.fixedMax, 4580.0);
    EXPECT_TRUE(Chart(13).x.reversed);
}

// A chart's id and its page number name the same chart everywhere; a number no chart has is an
// error, not a stray chart.
TEST(ChartCatalog, ChartsAreFoundByIdAndByNumber) {
    const RecordingSink sink;
    for (const ChartDef& def : Charts()) {
        EXPECT_EQ(ChartIdOf(def.number), def.Id());
        EXPECT_EQ(&Chart(def.Id()), &def);
        // Addresses are compared, not contents, since two charts that are still empty could look
        // equal while being separate objects.
        EXPECT_EQ(&sink.Chart(def.Id()), &sink.Chart(def.number)) << def.number;
    }
    EXPECT_EQ(Chart(ChartId::Age64).caption, "Age vs 206Pb/204Pb");
    // 0 and 14 lie just outside the valid pages 1 to 13; -1 covers a negative number that must not
    // end up as an index.
    for (int number : {0, 14, -1}) {
        EXPECT_THROW(ChartIdOf(number), std::out_of_range) << number;
        EXPECT_THROW(Chart(number), std::out_of_range) << number;
        EXPECT_THROW(sink.Chart(number), std::out_of_range) << number;
    }
}

TEST(PlotFiller, DefaultRunFillsTheChartsAndSetsTheirAxes) {
    ChartRun c(DeterministicSession());
    c.Run();
    const ModelSession& s = *c.session;
    EXPECT_EQ(c.At(1, 0).size(), 200u);  // reference curve
    EXPECT_EQ(c.At(11, 0).size(), 0u);   // not on the age charts of 206Pb and 208Pb
    EXPECT_EQ(c.At(12, 0).size(), 200u);
    EXPECT_EQ(c.At(1, 5).size(), 110u);  // second stage plus the point joining the first stage
    EXPECT_EQ(c.At(2, 5).size(), 109u);
    EXPECT_EQ(c.At(2, 2).size(), 92u);
    EXPECT_EQ(c.At(2, 3).size(), 101u);  // primary isochron in about a hundred steps
    EXPECT_EQ(c.At(3, 3).size(), 0u);
    // A start at the reference model's own composition adds only kappa1 to charts 9 and 12.
    EXPECT_EQ(c.At(9, 1).size(), 0u);
    EXPECT_EQ(c.At(12, 1).size(), 20u);

    const ModelPoint& p1 = s.Point(1);
    EXPECT_EQ(c.At(1, 1).front(), std::make_pair(p1.mu1, p1.r64Start));
    // Chart 7 has 204Pb/206Pb on x and 207Pb/206Pb on y, while the model point holds ratios over
    // 204Pb. Hence the inverse for x and a quotient, in which 204Pb cancels, for y.
    EXPECT_EQ(c.At(7, 7).front(), std::make_pair(1 / p1.r64Now, p1.r74Now / p1.r64Now));
    EXPECT_EQ(c.At(11, 4).front(), std::make_pair(2000.0, p1.r64T2));
    // Present-day compositions stand at age 0 on the age charts.
    EXPECT_EQ(c.At(13, 7).front(), std::make_pair(0.0, p1.r84Now));
    EXPECT_EQ(c.At(12, 7).front(), std::make_pair(0.0, CalcKappa(p1.r64Now, p1.r84Now)));
    // The 1:1 line is drawn through the point's own two mu values, each used as both x and y.
    EXPECT_EQ(c.At(4, 1)[0], std::make_pair(p1.mu1, p1.mu1));
    EXPECT_EQ(c.At(4, 1)[1], std::make_pair(p1.mu2, p1.mu2));
    EXPECT_EQ(c.At(6, 0).front(), std::make_pair(p1.mu1, p1.muSource));
    const Points& primary = c.At(2, 3);
    // The isochron is filled from its far end: the first point is at the run's largest
    // 206Pb/204Pb, and the last is still above the start composition.
    EXPECT_EQ(primary.front().first, static_cast<double>(s.model.run.maxR64));
    EXPECT_GT(primary.back().first, p1.r64Start);

    for (int n = 1; n <= 13; ++n) {
        EXPECT_TRUE(c.sink.Chart(n).visible) << n;
    }
    EXPECT_TRUE(c.sink.Chart(2).x.automatic);
    const RecordedAxis& mu = c.sink.Chart(4).x;
    EXPECT_FALSE(mu.automatic);
    // The axis reaches 2 percent beyond the largest mu, so a limit of 10 would give 10.2.
    EXPECT_DOUBLE_EQ(mu.max, static_cast<double>(s.model.run.maxMu) * 1.02);
    EXPECT_EQ(c.sink.Chart(8).y.max, 2.8);
    // One redraw for the whole run, not one for each point or chart.
    EXPECT_EQ(c.sink.Redraws(), 1);
}

TEST(PlotFiller, ARunReplacesEveryPointOfTheLast) {
    ChartRun c(DeterministicSession());
    c.Run();
    // The second run writes to the same sink, so the first result has to be copied out before it.
    // Points that were added instead of replaced would show up as longer series, such as 400
    // points in the reference curve instead of 200.
    const RecordingSink first = c.sink;
    c.Run();
    for (int n = 1; n <= 13; ++n) {
        EXPECT_EQ(c.sink.Chart(n).series, first.Chart(n).series) << "chart " << n;
    }
}

TEST(PlotFiller, ScatteredChangesPlotAtTheNominalT2) {
    ChartRun c(std::make_unique<ModelSession>(std::make_unique<MersenneUniformSource>(9)));
    c.session->page.SetText("eTSigma", "300");
    c.Run();
    for (int chart : {11, 12, 13}) {
        // With eTSigma set and a random source in place of the deterministic session, x must still
        // be exactly 2000 for every point in this series.
        for (const auto& [x, y] : c.At(chart, 4)) {
            EXPECT_EQ(x, 2000.0) << chart;
        }
    }
}

TEST(PlotFiller, ShowsOnlySamplesMarkedYWhenTheBoxIsTicked) {
    // Either case of the letter Y marks a sample as shown; "N" and an empty mark both keep it off
    // the charts.
    ChartRun c(DeterministicSession());
    c.samples.rows = {Sample("Y", 18.5, 15.6, 38.4), Sample("y", 19.0, 15.7, 38.9),
                      Sample("N", 17, 15.4, 37), Sample("", 17, 15.4, 37)};
    c.Run();
    EXPECT_TRUE(c.At(2, 8).empty());

    c.session->page.SetChecked(kShowSamples, true);
    c.Run();
    EXPECT_EQ(c.At(2, 8), (Points{{18.5, 15.6}, {19.0, 15.7}}));
    EXPECT_EQ(c.At(1, 8).front(), std::make_pair(9.1, 18.5));
    EXPECT_EQ(c.At(8, 8).front(), std::make_pair(15.6 / 18.5, 38.4 / 18.5));
    EXPECT_EQ(c.At(12, 8).front(), std::make_pair(0.0, CalcKappa(18.5, 38.4)));
    // On chart 6 the samples stand in a row at the run's average first-stage mu.
    ASSERT_EQ(c.At(6, 2).size(), 2u);
    EXPECT_EQ(c.At(6, 2).front().first, 9.65);
    for (int chart : {4, 5, 10, 11, 13}) {
        for (const auto& [index, points] : c.sink.Chart(chart).series) {
            if (chart != 4 && chart != 5) {
                EXPECT_TRUE(index != 8 || points.empty()) << chart;
            }
        }
    }
    // Two runs have gone by, yet only one scan was opened: the run with the box unticked did not
    // touch the sample table. The equal count below shows that the scan was also closed.
    EXPECT_EQ(c.samples.scans, 1);
    EXPECT_EQ(c.samples.scansEnded, 1);
}

TEST(PlotFiller, SampleWithPrimordial206StopsTheRun) {
    ChartRun c(DeterministicSession());
    c.session->page.SetChecked(kShowSamples, true);
    // At exactly primR64 a sample has no radiogenic 206Pb, which leaves nothing to divide by in a
    // ratio over it. The box has to be ticked for the row to be read, and the error comes out of
    // Run itself.
    c.samples.rows = {Sample("Y", primR64, 15.6, 38.4)};
    EXPECT_THROW(c.Run(), FloatingPointError);
}

TEST(PlotFiller, UserScalesApplyToTheLeadCharts) {
    ChartRun c(DeterministicSession());
    c.session->page.SetChecked(kUseMinMax, true);
    c.Run();
    // The scale fields at "0.0" give [0, 0]; chart 10's 208/206 axis is fixed whenever scales
    // apply.
    EXPECT_FALSE(c.sink.Chart(2).x.automatic);
    EXPECT_EQ(c.sink.Chart(2).x.max, 0);
    EXPECT_EQ(c.sink.Chart(1).y.max, 0);
    // Chart 1 takes the user's scale on its 206Pb/204Pb axis only; its 238U/204Pb axis stays
    // automatic.
    EXPECT_TRUE(c.sink.Chart(1).x.automatic);
    EXPECT_EQ(c.sink.Chart(10).y.max, 2.2);

    c.session->page.SetText("e64Min", "10");
    // Text after the number is ignored: "25 Ma" gives an upper limit of 25.
    c.session->page.SetText("e64Max", "25 Ma");
    c.session->page.SetText("e84Max", "45");
    c.Run();
    EXPECT_EQ(c.sink.Chart(3).x.min, 10);
    EXPECT_EQ(c.sink.Chart(3).x.max, 25);
    EXPECT_EQ(c.sink.Chart(3).y.max, 45);
}

}  // namespace
}  // namespace vandrel::test
