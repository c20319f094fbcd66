// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/growth.h"
#include "model/pb_isochron.h"

namespace vandrel::test {
namespace {

// Systems that started at age t with one common Pb and different U/Pb, grown to today by the
// model's own growth equations: they lie exactly on the isochron of age t.
struct GrownSet {
    std::vector<YorkPoint> uranogenic;
    std::vector<YorkPoint> thorogenic;
};
GrownSet GrowOnIsochron(double t, double kappa) {
    GrownSet set;
    const PbComposition initial{14.2, 14.9, 34.1};
    for (double mu : {6.0, 8.5, 9.7, 12.0, 17.3, 25.0}) {
        const PbComposition now = GrowClosedSystem(initial, mu, kappa, t, 0);
        set.uranogenic.push_back({now.r64, now.r74, now.r64 * 0.001, now.r74 * 0.001, 0.9});
        set.thorogenic.push_back({now.r64, now.r84, now.r64 * 0.001, now.r84 * 0.0015, 0.8});
    }
    return set;
}

TEST(PbIsochron, SamplesOnAnIsochronGiveBackItsAgeAndKappa) {
    for (double t : {5.0, 150.0, 1000.0, 2500.0, 3600.0, 4400.0}) {
        SCOPED_TRACE(testing::Message() << "age " << t);
        const GrownSet set = GrowOnIsochron(t, 3.85);
        const auto iso207 = FitIsochron207(set.uranogenic);
        ASSERT_TRUE(iso207 && iso207->age && iso207->ageSigma);
        EXPECT_NEAR(*iso207->age, t, 1e-6);
        EXPECT_NEAR(iso207->fit.slope, IsochronSlope(t), 1e-12);
        EXPECT_NEAR(*iso207->fit.mswd, 0, 1e-12);
        const auto iso208 = FitIsochron208(set.thorogenic, iso207->age);
        ASSERT_TRUE(iso208 && iso208->kappa);
        EXPECT_NEAR(*iso208->kappa, 3.85, 1e-8);
    }
}

TEST(PbIsochron, AgeInvertsTheIsochronSlope) {
    for (double t : {0.5, 10.0, 700.0, 2000.0, 4568.0, 13800.0}) {
        const auto age = IsochronAgeOfSlope(IsochronSlope(t));
        ASSERT_TRUE(age) << t;
        // Young slopes from the growth equations carry about 1e-13 relative rounding, which is a
        // nanoyear of age.
        EXPECT_NEAR(*age, t, 1e-8 + 1e-12 * t);
    }
    // Flatter than the isochron of today, or no number at all: no age.
    const double today = IsochronSlope(1e-3);
    for (double slope : {today * 0.999, 0.0, -0.5, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(IsochronAgeOfSlope(slope)) << slope;
    }
}

TEST(PbIsochron, SlopeRateIsTheDerivativeOfTheSlope) {
    for (double t : {0.0, 0.05, 1.0, 100.0, 1500.0, 4500.0}) {
        const double h = std::max(1e-3, t * 1e-5);
        const double rate = IsochronSlopeRate(t);
        // Younger, the growth-equation slope itself has too few digits for a difference.
        if (t >= 1.0) {
            const double difference = (IsochronSlope(t + h) - IsochronSlope(t - h)) / (2 * h);
            EXPECT_NEAR(rate, difference, 1e-6 * difference) << t;
        }
        EXPECT_GT(rate, 0) << t;
    }
    // Close to 0 the series and the closed form meet.
    EXPECT_NEAR(IsochronSlopeRate(0.0999), IsochronSlopeRate(0.1001), 1e-10);
}

TEST(PbIsochron, AgeErrorFollowsTheSlopeErrorThroughTheCurve) {
    GrownSet set = GrowOnIsochron(1800, 3.9);
    // Scatter the points a little so that the slope has a real error.
    const double shifts[] = {0.004, -0.006, 0.003, -0.002, 0.005, -0.004};
    for (std::size_t i = 0; i < set.uranogenic.size(); ++i) {
        set.uranogenic[i].y += shifts[i];
    }
    const auto iso = FitIsochron207(set.uranogenic);
    ASSERT_TRUE(iso && iso->age && iso->ageSigma);
    const double s = iso->fit.slope, sigma = iso->fit.slopeSigma;
    const double spread = (*IsochronAgeOfSlope(s + sigma) - *IsochronAgeOfSlope(s - sigma)) / 2;
    EXPECT_NEAR(*iso->ageSigma, spread, 0.01 * spread);
    EXPECT_GT(*iso->fit.mswd, 0);
}

TEST(PbIsochron, SourceKappaIsContinuousAtAgeZeroAndNeedsAnAge) {
    EXPECT_NEAR(*SourceKappa(0.5, 0.0), *SourceKappa(0.5, 1e-9), 1e-13);
    const GrownSet set = GrowOnIsochron(1000, 4.0);
    EXPECT_FALSE(FitIsochron208(set.thorogenic, std::nullopt)->kappa);
    EXPECT_TRUE(FitIsochron208(set.thorogenic, std::nullopt)->fit.mswd);
}

}  // namespace
}  // namespace vandrel::test
