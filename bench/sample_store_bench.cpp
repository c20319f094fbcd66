// Saving and loading a sample store of 100,000 rows: the close of the main window and the
// start of the program wait for these.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "files/read_file.h"
#include "samples/sample_store.h"
#include "support/temp_folder.h"

namespace {

std::vector<vandrel::SampleRecord> ManyRows(std::size_t count) {
    std::vector<vandrel::SampleRecord> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        vandrel::SampleRecord& r = rows[i];
        r.Sample_No = "ZQ-" + std::to_string(i);
        r.Show = i % 3 ? "Y" : "N";
        const double f = static_cast<double>(i) / static_cast<double>(count);
        r.U238Pb204 = 9.5 + f;
        r.Th232U238 = 3.6 + 0.9 * f;
        r.Pb206Pb204 = 18.1717 + f / 7.0;
        r.Pb207Pb204 = 15.5215 + f / 11.0;
        if (i % 4) {
            r.Pb208Pb204 = 37.4615 + f / 13.0;
        }
        r.Pb207Pb206 = *r.Pb207Pb204 / *r.Pb206Pb204;
        r.Pb208Pb206 = 2.06 + f / 17.0;
    }
    return rows;
}

std::filesystem::path StorePath() {
    static const vandrel::test::TempFolder folder;
    return folder / "QUORVEL.XML";
}

void BM_SaveStore100k(benchmark::State& state) {
    const auto rows = ManyRows(100000);
    const auto path = StorePath();
    for (auto _ : state) {
        vandrel::SaveSampleStore(path, rows);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveStore100k)->Unit(benchmark::kMillisecond);

void BM_LoadStore100k(benchmark::State& state) {
    const auto path = StorePath();
    vandrel::SaveSampleStore(path, ManyRows(100000));
    for (auto _ : state) {
        auto rows = vandrel::LoadSampleStore(path);
        benchmark::DoNotOptimize(rows.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadStore100k)->Unit(benchmark::kMillisecond);

// The floor: the store's bytes read into memory, which every load does before it parses.
void BM_ReadStoreFile100k(benchmark::State& state) {
    const auto path = StorePath();
    vandrel::SaveSampleStore(path, ManyRows(100000));
    for (auto _ : state) {
        const std::string bytes = vandrel::ReadFileBytes(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadStoreFile100k)->Unit(benchmark::kMillisecond);

}  // namespace
