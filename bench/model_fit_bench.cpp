// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of the model to samples: one likelihood evaluation, a whole fit, the profile intervals
// of every free parameter and a bootstrap, on 100 samples of a forward run with noise.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/model_fit.h"
#include "model_fit_fixture.h"

namespace {

using namespace vandrel;
using namespace vandrel::testing_support::fit;

// 100 systems with random mu and change of mu and kappa, T2 1800 Ma, errors 0.05 % correlated
// 0.9, noise at those errors; with or without 208Pb/204Pb.
std::vector<FitSample> Samples(bool with208, double tau) {
    std::vector<FitSample> s = ForwardRunSamples({{"eFromMu", "9.5"},
                                                  {"eToMu", "9.9"},
                                                  {"eFromK", "3.6"},
                                                  {"eToK", "4.0"},
                                                  {"eT2", "1800"},
                                                  {"eTSigma", std::to_string(tau)},
                                                  {"eDelMuLo", "-25"},
                                                  {"eDelMuHi", "25"},
                                                  {"eDelKLo", "-15"},
                                                  {"eDelKHi", "15"},
                                                  {"eNPoints", "100"}},
                                                 false, with208, 0.0005, 0.9);
    AddNoise(s, 5);
    return s;
}

// Scenarios: 0 the grid's free set (T2, m1, s1, p, sp) on 206-207 data; 1 all ten parameters
// free on data with 208.
FitRequest Request(int scenario) {
    FitRequest r;
    if (scenario == 0) {
        r.samples = Samples(false, 0.0);
        r.parameters =
            FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    } else {
        r.samples = Samples(true, 100.0);
        r.parameters = AllFree();
    }
    return r;
}

// range(0): 1 with 208Pb/204Pb; range(1): tau in Ma (0: one time of change, else 16 nodes).
void Likelihood100(benchmark::State& state) {
    const bool with208 = state.range(0) != 0;
    const FitLikelihood likelihood(FitSettings{}, Samples(with208, 0.0));
    FitValues v{1800.0, static_cast<double>(state.range(1)), 9.7, 0.1, 0.0, 0.14, 3.8, 0.1, 0.0,
                0.08};
    for (auto _ : state) {
        benchmark::DoNotOptimize(likelihood.Minus2LogL(v));
    }
}
BENCHMARK(Likelihood100)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Unit(benchmark::kMicrosecond);

void Fit100(benchmark::State& state) {
    FitRequest request = Request(static_cast<int>(state.range(0)));
    request.intervals = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitModel(request).minus2LogL);
    }
}
BENCHMARK(Fit100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The profile intervals (with the Hessian that starts them) after the fit.
void ProfileIntervals100(benchmark::State& state) {
    const FitRequest request = Request(static_cast<int>(state.range(0)));
    const FitLikelihood likelihood(request.settings, request.samples);
    const BestFit best = FitBest(likelihood, request.parameters, FitControl());
    const FitSpace space(request.parameters, request.settings.t1);
    for (auto _ : state) {
        const ApproximateCovariance a = HessianCovariance(likelihood, space, best, FitControl());
        benchmark::DoNotOptimize(ProfileIntervals(likelihood, space, best, a, FitControl()));
    }
}
BENCHMARK(ProfileIntervals100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void Bootstrap200(benchmark::State& state) {
    const FitRequest request = Request(static_cast<int>(state.range(0)));
    const FitLikelihood likelihood(request.settings, request.samples);
    const BestFit best = FitBest(likelihood, request.parameters, FitControl());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Bootstrap(likelihood, request.parameters, best, 200, 1, FitControl()).pValue);
    }
}
BENCHMARK(Bootstrap200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
