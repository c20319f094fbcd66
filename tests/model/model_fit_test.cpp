// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "model/model_fit_optimiser.h"
#include "run_fixture.h"

namespace vandrel {
namespace {

using testing_support::DeterministicSession;

FitSample WithErrors(double x, double y, std::optional<double> z, double relative, double r) {
    FitSample s;
    s.x = x;
    s.y = y;
    s.z = z;
    s.sx = relative * x;
    s.sy = relative * y;
    s.sz = z ? relative * *z : 0.0;
    s.rxy = s.rxz = s.ryz = r;
    return s;
}

TEST(ModelFitExperiment, Check2) {
    FitSettings settings;
    std::vector<FitSample> samples;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const double mu1 = 9.6 + 0.03 * (i + 0.5);
            const double w = 1.0 + (-0.3 + 0.06 * (j + 0.5));
            const StageFactors f = StageFactorsAt(settings, 1800);
            const double x = settings.x0 + mu1 * f.a8 + mu1 * w * f.b8;
            const double y = settings.y0 + mu1 * f.a5 + mu1 * w * f.b5;
            const double z = settings.z0 + 3.782 * mu1 * f.a2 + 3.782 * mu1 * w * f.b2;
            samples.push_back(WithErrors(x, y, std::getenv("WITHZ") ? std::optional<double>(z) : std::nullopt, 0.0005, 0.9));
        }
    }
    FitLikelihood lik(settings, samples);
    FitParameterSet set;
    set[FitParam::K1] = 3.782;
    set[FitParam::SK1] = 0;
    set[FitParam::Sq] = 0;
    set[FitParam::Tau] = 0;
    for (FitParam p : {FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp}) set.SetFree(p, true);
    if (std::getenv("TAU")) set.SetFree(FitParam::Tau, true);
    BestFit b = FitBest(lik, set, FitControl());
    for (std::size_t k = 0; k < kFitParamCount; ++k) std::printf("%s=%.6f ", std::string(kFitParamNames[k]).c_str(), b.values[k]);
    std::printf("\n-2logL=%.6f evals=%d\n", b.minus2LogL, b.evaluations);
}

}  // namespace
}  // namespace vandrel
