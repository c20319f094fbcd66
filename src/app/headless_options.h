// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of vandrel-run's Calculate form, read and checked before anything runs.
namespace vandrel {

// What the runner does to the page and the samples before the run, in command-line order.
struct PageAction {
    enum class Kind {
        TypeField,    // --set NAME=TEXT
        ClickButton,  // --check NAME
        OpenParameters,
        LoadSamples,
        OpenSession,
    };
    Kind kind = Kind::TypeField;
    std::string value;  // the option's value as given
};

struct HeadlessOptions {
    std::vector<PageAction> actions;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile;
    std::optional<std::string> jsonOut;  // "-": standard output
    std::optional<std::string> saveParams;
    std::optional<std::string> resultFile;
    std::optional<std::string> saveSamples;
    std::optional<std::string> samplesCsv;
    std::optional<std::string> pointsCsv;
    std::optional<std::string> saveSession;
};

// Throws UsageError for an unknown option, a missing value, a seed that is not a whole number or
// --seed with --draws.
HeadlessOptions ParseHeadlessOptions(const std::vector<std::string_view>& args);

// The uniform draws of a --draws file, one per line; throws naming the file and the line.
std::vector<double> ReadDraws(const std::string& path);

}  // namespace vandrel
