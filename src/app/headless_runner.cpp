#include "headless_runner.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "file_naming.h"
#include "files/atomic_file.h"
#include "files/parameter_file.h"
#include "files/result_file.h"
#include "model/page_fields.h"
#include "model/page_session.h"
#include "model/random_source.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"
#include "run_report.h"
#include "samples/sample_table.h"
#include "workbook_commands.h"

namespace vandrel {
namespace {

constexpr const char* kUsage =
    "usage: vandrel-run [--params FILE.PRM] [--samples STORE.XML] [--set NAME=TEXT]... [--check "
    "NAME]...\n"
    "                   [--seed N | --draws FILE] [--json OUT|-] [--save-params OUT.PRM] [--yk3 "
    "OUT.YK3]\n"
    "                   [--save-samples OUT.XML]\n"
    "       vandrel-run --preview BOOK [--sheet N] --json OUT|-\n"
    "       vandrel-run --import BOOK [--sheet N] [--from-row TEXT] [--to-row TEXT | "
    "--find-last-row]\n"
    "                   [--column NAME=TEXT]... --save-samples OUT.XML";

std::vector<double> ReadDraws(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("Cannot open the draws file " + path);
    }
    std::vector<double> draws;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        const std::string_view text(line.data() + first, last - first + 1);
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() ||
            !(value >= 0.0 && value < 1.0)) {
            throw std::runtime_error(path + ", line " + std::to_string(lineNumber) +
                                     ": a draw must be a number from 0 up to but not including 1");
        }
        draws.push_back(value);
    }
    return draws;
}

std::uint64_t ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("--seed needs a whole number from 0 to 18446744073709551615");
    }
    return seed;
}

struct Options {
    // In command-line order: ("set", "NAME=TEXT"), ("check", NAME), ("params", FILE), ("samples",
    // FILE).
    std::vector<std::pair<std::string, std::string>> actions;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile;
    std::optional<std::string> jsonOut;
    std::optional<std::string> saveParams;
    std::optional<std::string> resultFile;
    std::optional<std::string> saveSamples;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(std::string(arg) + " needs a value\n" + kUsage);
            }
            return argv[++i];
        };
        if (arg == "--set") {
            o.actions.emplace_back("set", value());
        } else if (arg == "--check") {
            o.actions.emplace_back("check", value());
        } else if (arg == "--params") {
            o.actions.emplace_back("params", value());
        } else if (arg == "--samples") {
            o.actions.emplace_back("samples", value());
        } else if (arg == "--save-params") {
            o.saveParams = value();
        } else if (arg == "--yk3") {
            o.resultFile = value();
        } else if (arg == "--save-samples") {
            o.saveSamples = value();
        } else if (arg == "--seed") {
            o.seed = ParseSeed(value());
        } else if (arg == "--draws") {
            o.drawsFile = value();
        } else if (arg == "--json") {
            o.jsonOut = value();
        } else {
            throw std::runtime_error("Unknown option " + std::string(arg) + "\n" + kUsage);
        }
    }
    if (o.seed && o.drawsFile) {
        throw std::runtime_error("--seed and --draws exclude each other");
    }
    return o;
}

void WriteJson(const std::string& text, const std::string& target, std::ostream& out) {
    if (target == "-") {
        out << text;
        return;
    }
    OnFile(target, [&] { WriteFileAtomically(target, text); });
}

}  // namespace

int RunHeadless(int argc, char** argv, std::ostream& out) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--preview") != args.end()) {
        return RunWorkbookPreview(args, out);
    }
    if (std::find(args.begin(), args.end(), "--import") != args.end()) {
        return RunWorkbookImport(args, out);
    }
    const Options options = Parse(argc, argv);
    CheckOutputs(
        {&options.saveParams, &options.resultFile, &options.saveSamples, &options.jsonOut});

    std::unique_ptr<RandomSource> random;
    if (options.drawsFile) {
        random = std::make_unique<ReplayUniformSource>(ReadDraws(*options.drawsFile));
    } else if (options.seed) {
        random = std::make_unique<MersenneUniformSource>(*options.seed);
    } else {
        random = std::make_unique<MersenneUniformSource>();
    }

    PageSession session(std::move(random));
    ModelController& model = session.model;

    SampleTable samples;
    for (const auto& [kind, value] : options.actions) {
        if (kind == "set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos) {
                throw std::runtime_error("--set needs NAME=TEXT, not " + value);
            }
            session.Type(value.substr(0, eq), value.substr(eq + 1));
        } else if (kind == "check") {
            session.Click(value);
        } else if (kind == "params") {
            // As the Open command: the file into the parameters, then onto the page.
            OnFile(value, [&] { OpenParameterFile(value, model.params); });
            model.ShowParameters();
        } else {
            // An unreadable store is an error here; the file is not touched.
            try {
                samples.LoadFromFile(value);
            } catch (const std::exception& e) {
                throw std::runtime_error("Cannot read the sample store " + value + ": " + e.what());
            }
        }
    }

    RecordingSink charts;
    PlotFiller filler(charts, &samples,
                      [&session] { return session.page.IsChecked(kShowSamples); });
    session.Calculate(filler);

    if (options.saveParams) {
        OnFile(*options.saveParams, [&] { SaveParameterFile(*options.saveParams, model.params); });
    }
    if (options.resultFile && !model.runTitle.empty()) {
        OnFile(*options.resultFile, [&] {
            ExportResultFile(*options.resultFile, model.runTitle, model.headerNumber,
                             model.exportTable);
        });
    }
    if (options.saveSamples) {
        OnFile(*options.saveSamples, [&] { samples.SaveToFile(*options.saveSamples); });
    }

    if (options.jsonOut) {
        WriteJson(RunReportText(model, charts, session.feedback, session.page), *options.jsonOut,
                  out);
    } else {
        out << model.runTitle << '\n';
    }
    return 0;
}

}  // namespace vandrel
