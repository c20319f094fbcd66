// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "model/constants.h"
#include "model/pb_model_age.h"
#include "model/reference_model.h"

namespace vandrel::test {
namespace {

// g(t) of the model age in its undivided form, in long double: an independent check that the
// solver's root is where g changes sign.
long double G(const ReferenceModel& m, double x, double y, long double t) {
    const auto e = [](double lambda, long double age) {
        return std::exp(static_cast<long double>(lambda) * age * 1000000.0L);
    };
    const long double t0 = m.refAge;
    return (y - static_cast<long double>(m.refR74)) * (e(lambda238, t0) - e(lambda238, t)) -
           (x - static_cast<long double>(m.refR64)) * (e(lambda235, t0) - e(lambda235, t)) /
               static_cast<long double>(u238U235);
}

struct CurveCase {
    ReferenceModelChoice choice;
    double age;
};

TEST(PbModelAge, APointOnTheReferenceCurveGivesItsAgeMuAndKappa) {
    // Ages before the start, today and in the "future" (more radiogenic than the model now).
    const CurveCase cases[] = {
        {ReferenceModelChoice::StaceyKramers, 3650},  {ReferenceModelChoice::StaceyKramers, 2000},
        {ReferenceModelChoice::StaceyKramers, 250.5}, {ReferenceModelChoice::StaceyKramers, 0},
        {ReferenceModelChoice::StaceyKramers, -900},  {ReferenceModelChoice::SingleStage, 4500},
        {ReferenceModelChoice::SingleStage, 1200},    {ReferenceModelChoice::SingleStage, 0},
        {ReferenceModelChoice::SingleStage, -3000},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "reference " << static_cast<int>(c.choice) << " age " << c.age);
        const ReferenceModel model = ReferenceModelFor(c.choice);
        const PbComposition pb = ModelCompositionAt(model, c.age);
        const PbModelValues v = PbModelAgeSolver(model).Solve(pb.r64, pb.r74, pb.r84);
        ASSERT_TRUE(v.age && v.mu && v.kappa);
        EXPECT_NEAR(*v.age, c.age, 1e-6);
        EXPECT_NEAR(*v.mu, model.refMu, 1e-9 * model.refMu);
        EXPECT_NEAR(*v.kappa, model.refKappa, 1e-9 * model.refKappa);
    }
}

TEST(PbModelAge, StaceyKramersExampleMatchesThePublishedFigures) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const PbModelValues v = PbModelAgeSolver(sk).Solve(13.5, 14.5, std::nullopt);
    ASSERT_TRUE(v.age && v.mu);
    EXPECT_NEAR(*v.age, 2509.672, 0.0005);
    EXPECT_NEAR(*v.mu, 7.8444, 0.00005);
    EXPECT_FALSE(v.kappa);  // no 208Pb/204Pb
    // The root is pinned to 1e-9 Ma: g changes sign across it.
    EXPECT_LT(G(sk, 13.5, 14.5, *v.age - 1e-9) * G(sk, 13.5, 14.5, *v.age + 1e-9), 0.0L);
}

TEST(PbModelAge, TheRootIsPinnedToANanoyearOverTheWholeRange) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const PbModelAgeSolver solver(sk);
    // Chords of many directions from the start point, including ones close to the tangent at
    // the start (old ages) and far into the future.
    for (double y = 13.0; y < 17.5; y += 0.37) {
        const double x = 19.0;
        const auto age = solver.ModelAge(x, y);
        if (!age) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "y " << y << " age " << *age);
        EXPECT_LE(G(sk, x, y, *age - 1e-9) * G(sk, x, y, *age + 1e-9), 0.0L);
    }
}

TEST(PbModelAge, ChordSlopeRisesAndMeetsTheTangentAtTheStart) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const PbModelAgeSolver solver(sk);
    double previous = -1;
    for (double t = -3700; t <= 3700; t += 37) {
        const double c = solver.ChordSlope(t);
        EXPECT_GT(c, previous) << t;
        previous = c;
    }
    // The tangent at T0 is the limit of the chords to ages just below it.
    EXPECT_NEAR(solver.ChordSlope(3700), solver.ChordSlope(3700 - 1e-9), 1e-12);
    // A chord to the curve agrees with the slope of the two points on it.
    const PbComposition now = ModelCompositionAt(sk, 0);
    EXPECT_NEAR(solver.ChordSlope(0), (now.r74 - sk.refR74) / (now.r64 - sk.refR64), 1e-13);
}

TEST(PbModelAge, NoValueWhereTheModelGivesNone) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const PbModelAgeSolver solver(sk);
    struct Case {
        const char* what;
        std::optional<double> x, y;
    };
    const Case cases[] = {
        {"206/204 missing", std::nullopt, 15.6},
        {"207/204 missing", 18.7, std::nullopt},
        {"the start point itself", 11.152, 12.998},
        {"straight above the start", 11.152, 15.0},
        {"steeper than the tangent at the start", 12.0, 100.0},
        {"flatter than any chord", 30.0, 12.998},
        {"less radiogenic and flat", 5.0, 12.998},
        // A chord from the start backwards would need a negative source mu.
        {"below the start", 10.8, 12.9},
        {"below the start, steep", 11.0, 12.0},
    };
    for (const Case& c : cases) {
        const PbModelValues v = solver.Solve(c.x, c.y, 38.0);
        EXPECT_FALSE(v.age) << c.what;
        EXPECT_FALSE(v.mu) << c.what;
        EXPECT_FALSE(v.kappa) << c.what;
    }
}

// The sample sits on a chord 2.4e-11 Ma short of the tangent at the start. Its model age must
// stay below T0, with the mu of a source that grew for so short a time, and the kappa of the
// tangent's direction.
TEST(PbModelAge, AModelAgeNextToTheStartKeepsItsMuAndKappa) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const double x = 13.152, y = 14.981779851376645, z = 36.230000000000004;
    // The exact root in T0 - t, by bisection of g in long double.
    const auto growth = [&](double lambda, long double span) {
        const long double l = lambda, t0 = sk.refAge * 1000000.0L;
        return std::exp(l * (t0 - span)) * std::expm1(l * span);
    };
    const long double dx = x - static_cast<long double>(sk.refR64);
    const long double dy = y - static_cast<long double>(sk.refR74);
    long double low = 1e-9L, high = 1.0L;  // years
    for (int i = 0; i < 200; ++i) {
        const long double mid = std::sqrt(low * high);
        const long double g = dy * growth(lambda238, mid) -
                              dx * growth(lambda235, mid) / static_cast<long double>(u238U235);
        (g > 0 ? high : low) = mid;
    }
    const long double span = low;  // years
    ASSERT_NEAR(static_cast<double>(span), 2.4e-5, 0.1e-5);
    const PbModelValues v = PbModelAgeSolver(sk).Solve(x, y, z);
    ASSERT_TRUE(v.age && v.mu && v.kappa);
    EXPECT_LT(*v.age, 3700.0);
    EXPECT_NEAR(*v.age, 3699.999999999976, 1e-12);
    const double mu = static_cast<double>(dx / growth(lambda238, span));
    EXPECT_NEAR(*v.mu, mu, 1e-4 * mu);
    EXPECT_NEAR(*v.kappa, 11.5878772, 5e-8);
}

TEST(PbModelAge, ExtremeRatiosNeverGiveANonFiniteValue) {
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double values[] = {-big,   -1e200, -1.0,   0.0,   tiny, 11.152,
                             12.998, 31.23,  1e-300, 1e200, big};
    for (const auto choice :
         {ReferenceModelChoice::StaceyKramers, ReferenceModelChoice::SingleStage}) {
        const PbModelAgeSolver solver(ReferenceModelFor(choice));
        for (double x : values) {
            for (double y : values) {
                for (double z : {0.0, 31.23, big, -big}) {
                    const PbModelValues v = solver.Solve(x, y, z);
                    for (const auto& value : {v.age, v.mu, v.kappa}) {
                        if (value) {
                            EXPECT_TRUE(std::isfinite(*value)) << x << " " << y << " " << z;
                        }
                    }
                    if (v.age) {
                        EXPECT_GT(*v.age, -ReferenceModelFor(choice).refAge);
                        EXPECT_LT(*v.age, ReferenceModelFor(choice).refAge);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vandrel::test
