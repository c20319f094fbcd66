// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a sample store of 100,000 rows: the close of the main window and the
// start of the program wait for these.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "samples/sample_store.h"
#include "support/many_sample_rows.h"
#include "support/temp_folder.h"

namespace {

// Every field filled but a quarter of the 208Pb/204Pb ratios; values with the full 17 digits,
// as ratios measured and then divided are.
std::vector<vandrel::SampleRecord> ManyRows(std::size_t count) {
    return vandrel::bench::ManySampleRows(count,
                                          [](vandrel::SampleRecord& r, std::size_t i, double f) {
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

// The other floor: every ratio of the rows to its shortest exact text and back, which a save and
// a load must do however the rest of the document is written and read.
void BM_StoreNumbersText100k(benchmark::State& state) {
    std::vector<double> values;
    for (const vandrel::SampleRecord& row : ManyRows(100000)) {
        for (const vandrel::SampleFieldDefinition& d : vandrel::SampleFields()) {
            if (const auto& value = d.isText ? std::nullopt : vandrel::RatioOf(row, d.field)) {
                values.push_back(*value);
            }
        }
    }
    std::string text;
    text.reserve(values.size() * 24);
    for (auto _ : state) {
        text.clear();
        char buffer[32];
        for (const double value : values) {
            text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
            text += ' ';
        }
        double sum = 0.0;
        for (const char *p = text.data(), *end = p + text.size(); p < end;) {
            double value = 0.0;
            p = std::from_chars(p, end, value).ptr + 1;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["values"] = static_cast<double>(values.size());
}
BENCHMARK(BM_StoreNumbersText100k)->Unit(benchmark::kMillisecond);

}  // namespace
