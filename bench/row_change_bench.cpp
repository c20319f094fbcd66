// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo history costs the Samples page per act on a table of 100,000 rows: each act is
// followed by comparing the rows with those the last step left, and an undo or redo exchanges
// the step's rows in place.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "samples/row_change.h"
#include "support/many_sample_rows.h"

namespace {

std::vector<vandrel::SampleRecord> ManyRows(std::size_t count) {
    return vandrel::bench::ManySampleRows(count,
                                          [](vandrel::SampleRecord& r, std::size_t, double f) {
                                              r.U238Pb204 = 9.5 + f;
                                              r.Pb206Pb204 = 18.1717 + f / 7.0;
                                              r.Pb207Pb204 = 15.5215 + f / 11.0;
                                              r.Pb208Pb204 = 37.4615 + f / 13.0;
                                          });
}

// A cell edit in the middle of the table: the comparison that finds it, the step it makes and
// the rows the history keeps brought up to date.
void BM_FollowACellEdit100k(benchmark::State& state) {
    std::vector<vandrel::SampleRecord> known = ManyRows(100000);
    std::vector<vandrel::SampleRecord> table = known;
    double value = 1.0;
    for (auto _ : state) {
        table[50000].Th232U238 = value;
        value += 1.0;
        std::optional<vandrel::RowChange> change = vandrel::DiffRows(known, table);
        vandrel::ExchangeRows(known, change->at, change->removed.size(),
                              std::move(change->inserted));
        benchmark::DoNotOptimize(change);
    }
}
BENCHMARK(BM_FollowACellEdit100k)->Unit(benchmark::kMillisecond);

// An act that changed nothing (moving between rows): the comparison alone.
void BM_FollowNoChange100k(benchmark::State& state) {
    const std::vector<vandrel::SampleRecord> known = ManyRows(100000);
    const std::vector<vandrel::SampleRecord> table = known;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::DiffRows(known, table));
    }
}
BENCHMARK(BM_FollowNoChange100k)->Unit(benchmark::kMillisecond);

// Undo and redo of a deleted row near the top: the rows below move by one.
void BM_UndoRedoARowDelete100k(benchmark::State& state) {
    std::vector<vandrel::SampleRecord> table = ManyRows(100000);
    std::vector<vandrel::SampleRecord> kept = {table[10]};
    vandrel::ExchangeRows(table, 10, 1, {});
    for (auto _ : state) {
        kept = vandrel::ExchangeRows(table, 10, 0, std::move(kept));
        kept = vandrel::ExchangeRows(table, 10, 1, std::move(kept));
    }
}
BENCHMARK(BM_UndoRedoARowDelete100k)->Unit(benchmark::kMillisecond);

}  // namespace
