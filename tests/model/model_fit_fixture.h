// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/model_fit_likelihood.h"
#include "model/model_fit_types.h"
#include "model/random_source.h"
#include "run_fixture.h"

// Samples for the fit's tests and benchmarks: a 10 x 10 grid of mu and change, and present-day
// compositions of a run of the program's own forward model, with errors and, on request, noise at
// those errors.
namespace vandrel::testing_support::fit {

// A sample with relative 1 sigma errors and one correlation for every pair.
inline FitSample WithErrors(double x, double y, std::optional<double> z, double relative,
                            double correlation) {
    FitSample s;
    s.x = x;
    s.y = y;
    s.z = z;
    s.sx = relative * x;
    s.sy = relative * y;
    s.sz = z ? relative * *z : 0.0;
    s.rxy = s.rxz = s.ryz = correlation;
    return s;
}

// The 10 x 10 grid: mu1 = 9.6 + 0.03 (i + 0.5), p = -0.3 + 0.06 (j + 0.5), T2 1800, no
// noise, 206-207 only, errors 0.05 % with correlation 0.9.
inline std::vector<FitSample> GridSamples(const FitSettings& settings) {
    const StageFactors f = StageFactorsAt(settings, 1800.0);
    std::vector<FitSample> samples;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const double mu1 = 9.6 + 0.03 * (i + 0.5);
            const double mu2 = mu1 * (1.0 - 0.3 + 0.06 * (j + 0.5));
            samples.push_back(WithErrors(settings.x0 + mu1 * f.a8 + mu2 * f.b8,
                                         settings.y0 + mu1 * f.a5 + mu2 * f.b5, std::nullopt,
                                         0.0005, 0.9));
        }
    }
    return samples;
}

// Today's compositions of a Calculate of the Definition page with these field texts (the uniform
// start at Stacey-Kramers 3700 Ma), random or stepwise mu and change.
inline std::vector<FitSample> ForwardRunSamples(
    std::initializer_list<std::pair<const char*, std::string>> fields, bool stepped, bool with208,
    double relative, double correlation, std::uint64_t seed = 7) {
    ModelSession s(std::make_unique<MersenneUniformSource>(seed));
    if (stepped) {
        s.Click("rbSteppedMu");
        s.Click("rbSteppedChange");
    }
    for (const auto& [field, text] : fields) {
        s.page.SetText(field, text);
    }
    s.Run();
    std::vector<FitSample> samples;
    for (const ModelPoint& p : s.model.run.points) {
        samples.push_back(WithErrors(p.r64Now, p.r74Now,
                                     with208 ? std::optional<double>(p.r84Now) : std::nullopt,
                                     relative, correlation));
    }
    return samples;
}

// Gaussian noise at each sample's own covariance.
inline void AddNoise(std::vector<FitSample>& samples, std::uint64_t seed) {
    MersenneUniformSource random(seed);
    auto normal = [&] {
        const double u1 = 1.0 - random.Next();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * random.Next());
    };
    for (FitSample& s : samples) {
        const Eigen::Matrix3d l = SampleCovariance(s).llt().matrixL();
        const Eigen::Vector3d e = l * Eigen::Vector3d(normal(), normal(), normal());
        s.x += e[0];
        s.y += e[1];
        if (s.z) {
            *s.z += e[2];
        }
    }
}

inline FitParameterSet FreeParameters(std::initializer_list<FitParam> free) {
    FitParameterSet set;
    set[FitParam::Tau] = 0.0;
    for (FitParam p : free) {
        set.SetFree(p, true);
    }
    return set;
}

inline FitParameterSet AllFree() {
    FitParameterSet set;
    set.free.fill(true);
    return set;
}

}  // namespace vandrel::testing_support::fit
