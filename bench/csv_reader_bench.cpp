// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "sheets/csv_reader.h"

// Reading delimited text as the import does: 100,000 samples of nine columns as a European
// spreadsheet program writes them (semicolons, decimal commas), and a text at the size limit's
// scale made of long quoted fields, the slowest path through the reader.
namespace {

std::string SemicolonSamples(int rows) {
    std::string text =
        "Sample;Show;238U/204Pb;232Th/238U;206Pb/204Pb;207Pb/204Pb;208Pb/204Pb;"
        "207Pb/206Pb;208Pb/206Pb\r\n";
    for (int i = 0; i < rows; ++i) {
        text += "QV-" + std::to_string(100000 + i) + ";Y";
        for (int column = 0; column < 7; ++column) {
            text += ';' + std::to_string(10 + column) + ',' + std::to_string(i % 997);
        }
        text += "\r\n";
    }
    return text;
}

std::string QuotedLines(int rows) {
    const std::string field = "\"" + std::string(1000, 'x') + "\"\"y\"";
    std::string text;
    for (int i = 0; i < rows; ++i) {
        text += field + ',' + field + '\n';
    }
    return text;
}

void ReadText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::ReadDelimitedText(text, "bench", "bench.csv"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadSemicolonSamples(benchmark::State& state) {
    ReadText(state, SemicolonSamples(100000));
}
BENCHMARK(BM_ReadSemicolonSamples)->Unit(benchmark::kMillisecond);

void BM_ReadLongQuotedFields(benchmark::State& state) {
    ReadText(state, QuotedLines(20000));
}
BENCHMARK(BM_ReadLongQuotedFields)->Unit(benchmark::kMillisecond);

}  // namespace
