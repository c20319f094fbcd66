// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/model_fit.h"
#include "model/number_text.h"
#include "model/user_error.h"
#include "model_fit_fixture.h"
#include "run_fixture.h"

namespace vandrel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace testing_support::fit;

// ---- The likelihood ----

// The population moments against a large sample of systems drawn with the factors' moments.
TEST(ModelFitLikelihood, MomentsAreThoseOfTheDrawnPopulation) {
    const FitSettings settings;
    FitValues v{1900.0, 0.0, 9.7, 0.2, 0.1, 0.15, 3.8, 0.3, -0.05, 0.1};
    const PopulationMoments m = MomentsAt(settings, v, 1900.0);
    const StageFactors f = StageFactorsAt(settings, 1900.0);
    std::mt19937_64 engine(3);
    // Uniform factors: the moments, not the shape, decide the population moments.
    auto uniform = [&](double mean, double sd) {
        return mean + sd * std::sqrt(3.0) * std::uniform_real_distribution<double>(-1, 1)(engine);
    };
    const int n = 400000;
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    Eigen::Matrix3d sum2 = Eigen::Matrix3d::Zero();
    for (int i = 0; i < n; ++i) {
        const double mu1 = uniform(9.7, 0.2), w = uniform(1.1, 0.15);
        const double k1 = uniform(3.8, 0.3), c = uniform(0.95, 0.1);
        const Eigen::Vector3d x(settings.x0 + mu1 * f.a8 + mu1 * w * f.b8,
                                settings.y0 + mu1 * f.a5 + mu1 * w * f.b5,
                                settings.z0 + mu1 * k1 * f.a2 + mu1 * w * k1 * c * f.b2);
        sum += x;
        sum2 += x * x.transpose();
    }
    const Eigen::Vector3d mean = sum / n;
    const Eigen::Matrix3d cov = sum2 / n - mean * mean.transpose();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.mean[i], mean[i], 2e-3 * std::sqrt(cov(i, i)));
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(m.cov(i, j), cov(i, j), 0.01 * std::sqrt(cov(i, i) * cov(j, j)))
                << i << "," << j;
        }
    }
}

// A sample without 208Pb/204Pb counts as the same sample with an unbounded error on 208.
TEST(ModelFitLikelihood, SampleWithout208IsThe206207Marginal) {
    const FitSettings settings;
    const FitValues v{1800.0, 0.0, 9.7, 0.1, 0.05, 0.1, 3.8, 0.1, 0.0, 0.05};
    FitSample with = WithErrors(16.2, 15.4, 36.1, 0.001, 0.8);
    FitSample without = with;
    without.z.reset();
    with.sz = 1e5;
    with.rxz = with.ryz = 0;
    const double pairOnly = FitLikelihood(settings, std::vector{without}).Minus2LogL(v);
    const double all = FitLikelihood(settings, std::vector{with}).Minus2LogL(v);
    const double zVariance = with.sz * with.sz + MomentsAt(settings, v, 1800.0).cov(2, 2);
    EXPECT_NEAR(all - std::log(zVariance), pairOnly, 1e-6);
    EXPECT_GT(std::abs(pairOnly - all), 1.0);  // the two sums really differ
}

// tau > 0 averages each sample's likelihood over the times of change in the window.
TEST(ModelFitLikelihood, SpreadOfTheTimeOfChangeAveragesEachSample) {
    const GaussLegendre16& rule = GaussLegendreRule16();
    double weights = 0, x30 = 0;
    for (std::size_t k = 0; k < 16; ++k) {
        weights += rule.weights[k];
        x30 += rule.weights[k] * std::pow(rule.nodes[k], 30);
    }
    EXPECT_NEAR(weights, 2.0, 1e-14);
    EXPECT_NEAR(x30, 2.0 / 31.0, 1e-14);  // exact up to degree 31

    const FitSettings settings;
    const std::vector samples = {WithErrors(16.0, 15.35, 35.9, 0.005, 0.9),
                                 WithErrors(16.6, 15.45, 36.4, 0.005, 0.9)};
    const FitLikelihood likelihood(settings, samples);
    FitValues v{1800.0, 300.0, 9.7, 0.1, 0.05, 0.1, 3.8, 0.1, 0.0, 0.05};
    // Midpoint rule over [T2 - 150, T2 + 150] with each sample's own average.
    double expected = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const FitLikelihood one(settings, std::vector{samples[i]});
        const int n = 20000;
        double average = 0;
        for (int k = 0; k < n; ++k) {
            FitValues at = v;
            at[Index(FitParam::T2)] = 1650.0 + 300.0 * (k + 0.5) / n;
            at[Index(FitParam::Tau)] = 0.0;
            average += std::exp(-0.5 * one.Minus2LogL(at)) / n;
        }
        expected += -2.0 * std::log(average);
    }
    EXPECT_NEAR(likelihood.Minus2LogL(v), expected, 1e-6);
    v[Index(FitParam::Tau)] = 0.0;
    EXPECT_GT(std::abs(likelihood.Minus2LogL(v) - expected), 0.01);
}

TEST(ModelFitLikelihood, RefusesSamplesWithoutUsableErrors) {
    FitSample noError = WithErrors(16.2, 15.4, std::nullopt, 0.001, 0.9);
    noError.sx = 0;
    FitSample fullyCorrelated = WithErrors(16.2, 15.4, 36.0, 0.001, 1.0);
    for (const FitSample& bad : {noError, fullyCorrelated}) {
        const std::vector samples = {WithErrors(16.0, 15.3, 36.0, 0.001, 0.9), bad};
        try {
            FitLikelihood(FitSettings{}, samples);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Sample 2 has errors or error correlations the fit cannot use");
        }
    }
}

// ---- Recovery checks ----

// Check 1: mu1 9.74 for all, changes of mu and kappa stepwise -10 % to +9 % over 20 points from
// the program's own forward run; 206-207 only (see the README: stepwise changes of mu and kappa
// together break the independence the 208 rows of the model assume).
TEST(ModelFitChecks, NoiseFreeRecovery) {
    const std::vector<FitSample> samples =
        ForwardRunSamples({{"eFromMu", "9.74"},
                           {"eToMu", "9.74"},
                           {"eFromK", "3.782"},
                           {"eToK", "3.782"},
                           {"eT2", "2000"},
                           {"eDelMuLo", "-10"},
                           {"eDelMuHi", "10"},
                           {"eDelKLo", "-10"},
                           {"eDelKHi", "10"},
                           {"eNPoints", "20"}},
                          /*stepped=*/true, /*with208=*/false, 0.001, 0.9);
    FitRequest request;
    request.samples = samples;
    request.parameters = FreeParameters(
        {FitParam::T2, FitParam::Tau, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    request.parameters[FitParam::Tau] = 0.0;
    const FitResult r = FitModel(request);
    EXPECT_NEAR(r[FitParam::T2].value, 2000.0, 0.05);
    EXPECT_NEAR(r[FitParam::M1].value, 9.74, 1e-4);
    EXPECT_LT(r[FitParam::S1].value, 1e-3);
    ASSERT_EQ(r.samples.size(), 20u);
    for (std::size_t q = 0; q < 20; ++q) {
        ASSERT_TRUE(r.samples[q]);
        EXPECT_NEAR(r.samples[q]->pctMu, -10.0 + static_cast<double>(q), 1e-3) << q;
        EXPECT_FALSE(r.samples[q]->outlier) << q;
    }
    // A line of points is also what correlated mu1 and change would give from another T2.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_THAT(r.warnings[0], HasSubstr("The samples lie on one line"));
}

// Check 2: the deterministic 10 x 10 grid of mu1 and change; the figures to 1e-3 relative.
TEST(ModelFitChecks, DeterministicGrid) {
    FitRequest request;
    request.samples = GridSamples(FitSettings{});
    request.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    const FitResult r = FitModel(request);
    EXPECT_NEAR(r[FitParam::T2].value, 1808.1, 0.5);
    ASSERT_TRUE(r[FitParam::T2].interval);
    EXPECT_NEAR(r[FitParam::T2].interval->low, 1706.9, 0.5);
    EXPECT_NEAR(r[FitParam::T2].interval->high, 1898.5, 0.5);
    EXPECT_NEAR(r[FitParam::M1].value, 9.7500, 9.75e-3);
    EXPECT_NEAR(r[FitParam::S1].value, 0.0776, 0.0776e-3);
    EXPECT_NEAR(r[FitParam::P].value, 0.0, 1e-4);
    EXPECT_NEAR(r[FitParam::Sp].value, 0.1717, 0.1717e-3);
    // Every free parameter has an interval around its estimate; the fixed ones have none.
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        const FitParameterResult& p = r.parameters[i];
        EXPECT_EQ(p.interval.has_value(), p.free) << kFitParamNames[i];
        if (p.interval) {
            EXPECT_LT(p.interval->low, p.value) << kFitParamNames[i];
            EXPECT_GT(p.interval->high, p.value) << kFitParamNames[i];
            EXPECT_FALSE(p.interval->lowAtBound || p.interval->highAtBound);
        }
    }
}

// With one or two free parameters the profiles refit none or one: both are searches NLopt must
// take. The others fixed at the grid fit's values give back its T2 and p.
TEST(ModelFitChecks, FewFreeParameters) {
    for (const std::vector<FitParam>& free :
         {std::vector{FitParam::T2}, std::vector{FitParam::T2, FitParam::P}}) {
        FitRequest request;
        request.samples = GridSamples(FitSettings{});
        request.parameters.values = {1500.0,   0.0, 9.749947, 0.077635, 0.0,
                                     0.171675, 3.8, 0.1,      0.0,      0.05};
        for (FitParam p : free) {
            request.parameters.SetFree(p, true);
        }
        const FitResult r = FitModel(request);
        EXPECT_NEAR(r[FitParam::T2].value, 1808.09, 0.05);
        EXPECT_NEAR(r[FitParam::P].value, 0.0, 1e-4);
        ASSERT_TRUE(r[FitParam::T2].interval);
        // Fewer parameters refitted: an interval no wider than the full profile's.
        EXPECT_GT(r[FitParam::T2].interval->low, 1706.0);
        EXPECT_LT(r[FitParam::T2].interval->high, 1899.0);
    }
}

// Check 4: forward runs with random mu and change, noise at the samples' errors: each free
// parameter's 95 % interval holds the value the run was made with. 206-207 only: with 208 the
// kappa parameters are only weakly told apart (see KappaAndItsChangeAreFlagged).
class ForwardAndInverse : public ::testing::TestWithParam<double> {};

TEST_P(ForwardAndInverse, IntervalsHoldTheRunsParameters) {
    const double tau = GetParam();
    std::vector<FitSample> samples =
        ForwardRunSamples({{"eFromMu", "9.5"},
                           {"eToMu", "9.9"},
                           {"eT2", "1800"},
                           {"eTSigma", std::to_string(tau)},
                           {"eDelMuLo", "-25"},
                           {"eDelMuHi", "25"},
                           {"eNPoints", "60"}},
                          /*stepped=*/false, /*with208=*/false, 0.0005, 0.9);
    AddNoise(samples, 11);
    FitRequest request;
    request.samples = samples;
    request.parameters = AllFree();
    const FitResult r = FitModel(request);
    const double root12 = std::sqrt(12.0);
    const std::vector<std::pair<FitParam, double>> truth = {
        {FitParam::T2, 1800.0},       {FitParam::Tau, tau}, {FitParam::M1, 9.7},
        {FitParam::S1, 0.4 / root12}, {FitParam::P, 0.0},   {FitParam::Sp, 0.5 / root12}};
    for (const auto& [p, value] : truth) {
        ASSERT_TRUE(r[p].interval) << kFitParamNames[Index(p)];
        EXPECT_LE(r[p].interval->low, value) << kFitParamNames[Index(p)];
        EXPECT_GE(r[p].interval->high, value) << kFitParamNames[Index(p)];
    }
    EXPECT_FALSE(r[FitParam::K1].free);
}

INSTANTIATE_TEST_SUITE_P(TimeOfChangeSpread, ForwardAndInverse, ::testing::Values(0.0, 100.0));

// ---- What a fit reports ----

// The classic example of parameters the data cannot tell apart: equally spaced mu with a
// stepwise change puts the points on a line whose slope is not the isochron of T2.
TEST(ModelFitReport, WarnsWhereTheSamplesCannotTellParametersApart) {
    FitRequest stepped;
    stepped.samples = ForwardRunSamples({{"eFromMu", "9.5"},
                                         {"eToMu", "9.9"},
                                         {"eT2", "1800"},
                                         {"eDelMuLo", "-20"},
                                         {"eDelMuHi", "20"},
                                         {"eNPoints", "30"}},
                                        /*stepped=*/true, /*with208=*/false, 0.0005, 0.9);
    stepped.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    const FitResult line = FitModel(stepped);
    EXPECT_GT(std::abs(line[FitParam::T2].value - 1800.0), 100.0);  // the wrong slope's age
    EXPECT_THAT(line.warnings, Contains(HasSubstr("The samples lie on one line")));

    // With 208, the mean composition fixes only K1 (a2 + W C b2): K1 and q trade off.
    FitRequest kappa;
    kappa.samples = ForwardRunSamples({{"eFromMu", "9.5"},
                                       {"eToMu", "9.9"},
                                       {"eFromK", "3.6"},
                                       {"eToK", "4.0"},
                                       {"eT2", "1800"},
                                       {"eDelMuLo", "-25"},
                                       {"eDelMuHi", "25"},
                                       {"eDelKLo", "-15"},
                                       {"eDelKHi", "15"},
                                       {"eNPoints", "60"}},
                                      /*stepped=*/false, /*with208=*/true, 0.0005, 0.9);
    AddNoise(kappa.samples, 3);
    kappa.parameters = AllFree();
    kappa.parameters.SetFree(FitParam::Tau, false);
    EXPECT_THAT(FitModel(kappa).warnings,
                Contains(HasSubstr("The samples cannot tell K1 and q apart")));

    // The grid tells all its parameters apart; without 208 the kappa parameters stay fixed.
    FitRequest grid;
    grid.samples = GridSamples(FitSettings{});
    grid.parameters = AllFree();
    grid.parameters.SetFree(FitParam::Tau, false);
    const FitResult g = FitModel(grid);
    EXPECT_THAT(g.warnings, ElementsAre("No sample has 208Pb/204Pb: K1, sK1, q, sq stay at "
                                        "their given values"));
    EXPECT_FALSE(g[FitParam::Q].free);
    EXPECT_FALSE(g[FitParam::Q].interval);
}

// Each sample's distance from the fitted population; a sample moved off it is flagged alone.
TEST(ModelFitReport, FlagsTheSampleOffThePopulation) {
    FitRequest request;
    request.samples = GridSamples(FitSettings{});
    request.samples[37].y += 30 * request.samples[37].sy;
    request.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    request.intervals = false;
    const FitResult r = FitModel(request);
    ASSERT_EQ(r.samples.size(), 100u);
    for (std::size_t i = 0; i < r.samples.size(); ++i) {
        ASSERT_TRUE(r.samples[i]);
        EXPECT_EQ(r.samples[i]->outlier, i == 37) << i;
        EXPECT_EQ(r.samples[i]->dof, 2);
        EXPECT_FALSE(r.samples[i]->kappa2);
    }
    EXPECT_GT(r.samples[37]->distance, 5.0);
}

// kappa2 from 208 at the fitted T2 and K1: a noise-free stepwise run gives back its own.
TEST(ModelFitReport, SampleKappa2From208) {
    const std::vector<FitSample> samples =
        ForwardRunSamples({{"eFromMu", "9.74"},
                           {"eToMu", "9.74"},
                           {"eFromK", "3.782"},
                           {"eToK", "3.782"},
                           {"eT2", "2000"},
                           {"eDelMuLo", "-10"},
                           {"eDelMuHi", "10"},
                           {"eDelKLo", "-10"},
                           {"eDelKHi", "10"},
                           {"eNPoints", "20"}},
                          /*stepped=*/true, /*with208=*/true, 0.001, 0.9);
    const FitLikelihood likelihood(FitSettings{}, samples);
    FitValues at{2000.0, 0.0, 9.74, 0.0, -0.005, 0.0577, 3.782, 0.0, -0.005, 0.0577};
    const auto results = SampleResults(likelihood, at);
    for (std::size_t q = 0; q < results.size(); ++q) {
        ASSERT_TRUE(results[q] && results[q]->kappa2);
        EXPECT_NEAR(*results[q]->kappa2, 3.782 * (0.9 + 0.01 * static_cast<double>(q)), 1e-6);
        EXPECT_EQ(results[q]->dof, 3);
    }
}

// The Definition page's uniform ranges have the fitted means and spreads: mean +- sqrt(3) spread.
TEST(ModelFitReport, DefinitionPageValuesAreUniformRangesOfTheFit) {
    const FitValues v{1808.09, 120.0, 9.75, 0.0776, -0.9, 0.2, 3.8, 0.05, 0.02, 0.01};
    const PageValues page = DefinitionPageValues(v);
    const double r3 = std::sqrt(3.0);
    const std::vector<std::pair<std::string, double>> expected = {
        {"eFromMu", 9.75 - r3 * 0.0776},
        {"eToMu", 9.75 + r3 * 0.0776},
        {"eFromK", 3.8 - r3 * 0.05},
        {"eToK", 3.8 + r3 * 0.05},
        {"eT2", 1808.09},
        {"eTSigma", 120.0},
        {"eDelMuLo", -100.0},
        {"eDelMuHi", 100 * (-0.9 + r3 * 0.2)},
        {"eDelKLo", 100 * (0.02 - r3 * 0.01)},
        {"eDelKHi", 100 * (0.02 + r3 * 0.01)}};
    ASSERT_EQ(page.fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page.fields[i].first, expected[i].first);
        // The page shows two decimals (one for ages); the text reads back as the value.
        EXPECT_NEAR(ReadLeadingNumber(page.fields[i].second), expected[i].second, 0.051)
            << page.fields[i].first << " '" << page.fields[i].second << "'";
    }
    // -90 % - sqrt(3) x 20 % is below what the page takes.
    EXPECT_THAT(page.notes, ElementsAre("The lower limit of the change of mu (-124.64) is cut at "
                                        "-100.00 on the Definition page"));
}

// The page's ranges read as means and spreads give the page back.
TEST(ModelFitReport, PageParametersAndPageValuesAreInverse) {
    ModelParameters page;
    page.t2 = 1850.0;
    page.tSigma = 80.0;
    page.fromMu = 9.4;
    page.toMu = 9.9;
    page.delMuLo = -12.0;
    page.delMuHi = 20.0;
    page.fromK = 3.6;
    page.toK = 4.4;
    page.delKLo = -6.0;
    page.delKHi = 4.0;
    const FitParameterSet set = FitParametersOf(page);
    EXPECT_NEAR(set[FitParam::Sp], 0.32 / std::sqrt(12.0), 1e-12);
    EXPECT_EQ(std::count(set.free.begin(), set.free.end(), true), 0);
    const PageValues back = DefinitionPageValues(set.values);
    const std::vector<std::pair<std::string, double>> expected = {
        {"eFromMu", 9.4},  {"eToMu", 9.9},    {"eFromK", 3.6},     {"eToK", 4.4},
        {"eT2", 1850.0},   {"eTSigma", 80.0}, {"eDelMuLo", -12.0}, {"eDelMuHi", 20.0},
        {"eDelKLo", -6.0}, {"eDelKHi", 4.0}};
    ASSERT_EQ(back.fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(back.fields[i].first, expected[i].first);
        EXPECT_NEAR(ReadLeadingNumber(back.fields[i].second), expected[i].second, 1e-9);
    }
    const FitSettings settings = FitSettingsOf(page);
    EXPECT_EQ(settings.t1, page.t1);
    EXPECT_EQ(settings.z0, page.r84_0);
}

// ---- Bootstrap, progress and Cancel ----

// The simulated data scatter about the forward model's compositions with each sample's covariance.
TEST(ModelFitBootstrap, SimulatedSamplesCarryTheSamplesErrors) {
    std::vector<FitSample> samples = {WithErrors(16.0, 15.3, 36.0, 0.002, 0.9),
                                      WithErrors(16.5, 15.4, std::nullopt, 0.001, -0.5)};
    const FitLikelihood likelihood(FitSettings{}, samples);
    // No spread: every system is the one of the mean parameters.
    const FitValues v{1800.0, 0.0, 9.7, 0.0, 0.1, 0.0, 3.8, 0.0, -0.1, 0.0};
    const PopulationMoments m = MomentsAt(FitSettings{}, v, 1800.0);
    MersenneUniformSource random(4);
    const int n = 20000;
    std::array<Eigen::Vector3d, 2> sum{Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()};
    std::array<Eigen::Matrix3d, 2> sum2{Eigen::Matrix3d::Zero(), Eigen::Matrix3d::Zero()};
    for (int k = 0; k < n; ++k) {
        const std::vector<FitSample> s = SimulateSamples(likelihood, v, random);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(s[0].z);
        EXPECT_FALSE(s[1].z);
        for (std::size_t i = 0; i < 2; ++i) {
            const Eigen::Vector3d x(s[i].x, s[i].y, s[i].z.value_or(m.mean[2]));
            sum[i] += x - m.mean;
            sum2[i] += (x - m.mean) * (x - m.mean).transpose();
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const Eigen::Matrix3d c = likelihood.Covariance(i);
        const int dims = samples[i].z ? 3 : 2;
        for (int a = 0; a < dims; ++a) {
            EXPECT_NEAR(sum[i][a] / n, 0.0, 0.05 * std::sqrt(c(a, a)));
            for (int b = 0; b < dims; ++b) {
                EXPECT_NEAR(sum2[i](a, b) / n, c(a, b), 0.05 * std::sqrt(c(a, a) * c(b, b)));
            }
        }
    }
}

TEST(ModelFitBootstrap, SameSeedSameRefits) {
    FitRequest request;
    request.samples = GridSamples(FitSettings{});
    request.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    request.intervals = false;
    request.bootstrapRefits = 20;
    request.seed = 9;
    const FitResult a = FitModel(request);
    const FitResult b = FitModel(request);
    request.seed = 10;
    const FitResult c = FitModel(request);
    ASSERT_TRUE(a.bootstrap && b.bootstrap && c.bootstrap);
    EXPECT_EQ(a.bootstrap->minus2LogL, b.bootstrap->minus2LogL);
    EXPECT_NE(a.bootstrap->minus2LogL, c.bootstrap->minus2LogL);
    const auto& t2 = a[FitParam::T2].bootstrapInterval;
    ASSERT_TRUE(t2);
    EXPECT_LT(t2->low, t2->high);
    EXPECT_LT(t2->high - t2->low, 1000.0);
    EXPECT_FALSE(a[FitParam::K1].bootstrapInterval);
    EXPECT_GE(a.bootstrap->pValue, 0.0);
    EXPECT_LE(a.bootstrap->pValue, 1.0);
    EXPECT_EQ(Percentile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_EQ(Percentile({4, 1, 3, 2}, 1.0), 4.0);
}

class CancelAfter : public FitProgress {
  public:
    explicit CancelAfter(int reports) : m_left(reports) {}
    void Report(double fraction, std::string_view) override {
        fractions.push_back(fraction);
        --m_left;
    }
    bool Cancelled() const override { return m_left <= 0; }
    std::vector<double> fractions;

  private:
    int m_left;
};

TEST(ModelFitProgress, ReportsRisingProgressAndStopsOnCancel) {
    FitRequest request;
    request.samples = GridSamples(FitSettings{});
    request.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    request.bootstrapRefits = 3;
    CancelAfter never(1 << 30);
    FitModel(request, &never);
    ASSERT_GT(never.fractions.size(), 5u);
    EXPECT_TRUE(std::is_sorted(never.fractions.begin(), never.fractions.end()));
    EXPECT_EQ(never.fractions.back(), 1.0);
    for (int reports : {1, 3, 8}) {
        CancelAfter cancel(reports);
        EXPECT_THROW(FitModel(request, &cancel), FitCancelled) << reports;
        EXPECT_EQ(static_cast<int>(cancel.fractions.size()), reports);
    }
}

}  // namespace
}  // namespace vandrel
