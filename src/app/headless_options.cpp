// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_options.h"

#include <charconv>
#include <stdexcept>

#include "command_line.h"
#include "files/file_error.h"
#include "files/read_file.h"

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
        if (!known) {
            throw UsageError("Unknown option " + std::string(arg));
        }
    }
    if (o.seed && o.drawsFile) {
        throw UsageError("--seed and --draws exclude each other");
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
