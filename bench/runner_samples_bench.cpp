// SPDX-License-Identifier: GPL-3.0-or-later
// The runner with a store of 100,000 samples: loaded and saved again (--samples, --save-samples),
// and with the samples' report, against reading the store's bytes. The whole process is measured
// with /usr/bin/time around the built vandrel-run; these are its in-process parts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "headless_runner.h"
#include "samples/sample_store.h"
#include "support/many_sample_rows.h"
#include "support/temp_folder.h"

namespace {

// The rows of sample_store_bench: every field filled but a quarter of the 208Pb/204Pb ratios.
const std::filesystem::path& Store() {
    static const vandrel::test::TempFolder folder;
    static const std::filesystem::path path = [] {
        const auto rows = vandrel::bench::ManySampleRows(
            100000, [](vandrel::SampleRecord& r, std::size_t i, double f) {
                r.U238Pb204 = 9.5 + f;
                r.Th232U238 = 3.6 + 0.9 * f;
                r.Pb206Pb204 = 18.1717 + f / 7.0;
                r.Pb207Pb204 = 15.5215 + f / 11.0;
                if (i % 4) {
                    r.Pb208Pb204 = 37.4615 + f / 13.0;
                }
                r.Pb207Pb206 = *r.Pb207Pb204 / *r.Pb206Pb204;
                r.Pb208Pb206 = 2.06 + f / 17.0;
            });
        const auto file = folder / "S.XML";
        vandrel::SaveSampleStore(file, rows);
        return file;
    }();
    return path;
}

void Run(std::vector<std::string> args) {
    args.insert(args.begin(), "vandrel-run");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out;
    vandrel::RunHeadless(static_cast<int>(argv.size()), argv.data(), out);
    benchmark::DoNotOptimize(out.str().size());
}

void BM_RunnerLoadSave100k(benchmark::State& state) {
    const std::string out = (Store().parent_path() / "OUT.XML").string();
    for (auto _ : state) {
        Run({"--samples", Store().string(), "--save-samples", out});
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Store()));
}
BENCHMARK(BM_RunnerLoadSave100k)->Unit(benchmark::kMillisecond);

// With the report: every sample's model age and the isochrons, written to a file.
void BM_RunnerSampleReport100k(benchmark::State& state) {
    const std::string json = (Store().parent_path() / "run.json").string();
    for (auto _ : state) {
        Run({"--samples", Store().string(), "--seed", "1", "--json", json});
    }
}
BENCHMARK(BM_RunnerSampleReport100k)->Unit(benchmark::kMillisecond);

// The floor: the store's bytes read into memory.
void BM_ReadStoreFile100k(benchmark::State& state) {
    for (auto _ : state) {
        const std::string bytes = vandrel::ReadFileBytes(Store());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadStoreFile100k)->Unit(benchmark::kMillisecond);

}  // namespace
