// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/growth.h"
#include "model/growth_intersections.h"
#include "model/growth_model.h"
#include "model/isochron_report.h"
#include "model/isochron_statistics.h"
#include "model/pb_isochron.h"
#include "model/reference_model.h"
#include "model/york_overdispersion.h"

namespace vandrel::test {
namespace {

// Pearson's (1901) data with York's (1966) weights, given as per-sample absolute sigmas.
std::vector<YorkPoint> PearsonYork() {
    const double x[] = {0.0, 0.9, 1.8, 2.6, 3.3, 4.4, 5.2, 6.1, 6.5, 7.4};
    const double y[] = {5.9, 5.4, 4.4, 4.6, 3.5, 3.7, 2.8, 2.8, 2.4, 1.5};
    const double wX[] = {1000, 1000, 500, 800, 200, 80, 60, 20, 1.8, 1};
    const double wY[] = {1, 1.8, 4, 8, 20, 20, 70, 70, 100, 500};
    std::vector<YorkPoint> points;
    for (int i = 0; i < 10; ++i) {
        points.push_back({x[i], y[i], 1 / std::sqrt(wX[i]), 1 / std::sqrt(wY[i]), 0.0});
    }
    return points;
}

TEST(IsochronReport, PearsonsDataGiveYorksFiguresAndTheirProbabilityOfFit) {
    // York et al. (2004), Table I and the text: the exact solution of the classic test.
    const auto report = ReportIsochron207(PearsonYork());
    ASSERT_TRUE(report);
    EXPECT_NEAR(report->fit.slope, -0.4805334, 5e-8);
    EXPECT_NEAR(report->fit.intercept, 5.4799102, 5e-8);
    EXPECT_NEAR(report->fit.slopeSigma, 0.0579850, 5e-8);
    EXPECT_NEAR(report->fit.interceptSigma, 0.2949707, 5e-8);
    ASSERT_TRUE(report->fit.mswd);
    EXPECT_NEAR(*report->fit.mswd, 1.48329, 5e-6);
    EXPECT_EQ(report->df, 8);
    ASSERT_TRUE(report->pValue);
    EXPECT_NEAR(*report->pValue, 0.157267, 2e-6);
    // A falling line belongs to no age, and p >= 0.05 asks for no scaled errors.
    EXPECT_FALSE(report->age);
    EXPECT_FALSE(report->ageSigmaScaled);
    EXPECT_FALSE(report->ageCi95Scaled);
}

TEST(IsochronStatistics, TheDistributionsAgreeWithTheirTables) {
    // chi2 and t tables (Abramowitz and Stegun 26.4, 26.7): the 5 % points of chi2 and the
    // two-sided 5 % points of t.
    struct Case {
        int df;
        double chi2At5Percent;
        double t95;
    };
    for (const Case c : {Case{1, 3.841459, 12.706205}, Case{8, 15.507313, 2.306004},
                         Case{30, 43.772972, 2.042272}}) {
        SCOPED_TRACE(c.df);
        EXPECT_NEAR(*ProbabilityOfFit(c.chi2At5Percent, c.df), 0.05, 1e-7);
        EXPECT_NEAR(*StudentT95(c.df), c.t95, 1e-6);
    }
    EXPECT_DOUBLE_EQ(*ProbabilityOfFit(0.0, 3), 1.0);
    // 100,000 samples on a line: far below the mean the terms overflow, the answer is 1.
    EXPECT_DOUBLE_EQ(*ProbabilityOfFit(1e-20, 99998), 1.0);
    EXPECT_DOUBLE_EQ(*ProbabilityOfFit(1e7, 99998), 0.0);
    EXPECT_FALSE(ProbabilityOfFit(2.0, 0));
    EXPECT_FALSE(ProbabilityOfFit(std::nan(""), 4));
    EXPECT_FALSE(ProbabilityOfFit(-1.0, 4));
    EXPECT_FALSE(StudentT95(0));
}

// IsoplotR's Pb-Pb example: 206Pb/204Pb, its 1 sigma, 207Pb/204Pb, its 1 sigma, correlation.
std::vector<YorkPoint> IsoplotRPbPb() {
    std::ifstream in(std::string(VANDREL_MODEL_TEST_DATA) + "/isoplotr-PbPb1.csv");
    std::string line;
    std::getline(in, line);
    std::vector<YorkPoint> points;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::array<double, 5> v{};
        char comma = 0;
        fields >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3] >> comma >> v[4];
        points.push_back({v[0], v[2], v[1], v[3], v[4]});
    }
    return points;
}

// IsoplotR's own constants: 238U/235U of Hiess et al. (2012) and its 232Th decay constant.
DecayConstants IsoplotRConstants() {
    DecayConstants constants;
    constants.u238U235 = 137.818;
    constants.lambda232 = 4.95e-11;
    return constants;
}

TEST(IsochronReport, IsoplotRsPbPbExampleGivesItsModel1Figures) {
    const auto points = IsoplotRPbPb();
    ASSERT_EQ(points.size(), 18u);
    const auto ours = ReportIsochron207(points);
    ASSERT_TRUE(ours && ours->age && ours->fit.mswd);
    EXPECT_NEAR(*ours->age, 4567.3963, 5e-5);
    EXPECT_NEAR(*ours->fit.mswd, 261.47, 5e-3);
    EXPECT_EQ(ours->df, 16);
    // MSWD 261 with 16 degrees of freedom: no chance at all, so the scaled errors are given.
    ASSERT_TRUE(ours->pValue && ours->ageSigmaScaled && ours->ageCi95Scaled);
    EXPECT_LT(*ours->pValue, 1e-100);
    EXPECT_NEAR(*ours->ageSigmaScaled, *ours->ageSigma * std::sqrt(*ours->fit.mswd), 1e-12);
    EXPECT_NEAR(*ours->ageCi95Scaled, *ours->ageSigmaScaled * 2.119905,
                1e-6 * *ours->ageCi95Scaled);
    EXPECT_NEAR(*ours->ageCi95, 1.959964 * *ours->ageSigma, 1e-6);

    const auto theirs = ReportIsochron207(points, IsoplotRConstants());
    ASSERT_TRUE(theirs && theirs->age && theirs->ageSigma);
    EXPECT_NEAR(*theirs->age, 4566.7448, 5e-5);
    EXPECT_NEAR(*theirs->ageSigma, 0.0885, 5e-5);
}

// Minus IsoplotR's model-3 log likelihood (R/MLyork.R, LL_MLyork_ablw, wtype "a"), written out
// again here from its definition, for the finite-difference checks below.
double MinusLogLikelihood(const std::vector<YorkPoint>& points, double a, double b, double lw) {
    double f = 0;
    for (const YorkPoint& p : points) {
        const double e11 = p.sigmaX * p.sigmaX;
        const double e22 = p.sigmaY * p.sigmaY + std::exp(2 * lw);
        const double e12 = p.correlation * p.sigmaX * p.sigmaY;
        const double det = e11 * e22 - e12 * e12;
        // The point's Mahalanobis distance to the line, minimised over its true x.
        const double r = p.y - a - b * p.x;
        f += 0.5 * (std::log(det) + r * r / (e22 - 2 * b * e12 + b * b * e11));
    }
    return f;
}

// The slope's and log w's 1 sigma from the Hessian that R's optimHess forms: central
// differences of central-difference gradients with step h in every parameter.
std::array<double, 2> FiniteDifferenceSigmas(const std::vector<YorkPoint>& points,
                                             const OverdispersedYorkFit& fit, double h) {
    const std::array<double, 3> p{fit.intercept, fit.slope, std::log(fit.w)};
    const auto f = [&](std::array<double, 3> q) {
        return MinusLogLikelihood(points, q[0], q[1], q[2]);
    };
    const auto gradient = [&](std::array<double, 3> q) {
        std::array<double, 3> g{};
        for (int i = 0; i < 3; ++i) {
            auto up = q, down = q;
            up[i] += h;
            down[i] -= h;
            g[i] = (f(up) - f(down)) / (2 * h);
        }
        return g;
    };
    double hs[3][3];
    for (int j = 0; j < 3; ++j) {
        auto up = p, down = p;
        up[j] += h;
        down[j] -= h;
        const auto gu = gradient(up), gd = gradient(down);
        for (int i = 0; i < 3; ++i) {
            hs[i][j] = (gu[i] - gd[i]) / (2 * h);
        }
    }
    double c[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double hij = (hs[i][j] + hs[j][i]) / 2;
            hs[i][j] = hs[j][i] = hij;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[i][j] = hs[i1][j1] * hs[i2][j2] - hs[i1][j2] * hs[i2][j1];
        }
    }
    const double det = hs[0][0] * c[0][0] + hs[0][1] * c[0][1] + hs[0][2] * c[0][2];
    return {std::sqrt(c[1][1] / det), std::sqrt(c[2][2] / det)};
}

TEST(IsochronReport, IsoplotRsPbPbExampleGivesItsModel3Figures) {
    const auto points = IsoplotRPbPb();
    const auto ours = ReportIsochron207(points);
    ASSERT_TRUE(ours && ours->model3 && ours->model3->age);
    // IsoplotR's Nelder-Mead search stops within its relative tolerance of 1.5e-8 of the
    // likelihood; the exact maximum lies 0.0002 Ma from where it stopped.
    EXPECT_NEAR(*ours->model3->age, 4569.9507, 3e-4);

    const auto theirs = ReportIsochron207(points, IsoplotRConstants());
    ASSERT_TRUE(theirs && theirs->model3 && theirs->model3->age && theirs->model3->ageSigma);
    const Model3Figures& m3 = *theirs->model3;
    EXPECT_NEAR(*m3.age, 4569.2992, 3e-4);
    EXPECT_NEAR(m3.fit.w, 0.4137, 5e-5);
    ASSERT_TRUE(m3.fit.wSigma);
    EXPECT_NEAR(*m3.fit.wSigma, 0.0696, 5e-5);
    EXPECT_NEAR(*m3.ageCi95, 1.959964 * *m3.ageSigma, 1e-6);
    // The decay constants add the same share to both ages, which lie 2.6 Ma apart.
    ASSERT_TRUE(m3.ageSigmaWithDecay && theirs->ageSigmaWithDecay && theirs->ageSigma);
    const auto decayShare = [](double with, double without) {
        return std::sqrt(with * with - without * without);
    };
    EXPECT_NEAR(decayShare(*m3.ageSigmaWithDecay, *m3.ageSigma),
                decayShare(*theirs->ageSigmaWithDecay, *theirs->ageSigma),
                0.01 * decayShare(*theirs->ageSigmaWithDecay, *theirs->ageSigma));

    // Our errors come from the exact second derivatives: a fine finite-difference Hessian
    // agrees with them. IsoplotR's 0.9927 is that of optimHess's step of 1e-3, which bends the
    // slope's curvature by 0.4 %: the same step here gives its figure.
    const double rate = IsochronSlopeRate(*m3.age, IsoplotRConstants());
    const auto fine = FiniteDifferenceSigmas(points, m3.fit, 1e-5);
    EXPECT_NEAR(fine[0] / m3.fit.slopeSigma, 1.0, 1e-4);
    EXPECT_NEAR(m3.fit.w * fine[1], *m3.fit.wSigma, 1e-4 * *m3.fit.wSigma);
    EXPECT_NEAR(*m3.ageSigma, 0.9891, 5e-5);
    const auto coarse = FiniteDifferenceSigmas(points, m3.fit, 1e-3);
    EXPECT_NEAR(coarse[0] / rate, 0.9927, 1e-4);
}

// A set of n samples of a known age t grown from one initial Pb, scattered by their stated
// errors (and, with a dispersion w, by an extra scatter of their initial 207Pb/204Pb).
std::vector<YorkPoint> MakeSet(double t, int n, double w, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> spread(16.0, 40.0);
    const double slope = IsochronSlope(t);
    const double intercept = 15.6 - slope * 18.7;
    std::vector<YorkPoint> points;
    for (int i = 0; i < n; ++i) {
        const double x = spread(random);
        const double sx = 0.0008 * x, sy = 0.0008 * (intercept + slope * x), rho = 0.8;
        const double z1 = normal(random), z2 = normal(random), z3 = normal(random);
        points.push_back(
            {x + sx * z1,
             intercept + w * z3 + slope * x + sy * (rho * z1 + std::sqrt(1 - rho * rho) * z2), sx,
             sy, rho});
    }
    return points;
}

TEST(IsochronReport, SyntheticSetsGiveBackTheirAgeWithAFairProbabilityOfFit) {
    // One large set: the age within its errors, the MSWD near 1.
    for (double t : {300.0, 1805.0, 3200.0}) {
        SCOPED_TRACE(t);
        const auto report = ReportIsochron207(MakeSet(t, 400, 0.0, 7));
        ASSERT_TRUE(report && report->age && report->ageSigma);
        EXPECT_NEAR(*report->age, t, 4 * *report->ageSigma);
        EXPECT_NEAR(*report->fit.mswd, 1.0, 0.25);
        // The model-3 fit of data that need no dispersion is York's line or very close to it.
        ASSERT_TRUE(report->model3 && report->model3->age);
        EXPECT_NEAR(*report->model3->age, *report->age, 0.5 * *report->ageSigma);
    }
    // Many small sets: p spread evenly over (0, 1), a coarse check of the distribution.
    constexpr int kSets = 400;
    int quarter[4] = {0, 0, 0, 0};
    int below5 = 0;
    for (int seed = 0; seed < kSets; ++seed) {
        const auto report = ReportIsochron207(MakeSet(1805.0, 10, 0.0, 1000 + seed));
        ASSERT_TRUE(report && report->pValue);
        ++quarter[std::min(3, static_cast<int>(*report->pValue * 4))];
        below5 += *report->pValue < 0.05 ? 1 : 0;
    }
    for (int q = 0; q < 4; ++q) {
        EXPECT_GT(quarter[q], kSets / 4 - 35) << "quarter " << q;
        EXPECT_LT(quarter[q], kSets / 4 + 35) << "quarter " << q;
    }
    EXPECT_GT(below5, 6);
    EXPECT_LT(below5, 36);
}

TEST(IsochronReport, OverdispersedSetsAreFlaggedAndModel3CoversTheTrueAge) {
    // Initial 207Pb/204Pb scattered by 0.04, three times the points' own y errors.
    constexpr double kDispersion = 0.04;
    constexpr int kSets = 40;
    int covered = 0;
    double sumW = 0;
    for (int seed = 0; seed < kSets; ++seed) {
        SCOPED_TRACE(seed);
        const auto report = ReportIsochron207(MakeSet(1805.0, 15, kDispersion, 500 + seed));
        ASSERT_TRUE(report && report->pValue && report->age);
        EXPECT_LT(*report->pValue, 0.05);
        ASSERT_TRUE(report->ageSigmaScaled && report->ageCi95Scaled);
        EXPECT_NEAR(*report->ageCi95Scaled,
                    *StudentT95(13) * *report->ageSigma * std::sqrt(*report->fit.mswd), 1e-9);
        ASSERT_TRUE(report->model3 && report->model3->ageCi95 && report->model3->fit.wSigma);
        EXPECT_GT(report->model3->fit.w, 0.0);
        sumW += report->model3->fit.w;
        covered += std::fabs(*report->model3->age - 1805.0) <= *report->model3->ageCi95 ? 1 : 0;
    }
    // A 95 % interval: all but a few of 40.
    EXPECT_GE(covered, 34);
    // The dispersion comes back, somewhat low as maximum likelihood estimates of a spread are.
    EXPECT_NEAR(sumW / kSets, kDispersion, 0.25 * kDispersion);
}

// The report hands its York fit on to model 3 rather than fitting the points again: model 3 is
// the same, to the last bit, as fitted from the points alone, whether the data are overdispersed
// or need no dispersion.
TEST(IsochronReport, Model3FromTheReportsYorkFitIsModel3OfThePoints) {
    const std::vector<YorkPoint> sets[] = {IsoplotRPbPb(), MakeSet(1805.0, 15, 0.04, 501),
                                           MakeSet(1805.0, 15, 0.0, 502)};
    for (const auto& points : sets) {
        SCOPED_TRACE(points.size());
        const auto alone = FitYorkOverdispersed(points);
        const auto report = ReportIsochron207(points);
        ASSERT_TRUE(alone && report && report->model3);
        const OverdispersedYorkFit& kept = report->model3->fit;
        EXPECT_EQ(kept.n, alone->n);
        EXPECT_EQ(kept.slope, alone->slope);
        EXPECT_EQ(kept.slopeSigma, alone->slopeSigma);
        EXPECT_EQ(kept.intercept, alone->intercept);
        EXPECT_EQ(kept.interceptSigma, alone->interceptSigma);
        EXPECT_EQ(kept.w, alone->w);
        EXPECT_EQ(kept.wSigma, alone->wSigma);
    }
    // Without a York fit there is no model 3 either.
    EXPECT_FALSE(FitYorkOverdispersed(IsoplotRPbPb(), std::nullopt));
}

TEST(IsochronReport, DataThatNeedNoDispersionGetYorksLineFromModel3) {
    // Points exactly on their line: the likelihood is highest at w = 0.
    std::vector<YorkPoint> points;
    for (double x : {17.0, 19.5, 23.0, 28.0, 35.0}) {
        points.push_back({x, 10.0 + 0.25 * x, 0.01, 0.01, 0.5});
    }
    const auto report = ReportIsochron207(points);
    ASSERT_TRUE(report && report->model3);
    EXPECT_EQ(report->model3->fit.w, 0.0);
    EXPECT_FALSE(report->model3->fit.wSigma);
    EXPECT_EQ(report->model3->fit.slope, report->fit.slope);
    EXPECT_EQ(report->model3->fit.slopeSigma, report->fit.slopeSigma);
}

TEST(IsochronReport, DecayConstantErrorsAddTheAgesShiftWithEachConstant) {
    const auto report = ReportIsochron207(MakeSet(2700.0, 12, 0.0, 3));
    ASSERT_TRUE(report && report->age && report->ageSigma && report->ageSigmaWithDecay);
    // The age the same slope gives when one constant moves by its 1 sigma.
    const auto shifted = [&](double DecayConstants::*lambda, double relative) {
        DecayConstants c;
        c.*lambda *= 1 + relative;
        return *IsochronAgeOfSlope(report->fit.slope, c) - *report->age;
    };
    const double d235 = shifted(&DecayConstants::lambda235, 0.00068);
    const double d238 = shifted(&DecayConstants::lambda238, 0.000535);
    const double expected = std::sqrt(std::pow(*report->ageSigma, 2) + d235 * d235 + d238 * d238);
    EXPECT_NEAR(*report->ageSigmaWithDecay, expected, 2e-3 * expected);
    EXPECT_GT(*report->ageSigmaWithDecay, *report->ageSigma);
}

TEST(IsochronReport, TheIsochronMeetsTheGrowthCurveWhereItCrossesIt) {
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const GrowthCurve curve = UranogenicGrowthCurve(sk);
    // The line through the curve's points at two ages crosses it at both (the curve is bent).
    struct Case {
        double t1, t2;
    };
    for (const Case c : {Case{400.0, 2900.0}, Case{1200.0, 1800.0}, Case{50.0, 3650.0}}) {
        SCOPED_TRACE(c.t1);
        const PbComposition p1 = ModelCompositionAt(sk, c.t1), p2 = ModelCompositionAt(sk, c.t2);
        const double slope = (p2.r74 - p1.r74) / (p2.r64 - p1.r64);
        const double intercept = p1.r74 - slope * p1.r64;
        const auto ages = IsochronGrowthIntersections(intercept, slope, curve);
        ASSERT_EQ(ages.size(), 2u);
        EXPECT_NEAR(ages[0], c.t1, 1e-6);
        EXPECT_NEAR(ages[1], c.t2, 1e-6);
    }
    // A line above the whole curve meets it nowhere; any curve given as a function plugs in.
    EXPECT_TRUE(IsochronGrowthIntersections(30.0, 0.0, curve).empty());
    const GrowthCurve straight{[](double t) -> std::optional<GrowthCurvePoint> {
                                   return GrowthCurvePoint{20.0 - t / 1000.0, 16.0 - t / 2000.0};
                               },
                               4000.0};
    // y = 0.8 x meets this curve at t = 0 only, which lies outside (0, T0).
    EXPECT_TRUE(IsochronGrowthIntersections(0.0, 0.8, straight).empty());
    const double slope = 0.3, intercept = (16.0 - 0.5) - slope * (20.0 - 1.0);
    const auto at1000 = IsochronGrowthIntersections(intercept, slope, straight);
    ASSERT_EQ(at1000.size(), 1u);
    EXPECT_NEAR(at1000[0], 1000.0, 1e-6);
}

// Every growth model plugs in: a chord of each model's own curve meets that curve at its two ends,
// and the Stacey-Kramers model gives the crossings of the reference model it comes from.
TEST(IsochronReport, TheIsochronMeetsTheCurveOfEveryGrowthModel) {
    for (const GrowthModel& model : BuiltInGrowthModels()) {
        SCOPED_TRACE(model.id);
        const GrowthCurve curve = UranogenicGrowthCurve(model);
        EXPECT_EQ(curve.oldest, model.Last().start);
        const double t1 = 0.15 * curve.oldest, t2 = 0.7 * curve.oldest;
        const PbComposition p1 = CompositionAt(model, t1), p2 = CompositionAt(model, t2);
        const double slope = (p2.r74 - p1.r74) / (p2.r64 - p1.r64);
        const double intercept = p1.r74 - slope * p1.r64;
        const auto ages = IsochronGrowthIntersections(intercept, slope, curve);
        ASSERT_EQ(ages.size(), 2u);
        EXPECT_NEAR(ages[0], t1, 1e-6);
        EXPECT_NEAR(ages[1], t2, 1e-6);
    }
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const PbComposition p1 = ModelCompositionAt(sk, 400.0), p2 = ModelCompositionAt(sk, 2900.0);
    const double slope = (p2.r74 - p1.r74) / (p2.r64 - p1.r64);
    const double intercept = p1.r74 - slope * p1.r64;
    const auto fromReference =
        IsochronGrowthIntersections(intercept, slope, UranogenicGrowthCurve(sk));
    const auto fromModel = IsochronGrowthIntersections(
        intercept, slope, UranogenicGrowthCurve(GrowthModelById("stacey-kramers")));
    ASSERT_EQ(fromModel.size(), fromReference.size());
    for (std::size_t i = 0; i < fromModel.size(); ++i) {
        EXPECT_NEAR(fromModel[i], fromReference[i], 1e-6);
    }
}

TEST(IsochronReport, The208IsochronGivesThUSinceTheIsochronAgeWithItsError) {
    const double t = 1805.0, kappa = 3.9;
    std::vector<YorkPoint> points;
    std::mt19937_64 random(11);
    std::normal_distribution<double> normal;
    for (double mu : {6.0, 8.5, 9.7, 12.0, 17.3, 25.0, 31.0}) {
        const PbComposition now = GrowClosedSystem({15.0, 15.2, 35.0}, mu, kappa, t, 0);
        points.push_back({now.r64, now.r84 + 0.02 * normal(random), now.r64 * 0.001, 0.02, 0.0});
    }
    const auto report = ReportIsochron208(points, t);
    ASSERT_TRUE(report && report->kappa && report->kappaSigma && report->pValue);
    EXPECT_EQ(report->df, 5);
    EXPECT_NEAR(*report->pValue, *ProbabilityOfFit(report->fit.chiSquare, 5), 0);
    EXPECT_NEAR(*report->kappa, kappa, 4 * *report->kappaSigma);
    const double up = *SourceKappa(report->fit.slope + report->fit.slopeSigma, t);
    EXPECT_NEAR(*report->kappaSigma, up - *report->kappa, 1e-12);
    EXPECT_FALSE(ReportIsochron208(points, std::nullopt)->kappa);
}

}  // namespace
}  // namespace vandrel::test
