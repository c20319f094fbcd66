// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a session of 10,000 and of 100,000 samples: both should take time in
// proportion to the samples, so the second costs about ten times the first.
#include <benchmark/benchmark.h>

#include <string>

#include "session/session_file.h"
#include "support/many_sample_rows.h"

namespace {

// Every ratio filled with 17 significant digits, as measured and divided ratios are.
vandrel::SessionState ManySamples(std::size_t count) {
    vandrel::SessionState state;
    state.fields.emplace("eT2", "2100");
    state.samples =
        vandrel::bench::ManySampleRows(count, [](vandrel::SampleRecord& r, std::size_t, double f) {
            r.U238Pb204 = 9.5 + f;
            r.Th232U238 = 3.6 + 0.9 * f;
            r.Pb206Pb204 = 18.1717 + f / 7.0;
            r.Pb207Pb204 = 15.5215 + f / 11.0;
            r.Pb208Pb204 = 37.4615 + f / 13.0;
            r.Pb207Pb206 = *r.Pb207Pb204 / *r.Pb206Pb204;
            r.Pb208Pb206 = 2.06 + f / 17.0;
        });
    return state;
}

void OpenSession(benchmark::State& state) {
    const std::string text = vandrel::SessionJson(ManySamples(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::ParseSession(text, "bench.vandrel"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(OpenSession)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void SaveSession(benchmark::State& state) {
    const vandrel::SessionState session = ManySamples(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::SessionJson(session));
    }
}
BENCHMARK(SaveSession)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
