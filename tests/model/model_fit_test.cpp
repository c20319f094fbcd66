// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/model_fit.h"
#include "model/user_error.h"
#include "model_fit_fixture.h"
#include "run_fixture.h"

namespace vandrel {
namespace {

using ::testing::Contains;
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

// ---- The checks ----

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
    EXPECT_THAT(r.warnings, IsEmpty());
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

}  // namespace
}  // namespace vandrel
