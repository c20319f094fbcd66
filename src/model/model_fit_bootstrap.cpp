// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_bootstrap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model_parameters.h"
#include "run_equations.h"

namespace vandrel {
namespace {

// The refits start at the fit they test.
constexpr SearchEffort kRefitEffort{3000, 1e-9, true};

// A standard normal draw from two uniforms (Box-Muller), so that a seed gives the same numbers on
// every platform.
double Normal(RandomSource& random) {
    // The flip turns a draw of 0 into 1. Without it the logarithm below could be taken of 0 and
    // the result would be infinite.
    const double u1 = 1.0 - random.Next();  // in (0, 1]
    const double u2 = random.Next();
    // The sine partner of the pair is not kept, so each normal value uses up exactly two uniforms.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

// The Definition page the fitted population stands for, with random mu and change.
ModelParameters ForwardParameters(const FitSettings& s, const FitValues& v) {
    // A uniform range of mean +- sqrt(3) s has the width 2 sqrt(3) s, and its variance, width
    // squared over 12, is s squared. A mean of 10 with a spread of 1 gives about 8.27 to 11.73.
    const double root3 = std::sqrt(3.0);
    auto at = [&](FitParam p) { return v[Index(p)]; };
    ModelParameters m;
    m.t1 = s.t1;
    m.r64_0 = s.x0;
    m.r74_0 = s.y0;
    m.r84_0 = s.z0;
    m.fromMu = at(FitParam::M1) - root3 * at(FitParam::S1);
    m.toMu = at(FitParam::M1) + root3 * at(FitParam::S1);
    m.fromK = at(FitParam::K1) - root3 * at(FitParam::SK1);
    m.toK = at(FitParam::K1) + root3 * at(FitParam::SK1);
    m.t2 = at(FitParam::T2);
    m.tSigma = at(FitParam::Tau);
    // The change fields hold 100 times the fitted p and q. With p = 0.1 and a spread of 0.02 the
    // range is about 6.5 to 13.5.
    m.delMuLo = 100.0 * (at(FitParam::P) - root3 * at(FitParam::Sp));
    m.delMuHi = 100.0 * (at(FitParam::P) + root3 * at(FitParam::Sp));
    m.delKLo = 100.0 * (at(FitParam::Q) - root3 * at(FitParam::Sq));
    m.delKHi = 100.0 * (at(FitParam::Q) + root3 * at(FitParam::Sq));
    m.muMode = MuMode::Random;
    m.changeMode = ChangeMode::Random;
    return m;
}

}  // namespace

std::vector<FitSample> SimulateSamples(const FitLikelihood& likelihood, const FitValues& fitted,
                                       RandomSource& random) {
    // The population is the same for the whole data set; only the draws differ between samples.
    const ModelParameters m = ForwardParameters(likelihood.Settings(), fitted);
    std::vector<FitSample> out;
    for (std::size_t i = 0; i < likelihood.Samples().size(); ++i) {
        // The draws of the forward model's phases: first stage, time of change, change.
        ModelPoint p;
        p.r64Start = m.r64_0;
        p.r74Start = m.r74_0;
        p.r84Start = m.r84_0;
        // The range can reach below 0 when sqrt(3) times the spread exceeds the mean, so negative
        // draws are set to 0.
        p.mu1 = std::max(m.fromMu + random.Next() * (m.toMu - m.fromMu), 0.0);
        p.kappa1 = std::max(m.fromK + random.Next() * (m.toK - m.fromK), 0.0);
        // tSigma is a full width: 3700 with a width of 200 gives times from 3600 to 3800.
        p.t2Point = m.t2 - 0.5 * m.tSigma + random.Next() * m.tSigma;
        GrowFirstStage(p, m.t1);
        // Drawn in separate statements because C++ leaves the evaluation order of function
        // arguments open, which could swap the two draws.
        const double u1 = random.Next();
        const double u2 = random.Next();
        ApplyChange(p, m, static_cast<int>(i) + 1, u1, u2);
        GrowSecondStage(p, m.t1);

        // The copy keeps the sample's own errors; only its measured ratios are replaced below.
        FitSample s = likelihood.Samples()[i];
        // With covariance = L L^T, L times independent unit normals has exactly that covariance,
        // correlations included. This needs a positive definite matrix.
        const Eigen::Matrix3d l = likelihood.Covariance(i).llt().matrixL();
        const Eigen::Vector3d noise =
            l * Eigen::Vector3d(Normal(random), Normal(random), Normal(random));
        s.x = p.r64Now + noise[0];
        s.y = p.r74Now + noise[1];
        // The third normal is drawn even for a sample without this ratio, so its absence does not
        // shift the random sequence of later samples.
        if (s.z) {
            s.z = p.r84Now + noise[2];
        }
        out.push_back(s);
    }
    return out;
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // For the values 1, 2, 3, 4 and q = 0.975 the position is 2.925, which gives 3 + 0.925 * 1 =
    // 3.925.
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At q = 1 there is no next value, so the index stays on the last one.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double f = position - static_cast<double>(below);
    return values[below] + f * (values[above] - values[below]);
}

// One generator runs through all refits, so each data set depends on the draws made before it.
// Changing the number or order of draws changes every later refit for the same seed.
BootstrapResult Bootstrap(const FitLikelihood& likelihood, const FitParameterSet& set,
                          const BestFit& best, int n, std::uint64_t seed,
                          const FitControl& control) {
    BootstrapResult result;
    MersenneUniformSource random(seed);
    const FitSpace space(set, likelihood.Settings().t1);
    for (int k = 0; k < n; ++k) {
        control.Report(static_cast<double>(k) / n, "Bootstrap");
        const std::vector<FitSample> simulated = SimulateSamples(likelihood, best.values, random);
        // Each simulated set needs its own likelihood; the settings and the search space stay
        // those of the original fit.
        const FitLikelihood refitLikelihood(likelihood.Settings(), simulated);
        const BestFit refit = Minimise(refitLikelihood, space, best.values, kRefitEffort, control);
        result.estimates.push_back(refit.values);
        result.minus2LogL.push_back(refit.minus2LogL);
    }
    result.refits = n;
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        // Fixed parameters keep an empty interval, as there is no scatter to report.
        if (!set.free[i] || n == 0) {
            continue;
        }
        std::vector<double> values;
        for (const FitValues& e : result.estimates) {
            values.push_back(e[i]);
        }
        result.intervals[i] = ProfileInterval{Percentile(values, 0.025), Percentile(values, 0.975)};
    }
    // If 30 of 200 refits reach at least the fit's own value, the p-value is 0.15. With n = 0 the
    // division is skipped and it stays 0.
    const auto worse = std::count_if(result.minus2LogL.begin(), result.minus2LogL.end(),
                                     [&](double v) { return v >= best.minus2LogL; });
    result.pValue = n > 0 ? static_cast<double>(worse) / n : 0.0;
    control.Report(1.0, "Bootstrap");
    return result;
}

}  // namespace vandrel
