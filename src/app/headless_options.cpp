// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_options.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "command_line.h"
#include "files/file_error.h"
#include "files/read_file.h"
#include "model/user_error.h"

namespace vandrel {
namespace {

// A draw takes one short line; a replay of the longest run needs a few megabytes at most.
constexpr std::size_t kMaxDrawsFileBytes = 64u << 20;

std::uint64_t ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--seed needs a whole number from 0 to 18446744073709551615");
    }
    return seed;
}

// Comma-separated names from T2, tau, m1, s1, p, sp, K1, sK1, q, sq.
std::array<bool, kFitParamCount> ParseFitFree(std::string_view text) {
    std::array<bool, kFitParamCount> free{};
    while (true) {
        const auto comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const std::optional<FitParam> param = FitParamNamed(name);
        if (!param) {
            throw UsageError("--fit-free: unknown parameter \"" + std::string(name) +
                             "\"; the names are T2, tau, m1, s1, p, sp, K1, sK1, q, sq");
        }
        free[Index(*param)] = true;
        if (comma == std::string_view::npos) {
            return free;
        }
        text.remove_prefix(comma + 1);
    }
}

// Each refit takes about as long as the fit itself; a count beyond this would run for hours.
constexpr int kMaxBootstrapRefits = 10000;

int ParseBootstrap(std::string_view text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > kMaxBootstrapRefits) {
        throw UsageError("--fit-bootstrap needs a whole number of refits from 0 to " +
                         std::to_string(kMaxBootstrapRefits));
    }
    return n;
}

// A model id as the option gives it; the model's own message says what is wrong with it.
GrowthModel ModelNamed(std::string_view option, std::string_view id) {
    try {
        return GrowthModelById(id);
    } catch (const UserError& e) {
        throw UsageError(std::string(option) + ": " + e.what());
    }
}

// The ids of --curves, separated by commas. A user-defined model holds commas of its own: within
// one, a comma starts the next id only where a letter follows it (every id starts with one, none
// of a user model's numbers does).
std::vector<GrowthModel> ParseCurves(std::string_view text) {
    std::vector<GrowthModel> models;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool inUserModel = text.substr(start, i - start).starts_with("user:");
        const bool nextIsId =
            i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1])) != 0;
        if (i == text.size() || (text[i] == ',' && (!inUserModel || nextIsId))) {
            models.push_back(ModelNamed("--curves", text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return models;
}

}  // namespace

HeadlessOptions ParseHeadlessOptions(const std::vector<std::string_view>& args) {
    using Kind = PageAction::Kind;
    // The options that act on the page or the samples, in the order they are given.
    constexpr std::pair<std::string_view, Kind> kPageOptions[] = {
        {"--set", Kind::TypeField},         {"--check", Kind::ClickButton},
        {"--params", Kind::OpenParameters}, {"--samples", Kind::LoadSamples},
        {"--session", Kind::OpenSession},
    };
    HeadlessOptions o;
    o.fitFree.fill(true);
    bool fitOptionGiven = false;
    const std::pair<std::string_view, std::optional<std::string>*> outputs[] = {
        {"--save-params", &o.saveParams},   {"--yk3", &o.resultFile},
        {"--save-samples", &o.saveSamples}, {"--samples-csv", &o.samplesCsv},
        {"--save-session", &o.saveSession}, {"--csv", &o.pointsCsv},
        {"--draws", &o.drawsFile},          {"--json", &o.jsonOut},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                throw UsageError(std::string(arg) + " needs a value");
            }
            return std::string(args[++i]);
        };
        bool known = false;
        for (const auto& [name, kind] : kPageOptions) {
            if (arg == name) {
                o.actions.push_back({kind, value()});
                known = true;
            }
        }
        for (const auto& [name, target] : outputs) {
            if (!known && arg == name) {
                *target = value();
                known = true;
            }
        }
        if (!known && arg == "--seed") {
            o.seed = ParseSeed(value());
            known = true;
        }
        if (!known && arg == "--fit") {
            o.fit = true;
            known = true;
        }
        if (!known && arg == "--fit-free") {
            o.fitFree = ParseFitFree(value());
            fitOptionGiven = known = true;
        }
        if (!known && arg == "--fit-bootstrap") {
            o.fitBootstrap = ParseBootstrap(value());
            fitOptionGiven = known = true;
        }
        if (!known && arg == "--reference") {
            o.reference = ModelNamed(arg, value());
            known = true;
        }
        if (!known && arg == "--curves") {
            o.curves = ParseCurves(value());
            known = true;
        }
        if (!known) {
            throw UsageError("Unknown option " + std::string(arg));
        }
    }
    if (o.seed && o.drawsFile) {
        throw UsageError("--seed and --draws exclude each other");
    }
    if (fitOptionGiven && !o.fit) {
        throw UsageError("--fit-free and --fit-bootstrap need --fit");
    }
    if (!o.curves.empty() && !o.jsonOut) {
        throw UsageError("--curves needs --json: the curves are reported there");
    }
    if (o.fit && !o.jsonOut) {
        throw UsageError("--fit needs --json: the fit is reported there");
    }
    return o;
}

std::vector<double> ReadDraws(const std::string& path) {
    // Read as a regular file only: a pipe with no writer would wait for ever, a folder or a
    // device has no lines to replay.
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, kMaxDrawsFileBytes);
    } catch (const FileError& e) {
        throw std::runtime_error("Cannot read the draws file " + path + ": " + e.what());
    }
    std::vector<double> draws;
    std::string_view rest = bytes;
    int lineNumber = 0;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        const std::string_view text = line.substr(first, last - first + 1);
        double value = 0;
        const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || stop != text.data() + text.size() ||
            !(value >= 0.0 && value < 1.0)) {
            throw std::runtime_error(path + ", line " + std::to_string(lineNumber) +
                                     ": a draw must be a number from 0 up to but not including 1");
        }
        draws.push_back(value);
    }
    return draws;
}

}  // namespace vandrel
