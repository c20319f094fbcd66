// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/constants.h"
#include "model/growth_model.h"
#include "model/pb_model_age.h"
#include "model/reference_model.h"
#include "model/user_error.h"

namespace vandrel::test {
namespace {

// Every model the solver may be given: the built-in ones, the Definition page's two and a
// user-defined one with its own 238U/235U.
std::vector<GrowthModel> AllModels() {
    // A separate list, so the models added below do not enter the catalogue that other tests count
    // and compare.
    std::vector<GrowthModel> models = BuiltInGrowthModels();
    models.push_back(GrowthModelOf(ReferenceModelFor(ReferenceModelChoice::StaceyKramers),
                                   "page-sk", "page Stacey-Kramers"));
    models.push_back(GrowthModelOf(ReferenceModelFor(ReferenceModelChoice::SingleStage),
                                   "page-single", "page single stage"));
    // The seventh number replaces the default 238U/235U of 137.88, so a solver that used the
    // default for each model would fail on this one.
    models.push_back(GrowthModelById("user:2900,12.5,13.6,32.2,11.3,45.2,137.818"));
    return models;
}

TEST(GrowthModel, TheCatalogueHoldsTheModelsOfTheTableInOrder) {
    std::vector<std::string> ids;
    for (const GrowthModel& model : BuiltInGrowthModels()) {
        ids.push_back(model.id);
        EXPECT_EQ(GrowthModelById(model.id).name, model.name);
    }
    // ElementsAre checks the order as well as the contents. The list text and the message for an
    // unknown id are tested against the same order, so a new model has to be entered there too.
    EXPECT_THAT(ids, testing::ElementsAre("stacey-kramers", "single", "cumming-richards",
                                          "albarede-juteau", "maltese-mezger", "thorpe-abitibi"));
}

TEST(GrowthModel, StaceyKramersCheckFigures) {
    const GrowthModel sk = GrowthModelById("stacey-kramers");
    const PbComposition today = CompositionAt(sk, 0);
    // The tolerances are half a unit of the last decimal given: 5e-5 for four decimals here, 5e-6
    // for five at 2700 Ma.
    EXPECT_NEAR(today.r64, 18.7033, 5e-5);
    EXPECT_NEAR(today.r74, 15.6288, 5e-5);
    EXPECT_NEAR(today.r84, 38.6305, 5e-5);
    const PbComposition at2700 = CompositionAt(sk, 2700);
    EXPECT_NEAR(at2700.r64, 13.63662, 5e-6);
    EXPECT_NEAR(at2700.r74, 14.69049, 5e-6);
    EXPECT_NEAR(at2700.r84, 33.36554, 5e-6);
    // No 208Pb/204Pb is given, and the age must still come out: it follows from the two
    // uranium-derived ratios alone.
    const PbModelValues v = PbModelAgeSolver(sk).Solve(13.5, 14.5, std::nullopt);
    ASSERT_TRUE(v.age);
    EXPECT_NEAR(*v.age, 2509.672, 5e-4);
    EXPECT_NEAR(SourceMuAt(sk, 2700, 13.5, 14.5), 8.434376, 5e-7);
    // The source mu at age 0 has to join smoothly with that at 1e-9 Ma, which is a thousandth of a
    // year.
    EXPECT_NEAR(SourceMuAt(sk, 0, 18.9, 15.7), SourceMuAt(sk, 1e-9, 18.9, 15.7), 1e-9);
    // The first stage runs from primordial Pb at 4570 Ma; the second starts from its published
    // composition at 3700 Ma.
    const PbComposition start = CompositionAt(sk, 4570);
    // Exact, since no time has passed at the start and nothing may be added to the starting
    // ratios.
    EXPECT_EQ(start.r64, primR64);
    EXPECT_EQ(CompositionAt(sk, 3700).r84, 31.23);
    // The curve has a step at 3700 Ma. The first stage arrives at 31.2411, but the second starts
    // from 31.23, and the boundary age itself belongs to the second. Looking up the stage with the
    // comparison the other way round would be off by about 0.011 there.
    EXPECT_NEAR(CompositionAt(sk, 3700 + 1e-9).r84, 31.2411, 5e-5);
}

TEST(GrowthModel, CummingRichardsCheckFigures) {
    const GrowthModel cr = GrowthModelById("cumming-richards");
    const PbComposition today = CompositionAt(cr, 0);
    EXPECT_NEAR(today.r64, 18.8245, 5e-5);
    EXPECT_NEAR(today.r74, 15.6711, 5e-5);
    EXPECT_NEAR(today.r84, 38.8934, 5e-5);
    // Mu is linear in age and smaller in the past: 10.7505 * (1 - 5e-11 * 4.509e9) = 10.7505 *
    // 0.77455 = 8.3268 at the start, and the full 10.7505 today.
    EXPECT_NEAR(MuAt(cr.Last(), 4509), 8.3268, 5e-5);
    EXPECT_NEAR(MuAt(cr.Last(), 0), 10.7505, 5e-5);
}

TEST(GrowthModel, AlbaredeJuteauCheckFigures) {
    const GrowthModel aj = GrowthModelById("albarede-juteau");
    EXPECT_EQ(aj.u238U235, 137.79);
    const PbComposition start = CompositionAt(aj, 3800);
    EXPECT_NEAR(start.r64, 10.9926, 5e-5);
    EXPECT_NEAR(start.r74, 12.7416, 5e-5);
    EXPECT_NEAR(start.r84, 31.0675, 5e-5);
    const PbComposition today = CompositionAt(aj, 0);
    // Much tighter than at the start of the curve: today's composition has to be met to within
    // rounding of the arithmetic, not just to the printed decimals.
    EXPECT_NEAR(today.r64, 18.75, 1e-12);
    EXPECT_NEAR(today.r74, 15.63, 1e-12);
    EXPECT_NEAR(today.r84, 38.86, 1e-12);
    // All three ratios are given, so kappa is expected besides age and mu.
    const PbModelValues v = PbModelAgeSolver(aj).Solve(18.23247, 15.65199, 38.5167);
    ASSERT_TRUE(v.age && v.mu && v.kappa);
    EXPECT_NEAR(*v.age, 428.396, 5e-4);
    EXPECT_NEAR(*v.mu, 9.8591, 5e-5);
    EXPECT_NEAR(*v.kappa, 4.0749, 5e-5);
}

// The closed form of a declining mu against the growth rate mu(t) lambda exp(lambda t)
// integrated numerically (Simpson's rule in long double).
TEST(GrowthModel, TheClosedFormOfADecliningMuIsTheIntegralOfItsGrowthRate) {
    const GrowthModel cr = GrowthModelById("cumming-richards");
    const GrowthStage& s = cr.Last();
    const auto integral = [&](double lambda, double mu, double eps, double from, double to) {
        // Simpson's rule needs an even number of intervals.
        constexpr int n = 20000;
        // Ages come in Ma and the decay constants are per year, hence the factor 1e6. The lower
        // bound is the younger age, so that h and the integral are positive.
        const long double a = to * 1e6L, b = from * 1e6L, h = (b - a) / n;
        long double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const long double t = a + i * h;
            const long double rate = mu * (1 - eps * t) * lambda * std::exp(lambda * t);
            // The weights run 1, 4, 2, 4, ..., 2, 4, 1: the two ends count once, odd points four
            // times and the other even points twice.
            sum += rate * (i == 0 || i == n ? 1 : (i % 2 != 0 ? 4 : 2));
        }
        return static_cast<double>(sum * h / 3);
    };
    // The negative age lies in the future, where the closed form has to hold as well; the factor 1
    // - eps t is then above 1.
    for (double t : {4000.0, 2509.0, 0.0, -1000.0}) {
        const PbComposition p = CompositionAt(cr, t);
        EXPECT_NEAR(p.r64 - s.atStart.r64, integral(lambda238, s.mu, s.muDecline, s.start, t),
                    1e-10)
            << t;
        // Mu counts 238U, so dividing it by 238U/235U gives the 235U per 204Pb that feeds 207Pb.
        // The decline is that of mu, as both isotopes belong to the same uranium.
        EXPECT_NEAR(p.r74 - s.atStart.r74,
                    integral(lambda235, s.mu / cr.u238U235, s.muDecline, s.start, t), 1e-10)
            << t;
        EXPECT_NEAR(p.r84 - s.atStart.r84, integral(lambda232, s.omega, s.omegaDecline, s.start, t),
                    1e-10)
            << t;
    }
}

TEST(GrowthModel, ThePageModelsGiveThePagesCompositionsToTheLastBit) {
    for (const auto choice :
         {ReferenceModelChoice::StaceyKramers, ReferenceModelChoice::SingleStage}) {
        const ReferenceModel page = ReferenceModelFor(choice);
        const GrowthModel model = GrowthModelOf(page, "", "");
        // The start, two ages within the curve and one in the future. Equality is exact, so even a
        // harmless-looking reordering of the arithmetic in one of the two functions can fail here.
        for (double t : {page.refAge, 2000.0, 0.0, -700.0}) {
            const PbComposition expected = ModelCompositionAt(page, t);
            const PbComposition p = CompositionAt(model, t);
            EXPECT_EQ(p.r64, expected.r64) << t;
            EXPECT_EQ(p.r74, expected.r74) << t;
            EXPECT_EQ(p.r84, expected.r84) << t;
        }
    }
    // The single stage of the catalogue is the page's.
    EXPECT_EQ(CompositionAt(GrowthModelById("single"), 0).r84,
              ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::SingleStage), 0).r84);
}

TEST(GrowthModel, EveryModelGivesBackTheAgeMuAndKappaOfItsOwnCurve) {
    for (const GrowthModel& model : AllModels()) {
        const GrowthStage& stage = model.Last();
        const PbModelAgeSolver solver(model);
        // Shares of the last stage's start: for 3700 Ma, 0.6 is 2220 Ma and -0.4 is 1480 Ma in the
        // future. A share of 1 is left out because the sample would then be the starting
        // composition itself, and a chord of no length has no slope to give an age.
        for (double share : {0.999, 0.6, 0.25, 0.0, -0.4}) {
            const double t = share * stage.start;
            SCOPED_TRACE(testing::Message() << model.id << " at " << t << " Ma");
            const PbComposition pb = CompositionAt(model, t);
            const PbModelValues v = solver.Solve(pb.r64, pb.r74, pb.r84);
            ASSERT_TRUE(v.age && v.mu && v.kappa);
            EXPECT_NEAR(*v.age, t, 1e-6);
            EXPECT_NEAR(*v.mu, MuAt(stage, t), 1e-9 * MuAt(stage, t));
            EXPECT_NEAR(*v.kappa, KappaAt(stage, t), 1e-9 * KappaAt(stage, t));
        }
    }
}

TEST(GrowthModel, EveryModelGivesBackTheAgeOfAChordFromItsStart) {
    // Pb from a source with k times the model's U and Th, separated at t, lies on the chord from
    // the start to the curve at t, k of the way.
    for (const GrowthModel& model : AllModels()) {
        const GrowthStage& stage = model.Last();
        const PbModelAgeSolver solver(model);
        for (double share : {0.9, 0.4, 0.05, -0.2}) {
            // One point short of the curve and one beyond it. The factor k multiplies both the
            // 206Pb and the 207Pb growth and so cancels in the slope, which is why the age does
            // not depend on it.
            for (double k : {0.6, 1.7}) {
                const double t = share * stage.start;
                SCOPED_TRACE(testing::Message() << model.id << " at " << t << " Ma, k " << k);
                const PbComposition c = CompositionAt(model, t);
                const PbComposition& o = stage.atStart;
                const PbModelValues v =
                    solver.Solve(o.r64 + k * (c.r64 - o.r64), o.r74 + k * (c.r74 - o.r74),
                                 o.r84 + k * (c.r84 - o.r84));
                ASSERT_TRUE(v.age && v.mu && v.kappa);
                EXPECT_NEAR(*v.age, t, 1e-6);
                // Growth is proportional to the parent isotope, so a source with 0.6 times the U
                // gives 0.6 times the model's mu. Kappa is unchanged because Th and U are scaled
                // alike.
                EXPECT_NEAR(*v.mu, k * MuAt(stage, t), 1e-9 * MuAt(stage, t));
                EXPECT_NEAR(*v.kappa, KappaAt(stage, t), 1e-9 * KappaAt(stage, t));
            }
        }
    }
}

TEST(GrowthModel, EveryModelKeepsMuAndKappaOfPbSeparatedJustAfterItsStart) {
    // Pb from a source that grew for one year, or 0.9 Ma, after the start, with so much U that
    // its 206Pb/204Pb rose by 10: the solver works with T0 - t there, so mu is as good as the
    // sample's digits. The increments are built in long double so that the sample's slope is
    // exact to its last digit.
    std::vector<GrowthModel> models = AllModels();
    // So young that the solver's table steps by 0.39 Ma, less than the 1 Ma next to the start
    // in which it solves for T0 - t.
    models.push_back(GrowthModelById("user:50,17,15.5,37,9,36"));
    for (const GrowthModel& model : models) {
        // Both spans lie within the last 1 Ma before the start, the first near its limit and the
        // second close to the other end of that interval.
        for (const long double span : {1.0L, 0.9e6L}) {  // years
            const GrowthStage& stage = model.Last();
            SCOPED_TRACE(testing::Message() << model.id << ", " << static_cast<double>(span));
            const long double t0 = stage.start * 1e6L;
            const double t = static_cast<double>((t0 - span) / 1e6L);
            const auto growth = [&](double lambda, double eps) {
                // The elapsed part goes in as lambda * span, a product known to full precision.
                // Taking it from the difference of two nearly equal ages or exponentials would
                // lose most of its digits when the span is one year.
                return GrowthIncrement<long double>(std::exp(lambda * (t0 - span)), lambda,
                                                    lambda * span, eps, t0);
            };
            const long double d8 = growth(lambda238, stage.muDecline);
            // Chosen so that k * mu * d8 is 10. For a mu of 9 and a span of one year k is about
            // 7e9: no real source, but it makes the rise large enough for the ratios to carry a
            // usable slope.
            const long double k = 10 / (stage.mu * d8);
            const PbComposition& o = stage.atStart;
            const PbModelValues v = PbModelAgeSolver(model).Solve(
                static_cast<double>(o.r64 + k * stage.mu * d8),
                static_cast<double>(o.r74 + k * stage.mu / model.u238U235 *
                                                growth(lambda235, stage.muDecline)),
                static_cast<double>(o.r84 +
                                    k * stage.omega * growth(lambda232, stage.omegaDecline)));
            ASSERT_TRUE(v.age && v.mu && v.kappa);
            // Strictly below the start, even for one year: an age rounded to the start itself
            // would leave no time in which the Pb could have grown.
            EXPECT_LT(*v.age, stage.start);
            EXPECT_NEAR(*v.age, t, 1e-9);
            const double mu = static_cast<double>(k) * MuAt(stage, t);
            // Wider than the 1e-9 of the other tests because the ratios are rounded to double. One
            // year changes the chord's slope by only some 4e-10 of its value, while the rounding
            // disturbs it by around 1e-15 or less, so the span, and mu with it, is known to a few
            // millionths.
            EXPECT_NEAR(*v.mu, mu, 1e-5 * mu);
            EXPECT_NEAR(*v.kappa, KappaAt(stage, t), 1e-5 * KappaAt(stage, t));
        }
    }
}

TEST(GrowthModel, EveryModelsChordSlopeRisesAndEndsInTheTangentAtItsStart) {
    for (const GrowthModel& model : AllModels()) {
        const double t0 = model.Last().start;
        const PbModelAgeSolver solver(model);
        // Below any slope that can occur, since both ratios grow in the same direction, so the
        // first comparison passes.
        double previous = -1;
        for (int i = -100; i <= 100; ++i) {
            const double c = solver.ChordSlope(t0 * i / 100.0);
            // A strict rise from -T0 to T0 means that a slope belongs to one age at most, which is
            // what lets the solver find the age from the slope.
            EXPECT_GT(c, previous) << model.id << " " << i;
            previous = c;
        }
        // At the start the chord shrinks to a point and its slope would be 0 / 0. The value given
        // there must be the limit, so it is compared with the slope a thousandth of a year later.
        EXPECT_NEAR(solver.ChordSlope(t0), solver.ChordSlope(t0 - 1e-9), 1e-11) << model.id;
    }
}

TEST(GrowthModel, UserModelsAreCheckedWithMessagesNamingTheValue) {
    const UserGrowthModelInput good{"Mine", 3000, 12, 13, 32, 9.5, 3.9, true, 137.818};
    const GrowthModel model = UserGrowthModel(good);
    EXPECT_EQ(model.name, "Mine");
    // The stage holds omega, not kappa, so 3.9 is converted to 3.9 * 9.5 = 37.05 and divided by mu
    // again. The comparison therefore allows a few units in the last place.
    EXPECT_DOUBLE_EQ(KappaAt(model.Last(), 0), 3.9);
    EXPECT_EQ(model.u238U235, 137.818);
    struct Case {
        const char* what;
        UserGrowthModelInput input;
        const char* message;
    };
    // Each case starts from a fresh copy of the valid input and changes what it tests, so the
    // message can only be due to that change.
    auto with = [&](auto change) {
        UserGrowthModelInput in = good;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"T0 of 0", with([](auto& in) { in.start = 0; }),
         "The start age T0 of a user-defined model must be above 0 and at most 4600 Ma (it is 0)."},
        {"T0 too old", with([](auto& in) { in.start = 4601; }), "at most 4600 Ma (it is 4601)"},
        {"T0 not a number", with([](auto& in) { in.start = NAN; }), "(it is not a number)"},
        {"207 negative", with([](auto& in) { in.r74 = -1; }),
         "The 207Pb/204Pb of a user-defined model must be a number above 0 (it is -1)."},
        {"mu 0", with([](auto& in) { in.mu = 0; }), "The mu (238U/204Pb) of a user-defined model"},
        {"ratio infinite", with([](auto& in) { in.u238U235 = INFINITY; }),
         "The 238U/235U of a user-defined model must be a number above 0 (it is infinite)."},
        {"kappa negative", with([](auto& in) { in.thorium = -3; }),
         "The kappa (232Th/238U) of a user-defined model must be a number of 0 or more (it is "
         "-3)."},
        {"omega negative", with([](auto& in) {
             in.thorium = -3;
             // With this flag off the thorium value is read as omega, so the same -3 has to be
             // reported under the other name.
             in.thoriumIsKappa = false;
         }),
         "The omega (232Th/204Pb)"},
    };
    for (const Case& c : cases) {
        try {
            UserGrowthModel(c.input);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const UserError& e) {
            // A substring is enough, so some cases give the full sentence once and others just the
            // part that differs.
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.what;
        }
    }
}

TEST(GrowthModel, ModelsAreFoundByIdAndUserModelsReadFromTheirText) {
    // The six numbers are T0, the 206, 207 and 208 ratios to 204Pb, mu and omega. The last is
    // omega here and not kappa, so it is stored as given, and the whole text serves as the id.
    const GrowthModel user = GrowthModelById("user:3800,10.9926,12.7416,31.0675,9.66,37.674");
    EXPECT_EQ(user.id, "user:3800,10.9926,12.7416,31.0675,9.66,37.674");
    EXPECT_EQ(user.Last().start, 3800);
    EXPECT_EQ(user.Last().atStart.r74, 12.7416);
    EXPECT_EQ(user.Last().omega, 37.674);
    EXPECT_EQ(user.u238U235, 137.88);
    EXPECT_EQ(GrowthModelById("user:100,1,2,3,4,5,137.5").u238U235, 137.5);
    const struct {
        const char* id;
        const char* message;
    } cases[] = {
        {"stacey",
         "There is no reference model \"stacey\"; the models are stacey-kramers, single, "
         "cumming-richards, albarede-juteau, maltese-mezger, thorpe-abitibi, and "
         "user:T0,x0,y0,z0,mu,omega[,238U/235U]."},
        {"user:3800,1,2,3,4", "\"user:3800,1,2,3,4\" has 5 numbers."},
        {"user:3800,1,2,3,4,5,6,7", "has 8 numbers."},
        {"user:3800,1,x,3,4,5", "\"x\" in \"user:3800,1,x,3,4,5\" is not a number."},
        {"user:3800,1,,3,4,5", "\"\" in"},
        {"user:3800,1,2 ,3,4,5", "\"2 \" in"},
        {"user:5000,1,2,3,4,5", "at most 4600 Ma (it is 5000)"},
    };
    // The fields are taken as they stand: "2 " with its blank and the empty field between two
    // commas are both refused, not trimmed or read as 0. The last case is well-formed text, and
    // its T0 fails the same range check as a model entered by its values.
    for (const auto& c : cases) {
        try {
            GrowthModelById(c.id);
            ADD_FAILURE() << c.id << ": accepted";
        } catch (const UserError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.id;
        }
    }
}

}  // namespace
}  // namespace vandrel::test
