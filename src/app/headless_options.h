// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/growth_model.h"
#include "model/model_fit_types.h"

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
    // --fit: the model fitted to the samples shown, after the run.
    bool fit = false;
    std::array<bool, kFitParamCount> fitFree{};  // --fit-free, or every parameter
    int fitBootstrap = 0;                        // --fit-bootstrap N; 0: none
    // --reference ID: the growth model of the samples' model values instead of the page's.
    std::optional<GrowthModel> reference;
    // --curves ID,...: the growth curves the JSON carries, in the order given.
    std::vector<GrowthModel> curves;
};

// Throws UsageError for an unknown option, a missing value, a seed that is not a whole number or
// --seed with --draws, and for --fit-free with an unknown name or --fit-bootstrap with a bad
// count, either of them without --fit, and for a --reference or --curves id that names no model
// or a user-defined model that is malformed or out of range.
HeadlessOptions ParseHeadlessOptions(const std::vector<std::string_view>& args);

// The uniform draws of a --draws file, one per line; throws naming the file and the line.
std::vector<double> ReadDraws(const std::string& path);

}  // namespace vandrel
