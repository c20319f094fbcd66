// A whole Calculate command into a recording chart back end: every series of every chart filled.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace

BENCHMARK(FullRun)->Arg(20)->Arg(250)->Arg(4999)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunWithoutCharts)->Arg(4999)->Unit(benchmark::kMicrosecond);
