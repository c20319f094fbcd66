// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "model/export_entries.h"
#include "model/fp_error.h"
#include "model/growth.h"
#include "model/isochron_steps.h"
#include "run_fixture.h"

namespace vandrel::test {
namespace {

using testing_support::DeterministicSession;
using testing_support::ModelSession;

// Each test builds its own session, sets page fields by name, clicks buttons, calls Run and then
// checks what the run left behind: the points, the averages and isochron data, the export table,
// and the status texts and curve calls recorded by the fixture. DeterministicSession serves the
// tests that expect exact equally spaced numbers, while a ModelSession with a replayed or seeded
// source serves the random modes. Run reads the page itself, so edits must come before it, and a
// second Run on one session adds to the same counters. RunError turns an exception from Run into
// its message, or gives "no error", so that failures compare as text.
std::string RunError(ModelSession& s) {
    try {
        s.Run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The twenty points divide each range by 20, not 19, so the last one stops a step short of the
// upper limit: mu1 of point 20 is 9.5 + 19 * 0.3 / 20 = 9.785. Its change is -10 + 19 = 9 %, which
// gives mu2 = 9.785 * 1.09 = 10.66565.
TEST(ModelRun, DefaultEquallySpacedStepwiseRun) {
    auto s = DeterministicSession();
    s->Run();
    struct Expect {
        int point;
        // A pointer to member lets one table name different fields of ModelPoint, and the loop
        // below applies it with .* to the point of that row.
        double ModelPoint::*field;
        double value;
        double tolerance;
    };
    // Values that follow by plain arithmetic are held to 1e-12. Those written to four decimals get
    // half a unit of the last place, and a tolerance of 0 demands equality.
    const Expect expected[] = {
        {1, &ModelPoint::mu1, 9.5, 1e-12},        {1, &ModelPoint::kappa1, 3.6, 1e-12},
        {1, &ModelPoint::mu2, 8.55, 1e-12},       {1, &ModelPoint::kappa2, 3.24, 1e-12},
        {1, &ModelPoint::r64T2, 15.0615, 5e-5},   {1, &ModelPoint::r74T2, 15.1390, 5e-5},
        {1, &ModelPoint::muPlotT2, 9.0885, 5e-5}, {1, &ModelPoint::r64Now, 18.1717, 5e-5},
        {1, &ModelPoint::r74Now, 15.5215, 5e-5},  {1, &ModelPoint::muPlotNow, 8.1862, 5e-5},
        {1, &ModelPoint::muSource, 9.5, 5e-5},    {1, &ModelPoint::t2Point, 2000, 0},
        {20, &ModelPoint::mu1, 9.785, 1e-12},     {20, &ModelPoint::kappa1, 4.455, 1e-12},
        {20, &ModelPoint::mu2, 10.66565, 1e-12},  {20, &ModelPoint::kappa2, 4.85595, 1e-12},
        {20, &ModelPoint::r64Now, 19.0585, 5e-5},
    };
    for (const Expect& e : expected) {
        EXPECT_NEAR(s->Point(e.point).*e.field, e.value, e.tolerance) << "point " << e.point;
    }
    // 208Pb follows from the growth equations with the 232Th decay constant.
    const ModelPoint& p1 = s->Point(1);
    // The two stages are chained: the composition reached at 2000 is the start of the second
    // stage, which runs to 0 with mu and kappa lowered by 10 %, 8.55 and 3.24.
    const PbComposition atT2 = GrowClosedSystem({11.152, 12.998, 31.23}, 9.5, 3.6, 3700, 2000);
    EXPECT_NEAR(p1.r84T2, atT2.r84, 1e-12);
    EXPECT_NEAR(p1.r84Now, GrowClosedSystem(atT2, 8.55, 3.24, 2000, 0).r84, 1e-12);

    const ModelRun& r = s->model.run;
    // The average is the middle of the range, (9.5 + 9.8) / 2 = 9.65, not the mean of the points,
    // which would be 9.6425 because the upper limit is not reached.
    EXPECT_EQ(r.mu1Avg, 9.65);
    EXPECT_NEAR(r.mu2Avg, 9.65, 1e-12);
    EXPECT_NEAR(r.kappa1Avg, 4.05, 1e-12);
    EXPECT_NEAR(r.anchorR64, 15.1232, 5e-5);
    EXPECT_NEAR(r.anchorR74, 15.1728, 5e-5);
    EXPECT_NEAR(r.avgNowR64, 18.6335, 5e-5);
    EXPECT_NEAR(r.avgNowR74, 15.6045, 5e-5);
    EXPECT_NEAR(r.secondarySlope, 0.122987, 5e-7);
    EXPECT_NEAR(r.secondarySlope, IsochronSlope(2000), 1e-9);
    EXPECT_NEAR(r.primarySlope, 0.359493, 5e-7);
    EXPECT_NEAR(r.primaryIntercept, 8.98893, 5e-6);
    // The maximum is held as a 32-bit value, so the point's double has to be rounded the same way
    // before the two can be equal.
    EXPECT_EQ(r.maxR64, static_cast<float>(s->Point(20).r64Now));
    // The step is a hundredth of the way from the starting ratio to the largest present-day one:
    // (19.0585 - 11.152) / 100 = 0.079065.
    EXPECT_NEAR(r.isoStep, 0.0790654, 5e-8);
    EXPECT_EQ(r.timeStep, 18.5);

    // A sigma of 0 prints no digits at all, which is why two spaces follow the word in the
    // expected title.
    EXPECT_EQ(s->model.runTitle, "T1 3700 T2 2000 sigma  mu 9.5 to 9.8S %delta mu -10 to 10S");
    EXPECT_EQ(s->feedback.status.back(), s->model.runTitle);
    EXPECT_EQ(s->model.headerNumber, 999);
}

// With 20 points over -10 to 10 the step is exactly 1 %. The inverse mode turns only the mu change
// round, from 10 down to -9, while the kappa change still rises from -10 to 9.
TEST(ModelRun, ChangeModesStepThroughThePercentages) {
    for (const char* mode : {"rbSteppedChange", "rbInverseSteppedChange"}) {
        auto s = DeterministicSession();
        s->Click(mode);
        s->Run();
        const bool inverse = std::string(mode) == "rbInverseSteppedChange";
        for (int q = 1; q <= 20; ++q) {
            const double muChange = inverse ? 10 - (q - 1) : -10 + (q - 1);
            EXPECT_NEAR(s->Point(q).pctMu, muChange, 1e-9) << mode << " point " << q;
            EXPECT_NEAR(s->Point(q).pctKappa, -10 + (q - 1), 1e-9) << mode << " point " << q;
        }
    }
}

TEST(ModelRun, ExportTableHoldsZeroEntryAndOneEntryPerPoint) {
    auto s = DeterministicSession();
    s->Run();
    const ResultExportTable& t = s->model.exportTable;
    // An assertion that stops the test, because the entries up to index 20 are read below.
    ASSERT_EQ(t.count, 21);
    const ResultExportEntry& zero = t.entries[0];
    EXPECT_EQ(EntryName(zero), "Zero");
    EXPECT_EQ(zero.mu1, 0);
    EXPECT_EQ(zero.x, 11.152);
    EXPECT_EQ(zero.y, 12.998);
    EXPECT_EQ(zero.flag1, 'N');
    EXPECT_EQ(zero.xAux, 0.01);
    EXPECT_EQ(zero.errorCorrelation, 0.9);
    for (int q = 1; q <= 20; ++q) {
        const ResultExportEntry& e = t.entries[static_cast<std::size_t>(q)];
        // A point is named after its mu change, q - 11, so the names run from -10 to 9. Point 11
        // has no change, and a zero prints as no digits, so its name is empty.
        const std::string name = q == 11 ? "" : std::to_string(q - 11);
        EXPECT_EQ(EntryName(e), name);
        EXPECT_EQ(e.x, s->Point(q).r64Now);
        EXPECT_EQ(e.y, s->Point(q).r74Now);
        EXPECT_EQ(e.mu2, s->Point(q).mu2);
        EXPECT_EQ(e.flag1, 'Y');
        EXPECT_EQ(e.dataType, '3');
        EXPECT_EQ(e.xWeightPct, 0.1);
    }
    EXPECT_EQ(s->Point(11).pctMu, 0);
}

TEST(ModelRun, DrawsAreTakenInTheirOrder) {
    // Mixed random start, two points: two mixing draws, then mu1/kappa1 per point, then after the
    // reseed per point t2Point, the mu change and the kappa change.
    std::vector<double> draws = {0.25, 0.75, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.0};
    // The twelve draws are all distinct, so a value taken out of turn shows up in a field: 2 for
    // mixing, 4 for the first stage and 6 after it.
    ModelSession s(std::make_unique<ReplayUniformSource>(draws));
    s.Click("rbMixedStart");
    s.page.SetText("eNPointsMix", "2");
    s.page.SetText("eTSigma", "100");
    s.Run();
    const ModelPoint& p1 = s.Point(1);
    const ModelPoint& p2 = s.Point(2);
    // One draw places a point between the two sources for all its ratios: 0.25 moves both
    // 206Pb/204Pb and 207Pb/204Pb by a quarter of the difference of 2, giving 11.652 and 13.498.
    EXPECT_DOUBLE_EQ(p1.r64Start, 11.152 + 0.25 * 2);
    EXPECT_DOUBLE_EQ(p2.r64Start, 11.152 + 0.75 * 2);
    EXPECT_DOUBLE_EQ(p1.r74Start, 12.998 + 0.25 * 2);
    EXPECT_DOUBLE_EQ(p1.mu1, 9.5 + 0.1 * 0.3);
    EXPECT_DOUBLE_EQ(p1.kappa1, 3.6 + 0.2 * 0.9);
    EXPECT_DOUBLE_EQ(p2.mu1, 9.5 + 0.3 * 0.3);
    EXPECT_DOUBLE_EQ(p2.kappa1, 3.6 + 0.4 * 0.9);
    // The sigma field acts as the full width of an interval centred on T2, so 100 around 2000
    // starts at 1950. The draw 0.5 gives 2000 and 0.8 gives 2030.
    EXPECT_DOUBLE_EQ(p1.t2Point, 1950 + 0.5 * 100);
    EXPECT_NEAR(p1.pctMu, -10 + 0.6 * 20, 1e-9);
    EXPECT_NEAR(p1.pctKappa, -10 + 0.7 * 20, 1e-9);
    EXPECT_DOUBLE_EQ(p2.t2Point, 1950 + 0.8 * 100);
    EXPECT_NEAR(p2.pctMu, -10 + 0.9 * 20, 1e-9);
    // The last draw is 0.0 and lands on the lower limit itself.
    EXPECT_NEAR(p2.pctKappa, -10, 1e-9);
}

TEST(ModelRun, RunningOutOfRecordedDrawsIsAnError) {
    // Two draws cover at most the mu1 and kappa1 of a single point, while the default is 20 points
    // in random mode.
    ModelSession s(std::make_unique<ReplayUniformSource>(std::vector<double>{0.5, 0.5}));
    EXPECT_NE(RunError(s).find("ran out"), std::string::npos);
}

TEST(ModelRun, ScatteredChangeAgesStayInTheirInterval) {
    ModelSession s(std::make_unique<MersenneUniformSource>(42));
    s.page.SetText("eTSigma", "100");
    s.page.SetText("eNPoints", "250");
    s.Run();
    for (const ModelPoint& p : s.model.run.points) {
        EXPECT_GE(p.t2Point, 1950);
        // The upper bound is exclusive and the lower inclusive, as for a uniform draw from 0 up to
        // but not including 1.
        EXPECT_LT(p.t2Point, 2050);
        // The apparent source is referred to the nominal T2 whatever the point's own age.
        const ReferenceModel& ref = s.model.reference;
        EXPECT_EQ(p.muSource, CalcMu(2000, ref.refAge, ref.refR64, ref.refR74, p.r64Now, p.r74Now));
    }
}

TEST(ModelRun, SeededRunsReproduce) {
    // The lambda returns a copy of the points, since its session is destroyed on return. Each call
    // builds a new source from the same seed, so no generator state passes from one run to the
    // other.
    const auto run = [] {
        ModelSession s(std::make_unique<MersenneUniformSource>(2026));
        s.Run();
        return s.model.run.points;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].r64Now, b[i].r64Now);
        EXPECT_EQ(a[i].t2Point, b[i].t2Point);
    }
}

// A change of -100 % multiplies mu and kappa by 1 - 100 / 100 = 0, so nothing is added after T2
// and the average present-day point coincides with the anchor.
TEST(ModelRun, ChangeOfMinus100StopsSecondStageGrowth) {
    auto s = DeterministicSession();
    s->page.SetText("eDelMuLo", "-100");
    s->page.SetText("eDelMuHi", "-100");
    s->page.SetText("eDelKLo", "-100");
    s->page.SetText("eDelKHi", "-100");
    s->Run();
    EXPECT_EQ(s->Point(1).mu2, 0);
    EXPECT_EQ(s->Point(1).muPlotNow, 0);
    EXPECT_EQ(s->model.run.mu2Avg, 0);
    EXPECT_EQ(s->model.run.avgNowR64, s->model.run.anchorR64);
    // With both ends of the secondary line at the same place their difference gives no slope, and
    // the run is expected to hold the fixed value 0.001 instead.
    EXPECT_EQ(s->model.run.secondarySlope, 0.001);
}

// Without a change at T2 both stages grow with the same mu and act as one stage from 3700 to the
// present. Points of different mu1 then share one line, whatever values the random source picks.
TEST(ModelRun, NoChangeLeavesEveryPointOnThePrimaryIsochron) {
    ModelSession s(std::make_unique<MersenneUniformSource>(3));
    for (const char* f : {"eDelMuLo", "eDelMuHi", "eDelKLo", "eDelKHi"}) {
        s.page.SetText(f, "0");
    }
    s.Run();
    const double expected = IsochronSlope(3700);
    EXPECT_NEAR(s.model.run.primarySlope, expected, 1e-12);
    for (const ModelPoint& p : s.model.run.points) {
        EXPECT_NEAR(p.r74Now, s.model.run.primarySlope * p.r64Now + s.model.run.primaryIntercept,
                    1e-10);
    }
}

// The second-stage change moves a point along a line whose slope depends only on T2, so tracing it
// back gives the mu of the first stage. This needs the default sigma of 0, which keeps the point
// ages at the nominal T2.
TEST(ModelRun, StartAtTheReferenceModelGivesSourceMuEqualToMu1) {
    ModelSession s(std::make_unique<MersenneUniformSource>(11));
    s.Run();
    for (const ModelPoint& p : s.model.run.points) {
        EXPECT_NEAR(p.muSource, p.mu1, 1e-9);
    }
}

TEST(ModelRun, MixedEquallySpacedStartsFromSourceOneTowardsSourceTwo) {
    auto s = DeterministicSession();
    // The start mode is chosen before the fields are set, because the switch refills the group it
    // shows from the stored parameters and would overwrite earlier text.
    s->Click("rbMixedStart");
    s->Click("rbSteppedMuMix");
    s->page.SetText("eNPointsMix", "2");
    s->Run();
    EXPECT_EQ(s->Point(1).r64Start, 11.152);
    // With two points the fractions are 0 and 1/2, so source two at 13.152 is approached but not
    // reached: 11.152 + 2 / 2 = 12.152.
    EXPECT_DOUBLE_EQ(s->Point(2).r64Start, 12.152);
    EXPECT_DOUBLE_EQ(s->Point(2).r84Start, 32.23);
    EXPECT_EQ(s->model.params.r64_0, 11.152);  // the uniform start is untouched
}

TEST(ModelRun, CurvesStepByTheReferenceModelsTimeStep) {
    auto s = DeterministicSession();
    s->Run();
    // Each curve starts at its first age and stops before its end. For 2000 by 18.5 that is 109
    // points, the last 1998 from the start; the 1700 of the first stage takes 92.
    EXPECT_EQ(s->counter.stage2Pass1, 109);
    EXPECT_EQ(s->counter.stage2Pass2, 109);
    EXPECT_EQ(s->counter.stage1, 92);
    ASSERT_EQ(s->counter.curveAges.size(), 200u);
    // The 200th age is 199 * 18.5 = 3681.5. The next would be 3700 itself, which is not drawn.
    EXPECT_NEAR(s->counter.curveAges.back(), 3681.5, 1e-9);

    s->Click("rbSingleStage");
    s->Run();
    // The listener keeps the ages of the first run, so the second adds to them. At 22.85 a step,
    // 161 steps reach 3678.85 and one more would pass 3700, hence 162 points.
    ASSERT_EQ(s->counter.curveAges.size(), 200u + 162u);
    EXPECT_NEAR(s->counter.curveAges.back(), 3678.85, 1e-9);
    EXPECT_EQ(s->model.run.timeStep, 22.85);
}

// Negative ages put the end of each stage before its beginning, yet a curve gives its first point
// before the end is tested, so the counts are 1 and not 0.
TEST(ModelRun, CurvesKeepTheirFirstPointWhenTheStagesAreEmpty) {
    auto s = DeterministicSession();
    s->page.SetText("eT2", "-5");
    s->page.SetText("eT1", "-10");
    s->Run();
    EXPECT_EQ(s->counter.stage2Pass1, 1);
    EXPECT_EQ(s->counter.stage1, 1);
}

TEST(ModelRun, ProgressAndStatusFollowTheRun) {
    auto s = DeterministicSession();
    s->Run();
    // Thirteen steps are fixed and the other twenty come one per point, so the total changes with
    // the number of points.
    EXPECT_EQ(s->feedback.steps, 13 + 20);
    EXPECT_FALSE(s->feedback.progressVisible);
    const std::vector<std::string> head = {"Initialising data arrays",
                                           "Starting compositions",
                                           "Second stage average development",
                                           "First stage average development",
                                           "Stage 1 results",
                                           "Stage 2 resuls"};
    // Only the first and last six texts are compared, letter for letter, so new messages in the
    // middle do not disturb this test but a changed wording at either end does.
    EXPECT_EQ(std::vector<std::string>(s->feedback.status.begin(), s->feedback.status.begin() + 6),
              head);
    const std::vector<std::string> tail = {"Model curve",
                                           "Primary isochron uranogenic",
                                           "Primary isochron 4/6 - 7/6",
                                           "Secondary isochron uranogenic",
                                           "Samples",
                                           s->model.runTitle};
    EXPECT_EQ(std::vector<std::string>(s->feedback.status.end() - 6, s->feedback.status.end()),
              tail);
    EXPECT_EQ(s->feedback.pages.front(), Page::Definition);
    EXPECT_EQ(s->feedback.pages.back(), Page::Uranogenic);
}

TEST(ModelRun, IsochronsEndWhenNothingLiesAboveTheStart) {
    // A start above every present-day 206Pb/204Pb gives a step of 0 or less: one point per line.
    auto s = DeterministicSession();
    // T1 now lies after T2, which is still 2000, so the first stage runs backwards and lowers the
    // ratio below 30. The changes of -100 % keep the second stage from raising it again.
    s->page.SetText("eT1", "1000");
    s->page.SetText("eR64_0", "30");
    s->page.SetText("eDelMuLo", "-100");
    s->page.SetText("eDelMuHi", "-100");
    s->Run();
    EXPECT_LE(s->model.run.isoStep, 0);
    EXPECT_EQ(s->counter.primary, 1);
    EXPECT_EQ(s->counter.secondary, 1);
}

// Stops a run whose isochrons would never end, so that such a fault fails instead of hanging.
class BoundedLineListener : public testing_support::CountingListener {
  public:
    // The base class has to count first, since the guard looks at the counter it raises. Without
    // that call the count would stay put and the guard would never throw.
    void PrimaryIsochron(IsochronView view, double x, double y) override {
        CountingListener::PrimaryIsochron(view, x, y);
        Guard(primary);
    }
    void SecondaryIsochron(IsochronView view, double x, double y) override {
        CountingListener::SecondaryIsochron(view, x, y);
        Guard(secondary);
    }

  private:
    static void Guard(int count) {
        if (count > 1000000) {
            throw std::runtime_error("an isochron line did not end");
        }
    }
};

TEST(ModelRun, IsochronsEndWhenAStepCannotMoveX) {
    // The largest present-day ratio, held as a 32-bit value, is 50 here, while the step is about
    // 1e-15: below half the spacing of doubles near 50, so X - step is X again.
    auto s = DeterministicSession();
    s->page.SetText("eR64_0", "49.9999999999999");
    // A mu this small adds less than 1e-6 to the ratio, under half the spacing of 32-bit values
    // near 50, so the maximum still rounds to 50 and the step stays at about 1e-13 / 100.
    s->page.SetText("eFromMu", "0.000001");
    s->page.SetText("eToMu", "0.000001");
    s->page.SetText("eNPoints", "1");
    BoundedLineListener listener;
    s->Run(listener);
    EXPECT_GT(s->model.run.isoStep, 0);
    EXPECT_EQ(listener.primary, 1);
    EXPECT_EQ(listener.secondary, 1);
}

TEST(ModelRun, IsochronLinesEndAtTheirPointBound) {
    struct Case {
        double start, end, step;
        int points;
    } cases[] = {
        {10, 0.05, 0.1, 100},              // the usual line: 100 steps down to the end
        {10, 0, 0, 1},                     // no step: the first X only
        {10, 0, -1, 1},                    // a step upwards: the first X only
        {50, 0, 1e-15, 1},                 // a step below half the spacing near 50
        {1, 0, 1e-9, kMaxIsochronPoints},  // a line of a billion points is cut short
        {1, 2, 0.5, 1},                    // the first X already at the end
    };
    for (const Case& c : cases) {
        int count = 0;
        bool descends = true;
        // Starting above the first X lets it pass the test for strict descent, which then catches
        // a repeated X as well as a rising one.
        double last = c.start + 1;
        try {
            StepIsochron(c.start, c.end, c.step, [&](double x) {
                descends = descends && x < last;
                last = x;
                // Bounds a line that never ends. The exception is swallowed below, and the wrong
                // count then reports the failure for that case.
                if (++count > 2 * kMaxIsochronPoints) {
                    throw std::runtime_error("the line did not end");
                }
            });
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(descends) << c.start << " " << c.step;
        EXPECT_EQ(count, c.points) << c.start << " " << c.step;
    }
}

TEST(ModelRun, PointCountsTheResultsCannotHoldAreRefusedBeforeAnythingChanges) {
    auto s = DeterministicSession();
    s->Run();
    const auto before = s->model.run.points.size();
    const std::string title = s->model.runTitle;
    // The text "abc" reads as 0 and is refused like it. The upper limit comes from the export
    // table, whose 5000 entries include the one for the starting composition.
    for (const char* count : {"0", "-3", "5000", "abc"}) {
        s->page.SetText("eNPoints", count);
        s->model.runTitle = title;
        EXPECT_EQ(RunError(*s), "The number of points must lie between 1 and 4999") << count;
        EXPECT_EQ(s->model.run.points.size(), before);
        // Still the single clear of the first run: the count is checked before the listener is
        // told to clear anything.
        EXPECT_EQ(s->counter.clears, 1);
    }
    s->page.SetText("eNPoints", "4999");
    s->Run();
    EXPECT_EQ(s->model.exportTable.count, 5000);
}

TEST(ModelRun, FloatingPointFaultsStopTheRunWithTheirMessage) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> fields;
        bool mixed;
        const char* message;
    };
    // With only 206Pb/204Pb equal in both sources, a slope between them divides a nonzero
    // difference by 0; with all ratios equal it is 0 / 0, which is invalid instead. An age of 1e9
    // overflows the exponential of the growth equations. The text 1e308 is still readable as a
    // double, whose limit is near 1.8e308, so that overflow arises in the calculation.
    const Case cases[] = {
        {{{"eR64_0s2", "11.152"}}, true, "Floating point division by zero"},
        {{{"eR64_0s2", "11.152"}, {"eR74_0s2", "12.998"}, {"eR84_0s2", "31.23"}},
         true,
         "Invalid floating point operation"},
        {{{"eFromMu", "0"}}, false, "Invalid floating point operation"},
        {{{"eFromK", "-1"}}, false, "Invalid floating point operation"},
        {{{"eT1", "1e9"}}, false, "Floating point overflow"},
        {{{"eFromMu", "1e308"}, {"eToMu", "1e308"}}, false, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        auto s = DeterministicSession();
        if (c.mixed) {
            s->Click("rbMixedStart");
        }
        for (const auto& [field, text] : c.fields) {
            s->page.SetText(field, text);
        }
        EXPECT_EQ(RunError(*s), c.message) << c.fields.front().first;
    }
}

// Run reads the fields of the chosen start mode only, so a value typed into the other group and
// never read cannot reach the parameters.
TEST(ModelRun, RunInMixedModeKeepsTheUniformComposition) {
    ModelSession s(std::make_unique<MersenneUniformSource>(5));
    s.page.SetText("eR64_0", "12");
    s.Click("rbMixedStart");  // the typed 12 stays in the hidden uniform group, unread
    s.Run();
    EXPECT_EQ(s.model.params.r64_0, 11.152);
    EXPECT_EQ(s.model.exportTable.entries[0].x, 11.152);
}

}  // namespace
}  // namespace vandrel::test
