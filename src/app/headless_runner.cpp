#include "headless_runner.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "file_naming.h"
#include "files/atomic_file.h"
#include "files/parameter_file.h"
#include "files/point_table_csv.h"
#include "files/read_file.h"
#include "files/result_file.h"
#include "model/page_fields.h"
#include "model/page_session.h"
#include "model/random_source.h"
#include "plots/discarding_sink.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"
#include "run_report.h"
#include "sample_model_report.h"
#include "samples/sample_model_csv.h"
#include "samples/sample_table.h"
#include "samples/session_file.h"
#include "workbook_commands.h"

namespace vandrel {
namespace {

// A draw takes one short line; a replay of the longest run needs a few megabytes at most.
constexpr std::size_t kMaxDrawsFileBytes = 64u << 20;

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

std::uint64_t ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--seed needs a whole number from 0 to 18446744073709551615");
    }
    return seed;
}

struct Options {
    // In command-line order: ("set", "NAME=TEXT"), ("check", NAME), ("params", FILE), ("samples",
    // FILE), ("session", FILE).
    std::vector<std::pair<std::string, std::string>> actions;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile;
    std::optional<std::string> jsonOut;
    std::optional<std::string> saveParams;
    std::optional<std::string> resultFile;
    std::optional<std::string> saveSamples;
    std::optional<std::string> samplesCsv;
    std::optional<std::string> pointsCsv;
    std::optional<std::string> saveSession;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw UsageError(std::string(arg) + " needs a value");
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
        } else if (arg == "--samples-csv") {
            o.samplesCsv = value();
        } else if (arg == "--session") {
            o.actions.emplace_back("session", value());
        } else if (arg == "--save-session") {
            o.saveSession = value();
        } else if (arg == "--csv") {
            o.pointsCsv = value();
        } else if (arg == "--seed") {
            o.seed = ParseSeed(value());
        } else if (arg == "--draws") {
            o.drawsFile = value();
        } else if (arg == "--json") {
            o.jsonOut = value();
        } else {
            throw UsageError("Unknown option " + std::string(arg));
        }
    }
    if (o.seed && o.drawsFile) {
        throw UsageError("--seed and --draws exclude each other");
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

std::string_view HeadlessUsage() {
    return "usage: vandrel-run [--params FILE.PRM] [--samples STORE.XML] [--set NAME=TEXT]...\n"
           "                   [--check NAME]... [--seed N | --draws FILE] [--json OUT|-]\n"
           "                   [--save-params OUT.PRM] [--yk3 OUT.YK3] [--save-samples OUT.XML]\n"
           "                   [--samples-csv OUT.csv] [--csv OUT.csv] [--session FILE]...\n"
           "                   [--save-session OUT.vandrel]\n"
           "       vandrel-run --preview BOOK [--sheet N] --json OUT|-\n"
           "       vandrel-run --import BOOK [--sheet N] [--from-row TEXT]\n"
           "                   [--to-row TEXT | --find-last-row] [--column NAME=TEXT]...\n"
           "                   --save-samples OUT.XML\n"
           "       vandrel-run --help | --version\n";
}

std::string_view HeadlessHelp() {
    return "\n"
           "Runs the Calculate command of Vandrel without a window.\n"
           "\n"
           "  --params FILE.PRM      open a parameter file as the Open command does\n"
           "  --samples STORE.XML    load the sample table from a store\n"
           "  --session FILE         open a session: page, samples and, without --seed or "
           "--draws,\n"
           "                         the seed of its run\n"
           "  --set NAME=TEXT        type a text into a field of the Definition page\n"
           "  --check NAME           click a radio button or tick a check box\n"
           "  --seed N               seed the random generator\n"
           "  --draws FILE           replay recorded uniform draws, one per line\n"
           "  --json OUT|-           write the whole run as JSON to a file or standard output\n"
           "  --save-params OUT.PRM  save the parameters after the run\n"
           "  --yk3 OUT.YK3          export the run as a .YK3 file\n"
           "  --save-samples OUT.XML save the sample table\n"
           "  --samples-csv OUT.csv  write the sample table with each sample's model age, mu and\n"
           "                         kappa as CSV\n"
           "  --save-session OUT     save the page, the samples and the run's seed as a session\n"
           "  --csv OUT.csv          write the run's model points as CSV, one row per point\n"
           "  --preview BOOK         describe a sheet of a spreadsheet (with --json)\n"
           "  --import BOOK          import samples from a spreadsheet (with --save-samples)\n"
           "  --sheet N              the sheet, counted from 1\n"
           "  --from-row TEXT, --to-row TEXT, --find-last-row, --column NAME=TEXT\n"
           "                         the import dialog's entries, by their control names\n"
           "  --help                 print this help and exit\n"
           "  --version              print the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when the command failed, 2 when the command line is "
           "wrong.\n"
           "See vandrel-run(1).\n";
}

int RunHeadless(int argc, char** argv, std::ostream& out) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    switch (FindStandardOption(args)) {
        case StandardOption::Help:
            out << HeadlessUsage() << HeadlessHelp();
            return kExitSuccess;
        case StandardOption::Version:
            PrintVersion("vandrel-run", out);
            return kExitSuccess;
        case StandardOption::None:
            break;
    }
    if (std::find(args.begin(), args.end(), "--preview") != args.end()) {
        return RunWorkbookPreview(args, out);
    }
    if (std::find(args.begin(), args.end(), "--import") != args.end()) {
        return RunWorkbookImport(args, out);
    }
    const Options options = Parse(argc, argv);
    CheckOutputs({&options.saveParams, &options.resultFile, &options.saveSamples, &options.jsonOut,
                  &options.samplesCsv, &options.pointsCsv, &options.saveSession});

    // Every session is read before anything acts, so that a broken one stops the command before
    // it changes anything, and so that the last one's seed can seed the run.
    std::map<std::string, SessionState> sessions;
    std::optional<std::uint64_t> sessionSeed;
    for (const auto& [kind, value] : options.actions) {
        if (kind == "session") {
            SessionState state = OpenSessionFile(value);
            sessionSeed = state.seed;
            sessions.insert_or_assign(value, std::move(state));
        }
    }

    // A run that is not replayed always has a seed, so that a saved session repeats it.
    std::unique_ptr<RandomSource> random;
    std::optional<std::uint64_t> runSeed;
    if (options.drawsFile) {
        random = std::make_unique<ReplayUniformSource>(ReadDraws(*options.drawsFile));
    } else {
        runSeed = options.seed ? *options.seed : sessionSeed ? *sessionSeed : ClockSeed();
        random = std::make_unique<MersenneUniformSource>(*runSeed);
    }

    PageSession session(std::move(random));
    ModelController& model = session.model;

    SampleTable samples;
    bool samplesLoaded = false;
    for (const auto& [kind, value] : options.actions) {
        if (kind == "set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos) {
                throw UsageError("--set needs NAME=TEXT, not " + value);
            }
            session.Type(value.substr(0, eq), value.substr(eq + 1));
        } else if (kind == "check") {
            session.Click(value);
        } else if (kind == "params") {
            // As the Open command: the file into the parameters, then onto the page.
            OnFile(value, [&] { OpenParameterFile(value, model.params); });
            model.ShowParameters();
        } else if (kind == "session") {
            // The session's samples replace the table, as an import does.
            const SessionState& state = sessions.at(value);
            RestorePage(state, session.page, [&](std::string_view name) { session.Click(name); });
            samples.ReplaceRecords(state.samples);
            samplesLoaded = samplesLoaded || !state.samples.empty();
        } else {
            // An unreadable store is an error here; the file is not touched.
            try {
                samples.LoadFromFile(value);
                samplesLoaded = true;
            } catch (const std::exception& e) {
                throw std::runtime_error("Cannot read the sample store " + value + ": " + e.what());
            }
        }
    }

    // Only the report shows the charts' series.
    RecordingSink charts;
    DiscardingSink nowhere;
    PlotSink& sink = options.jsonOut ? static_cast<PlotSink&>(charts) : nowhere;
    PlotFiller filler(sink, &samples, [&session] { return session.page.IsChecked(kShowSamples); });
    // What the samples say by themselves does not need a run: after a failed one the report
    // still carries it, next to the error.
    const auto sampleModel = [&](const ModelParameters& settings) {
        const SampleModel computed =
            ComputeSampleModel(samples.Records(), settings.referenceModel, RatioErrorsOf(settings));
        if (options.samplesCsv) {
            OnFile(*options.samplesCsv, [&] {
                WriteFileAtomically(*options.samplesCsv,
                                    SampleModelCsv(samples.Records(), computed.rows));
            });
        }
        return SampleModelJson(computed, samples.Records());
    };
    try {
        session.Calculate(filler);
    } catch (const std::exception& e) {
        if (samplesLoaded) {
            nlohmann::ordered_json failed;
            failed["error"] = e.what();
            // The run may have stopped before it read the page into the parameters.
            failed["sampleModel"] =
                sampleModel(SampleModelSettingsOnPage(session.page, model.params));
            if (options.jsonOut) {
                WriteJson(failed.dump(2) + "\n", *options.jsonOut, out);
            }
        }
        throw;
    }

    if (options.saveParams) {
        OnFile(*options.saveParams, [&] { SaveParameterFile(*options.saveParams, model.params); });
    }
    if (options.resultFile && !model.runTitle.empty()) {
        OnFile(*options.resultFile, [&] {
            ExportResultFile(*options.resultFile, model.runTitle, model.headerNumber,
                             model.exportTable);
        });
    }
    if (options.pointsCsv) {
        OnFile(*options.pointsCsv,
               [&] { WritePointTableCsv(*options.pointsCsv, model.run.points); });
    }
    if (options.saveSamples) {
        OnFile(*options.saveSamples, [&] { samples.SaveToFile(*options.saveSamples); });
    }

    if (options.saveSession) {
        SessionState state;
        CapturePage(session.page, state);
        state.seed = runSeed;
        state.samples = samples.Records();
        // How the window left its charts travels on from the last session opened.
        for (auto it = options.actions.rbegin(); it != options.actions.rend(); ++it) {
            if (it->first == "session") {
                state.charts = sessions.at(it->second).charts;
                break;
            }
        }
        OnFile(*options.saveSession, [&] { SaveSessionFile(*options.saveSession, state); });
    }

    std::optional<nlohmann::ordered_json> samplesReport;
    if (samplesLoaded) {
        samplesReport = sampleModel(model.params);
    } else if (options.samplesCsv) {
        OnFile(*options.samplesCsv, [&] {
            WriteFileAtomically(*options.samplesCsv, SampleModelCsv(samples.Records(), {}));
        });
    }
    if (options.jsonOut) {
        const auto report = [&](const ByteWriter& write) {
            WriteRunReport(model, charts, session.feedback, session.page,
                           samplesReport ? &*samplesReport : nullptr, write);
        };
        if (*options.jsonOut == "-") {
            report([&out](std::string_view piece) { out << piece; });
        } else {
            OnFile(*options.jsonOut, [&] { WriteFileAtomically(*options.jsonOut, report); });
        }
    } else {
        out << model.runTitle << '\n';
    }
    return kExitSuccess;
}

}  // namespace vandrel
