// SPDX-License-Identifier: GPL-3.0-or-later
// The model columns of a table of 100,000 samples: the Samples grid recomputes them whenever a
// row or the reference model changes, so they must come well within a tenth of a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/reference_model.h"
#include "samples/sample_model.h"
#include "support/many_sample_rows.h"

namespace {

// Pb from old and unradiogenic to young and radiogenic, some of it in the model's "future",
// with a few rows lacking a ratio.
std::vector<vandrel::SampleRecord> ManySamples(std::size_t count) {
    return vandrel::bench::ManySampleRows(
        count, [](vandrel::SampleRecord& r, std::size_t i, double f) {
            r.Pb206Pb204 = 12.0 + 10.0 * f;
            r.Pb207Pb204 = 13.5 + 2.5 * f + 0.05 * static_cast<double>(i % 7);
            if (i % 10) {
                r.Pb208Pb204 = 32.0 + 8.0 * f;
            }
        });
}

void BM_ModelColumns100k(benchmark::State& state) {
    const auto rows = ManySamples(100000);
    const auto model = vandrel::ReferenceModelFor(vandrel::ReferenceModelChoice::StaceyKramers);
    for (auto _ : state) {
        auto values = vandrel::ComputeModelValues(rows, model);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_ModelColumns100k)->Unit(benchmark::kMillisecond);

void BM_SampleIsochrons100k(benchmark::State& state) {
    const auto rows = ManySamples(100000);
    for (auto _ : state) {
        auto isochrons = vandrel::FitSampleIsochrons(rows, vandrel::RatioErrors{});
        benchmark::DoNotOptimize(&isochrons);
    }
}
BENCHMARK(BM_SampleIsochrons100k)->Unit(benchmark::kMillisecond);

}  // namespace
