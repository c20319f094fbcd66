// SPDX-License-Identifier: GPL-3.0-or-later
// A whole Calculate command into a recording chart back end: every series of every chart filled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/constants.h"
#include "model/reference_model.h"
#include "model/wired_page.h"
#include "plots/discarding_sink.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"

namespace {

void FullRun(benchmark::State& state) {
    vandrel::WiredPage session(std::make_unique<vandrel::MersenneUniformSource>(1));
    session.Type("eNPoints", std::to_string(state.range(0)));
    session.Type("eTSigma", "100");
    vandrel::RecordingSink sink;
    vandrel::PlotFiller filler(sink, nullptr, [] { return false; });
    for (auto _ : state) {
        session.Calculate(filler);
        // The recorded status texts would otherwise pile up over the iterations.
        session.feedback.status.clear();
        benchmark::DoNotOptimize(sink.Points(2, 7).data());
    }
}

// The runner without a report: the same run, its chart points dropped as they come.
void RunWithoutCharts(benchmark::State& state) {
    vandrel::WiredPage session(std::make_unique<vandrel::MersenneUniformSource>(1));
    session.Type("eNPoints", std::to_string(state.range(0)));
    session.Type("eTSigma", "100");
    vandrel::DiscardingSink sink;
    vandrel::PlotFiller filler(sink, nullptr, [] { return false; });
    for (auto _ : state) {
        session.Calculate(filler);
        session.feedback.status.clear();
        benchmark::DoNotOptimize(session.model.run.points.data());
    }
}

// The floor the run is measured against: the same exp() calls, draws and curves as a run with
// the default parameters (uniform start, random mu and change, T1 3700, T2 2000, sigma 100,
// Stacey-Kramers), written as one plain loop without checks, names, charts or progress.
double E(double lambda, double tMa) {
    return std::exp(lambda * tMa * vandrel::yearsPerMa);
}

struct TightPoint {
    double mu1, kappa1, t2, r64T2, r74T2, r84T2, mu2, kappa2, pctMu, muPlot, r64, r74, r84,
        muSource;
};

// One step of a two-stage average curve: the three ratios at t and the plotting value.
void CurveStep(std::vector<std::pair<double, double>>& curve, double t1, double t2, double mu1,
               double mu2, double kappa1, double kappa2, double t) {
    using namespace vandrel;
    const double x = mu2 - (E(lambda238, t2) - E(lambda238, t));
    const double r64 = 11.152 + mu1 * (E(lambda238, t1) - E(lambda238, t2)) +
                       mu2 * (E(lambda238, t2) - E(lambda238, t));
    const double r74 = 12.998 + mu1 / u238U235 * (E(lambda235, t1) - E(lambda235, t2)) +
                       mu2 / u238U235 * (E(lambda235, t2) - E(lambda235, t));
    const double r84 = 31.23 + kappa1 * mu1 * (E(lambda232, t1) - E(lambda232, t2)) +
                       kappa2 * mu2 * (E(lambda232, t2) - E(lambda232, t));
    curve.emplace_back(x, r64);
    curve.emplace_back(r64, r74);
    curve.emplace_back(r64, r84);
}

// One step of a one-stage curve (first stage, reference model) from (r64, r74, r84) at tFrom.
void CurveStep1(std::vector<std::pair<double, double>>& curve, double tFrom, double r64From,
                double r74From, double r84From, double mu, double kappa, double t) {
    using namespace vandrel;
    const double x = mu - (E(lambda238, tFrom) - E(lambda238, t));
    const double r64 = r64From + mu * (E(lambda238, tFrom) - E(lambda238, t));
    const double r74 = r74From + mu / u238U235 * (E(lambda235, tFrom) - E(lambda235, t));
    const double r84 = r84From + kappa * mu * (E(lambda232, tFrom) - E(lambda232, t));
    curve.emplace_back(x, r64);
    curve.emplace_back(r64, r74);
    curve.emplace_back(r64, r84);
}

void TightLoop(benchmark::State& state) {
    using namespace vandrel;
    const int n = static_cast<int>(state.range(0));
    const double t1 = 3700, t2 = 2000, sigma = 100;
    const ReferenceModel ref = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    const double step = ref.refAge / 200.0;
    MersenneUniformSource random(1);
    std::vector<TightPoint> points(static_cast<std::size_t>(n));
    std::vector<std::pair<double, double>> curve;
    for (auto _ : state) {
        curve.clear();
        for (TightPoint& p : points) {
            p.mu1 = 9.5 + random.Next() * 0.3;
            p.kappa1 = 3.6 + random.Next() * 0.9;
        }
        const double mu1 = 9.65, kappa1 = 4.05, mu2 = mu1, kappa2 = kappa1;
        for (int pass = 0; pass < 2; ++pass) {
            for (double t = 0; t < t2; t += step) {
                CurveStep(curve, t1, t2, mu1, mu2, kappa1, kappa2, t);
            }
        }
        for (double t = t2; t < t1; t += step) {
            CurveStep1(curve, t1, 11.152, 12.998, 31.23, mu1, kappa1, t);
        }
        for (TightPoint& p : points) {
            p.t2 = t2 - 0.5 * sigma + random.Next() * sigma;
            p.r64T2 = 11.152 + p.mu1 * (E(lambda238, t1) - E(lambda238, p.t2));
            p.r74T2 = 12.998 + p.mu1 / u238U235 * (E(lambda235, t1) - E(lambda235, p.t2));
            p.r84T2 = 31.23 + p.kappa1 * p.mu1 * (E(lambda232, t1) - E(lambda232, p.t2));
            p.mu2 = p.mu1 * (-10 + random.Next() * 20 + 100.0) / 100.0;
            p.kappa2 = p.kappa1 * (-10 + random.Next() * 20 + 100.0) / 100.0;
            p.pctMu = (p.mu2 / p.mu1 - 1.0) * 100.0;
            p.muPlot = p.mu2 - (E(lambda238, p.t2) - 1.0);
            p.r64 = 11.152 + p.mu1 * (E(lambda238, t1) - E(lambda238, p.t2)) +
                    p.mu2 * (E(lambda238, p.t2) - 1.0);
            p.r74 = 12.998 + p.mu1 / u238U235 * (E(lambda235, t1) - E(lambda235, p.t2)) +
                    p.mu2 / u238U235 * (E(lambda235, p.t2) - 1.0);
            p.r84 = 31.23 + p.kappa1 * p.mu1 * (E(lambda232, t1) - E(lambda232, p.t2)) +
                    p.kappa2 * p.mu2 * (E(lambda232, p.t2) - 1.0);
            // The apparent source mu: the same six exponentials as the run's.
            const double ts = t2 * yearsPerMa, t0 = ref.refAge * yearsPerMa;
            const double a = std::exp(lambda235 * ts) - 1.0, b = std::exp(lambda238 * ts) - 1.0;
            const double c = std::exp(lambda235 * t0) - std::exp(lambda235 * ts);
            const double d = std::exp(lambda238 * t0) - std::exp(lambda238 * ts);
            p.muSource = (a / b * (ref.refR64 - p.r64) / u238U235 + p.r74 - ref.refR74) /
                         (c / u238U235 - a / b * d / u238U235);
            curve.emplace_back(p.r64, p.r74);
        }
        for (double t = 0; t < t1; t += step) {
            CurveStep1(curve, ref.refAge, ref.refR64, ref.refR74, ref.refR84, ref.refMu,
                       ref.refKappa, t);
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(curve.data());
    }
}

}  // namespace

BENCHMARK(FullRun)->Arg(20)->Arg(250)->Arg(4999)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunWithoutCharts)->Arg(4999)->Unit(benchmark::kMicrosecond);
BENCHMARK(TightLoop)->Arg(4999)->Unit(benchmark::kMicrosecond);
