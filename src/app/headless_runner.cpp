// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_runner.h"

#include <algorithm>
#include <functional>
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
#include "growth_curves_report.h"
#include "headless_option_table.h"
#include "headless_options.h"
#include "json_text_writer.h"
#include "model/control_captions.h"
#include "model/growth_curves.h"
#include "model/page_fields.h"
#include "model/random_source.h"
#include "model/wired_page.h"
#include "plots/discarding_sink.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"
#include "run_report.h"
#include "runner_fit.h"
#include "sample_model_report.h"
#include "samples/sample_table.h"
#include "session/document_commands.h"
#include "session/session_contents.h"
#include "workbook_commands.h"

namespace vandrel {
namespace {

// Every session named on the command line, read before anything acts, so that a broken one stops
// the command before it changes anything, and so that the last one's seed can seed the run.
struct OpenedSessions {
    std::map<std::string, SessionState> byFile;
    const SessionState* last = nullptr;  // the last one named
};

OpenedSessions ReadSessions(const HeadlessOptions& options) {
    OpenedSessions sessions;
    for (const PageAction& action : options.actions) {
        if (action.kind == PageAction::Kind::OpenSession) {
            SessionState state = OpenSession(action.value);
            sessions.last =
                &sessions.byFile.insert_or_assign(action.value, std::move(state)).first->second;
        }
    }
    return sessions;
}

// A run that is not replayed always has a seed, so that a saved session repeats it.
std::unique_ptr<RandomSource> RandomFor(const HeadlessOptions& options,
                                        const OpenedSessions& sessions,
                                        std::optional<std::uint64_t>& runSeed) {
    if (options.drawsFile) {
        return std::make_unique<ReplayUniformSource>(ReadDraws(*options.drawsFile));
    }
    const std::optional<std::uint64_t> sessionSeed =
        sessions.last != nullptr ? sessions.last->seed : std::nullopt;
    runSeed = options.seed ? *options.seed : sessionSeed ? *sessionSeed : ClockSeed();
    return std::make_unique<MersenneUniformSource>(*runSeed);
}

// The page actions in command-line order; returns whether any samples were loaded.
bool ApplyPageActions(const HeadlessOptions& options, const OpenedSessions& sessions,
                      WiredPage& wired, SampleTable& samples) {
    bool samplesLoaded = false;
    for (const PageAction& action : options.actions) {
        const std::string& value = action.value;
        switch (action.kind) {
            case PageAction::Kind::TypeField: {
                const auto eq = value.find('=');
                if (eq == std::string::npos) {
                    throw UsageError("--set needs NAME=TEXT, not " + value);
                }
                wired.Type(value.substr(0, eq), value.substr(eq + 1));
                break;
            }
            case PageAction::Kind::ClickButton:
                wired.Click(value);
                break;
            case PageAction::Kind::OpenParameters:
                OnFile(value, [&] { OpenParameters(value, wired.model); });
                break;
            case PageAction::Kind::OpenSession: {
                // The session's samples replace the table, as an import does.
                const SessionState& state = sessions.byFile.at(value);
                RestoreSession(state, wired.page,
                               [&](std::string_view name) { wired.Click(name); });
                if (const std::optional<bool> show = ShowSamplesOf(state)) {
                    wired.page.SetChecked(kShowSamples, *show);
                }
                samples.ReplaceRecords(state.samples);
                samplesLoaded = samplesLoaded || !state.samples.empty();
                break;
            }
            case PageAction::Kind::LoadSamples:
                // An unreadable store is an error here; the file is not touched.
                try {
                    samples.LoadFromFile(value);
                    samplesLoaded = true;
                } catch (const std::exception& e) {
                    throw std::runtime_error("Cannot read the sample store " + value + ": " +
                                             e.what());
                }
                break;
        }
    }
    return samplesLoaded;
}

// The report to a file, or to standard output for "-".
void WriteJson(const std::function<void(const ByteWriter&)>& report, const std::string& target,
               std::ostream& out) {
    if (target == "-") {
        report([&out](std::string_view piece) { out << piece; });
        return;
    }
    OnFile(target, [&] { WriteFileAtomically(target, report); });
}

// The outputs of a successful run, each through the document command the window's menu uses.
void WriteRunOutputs(const HeadlessOptions& options, const WiredPage& wired, SampleTable& samples,
                     std::optional<std::uint64_t> runSeed, const OpenedSessions& sessions,
                     const FitSummary* fit) {
    const ModelController& model = wired.model;
    if (options.saveParams) {
        OnFile(*options.saveParams, [&] { SaveParameters(*options.saveParams, model); });
    }
    if (options.resultFile) {
        OnFile(*options.resultFile, [&] { ExportResults(*options.resultFile, model); });
    }
    if (options.pointsCsv) {
        OnFile(*options.pointsCsv, [&] { ExportResultsCsv(*options.pointsCsv, model); });
    }
    if (options.saveSamples) {
        OnFile(*options.saveSamples, [&] { samples.SaveToFile(*options.saveSamples); });
    }
    if (options.saveSession) {
        SessionState state = CaptureSession(wired.page, wired.page.IsChecked(kShowSamples),
                                            samples.Records(), runSeed);
        // How the window left its charts and isochron settings, and its last fit, travel on
        // from the last session opened; this run's own fit replaces that fit.
        if (sessions.last != nullptr) {
            state.charts = sessions.last->charts;
            state.isochron = sessions.last->isochron;
            state.growthModels = sessions.last->growthModels;
            state.fit = sessions.last->fit;
        }
        if (fit != nullptr) {
            state.fit = *fit;
        }
        OnFile(*options.saveSession, [&] { SaveSession(*options.saveSession, state); });
    }
}

// --list-controls: how each control is addressed, and what the window calls it.
void PrintControls(std::ostream& out) {
    for (const ControlCaption& control : ControlCaptions()) {
        std::string how = control.field ? "--set " + std::string(control.name) + "=TEXT"
                                        : "--check " + std::string(control.name);
        how.resize(std::max<std::size_t>(how.size() + 2, 32), ' ');
        out << how << control.group << ": " << control.caption << '\n';
    }
}

}  // namespace

std::string_view HeadlessUsage() {
    return "usage: vandrel-run [--params FILE.PRM] [--samples STORE.XML] [--set NAME=TEXT]...\n"
           "                   [--check NAME]... [--seed N | --draws FILE] [--json OUT|-]\n"
           "                   [--save-params OUT.PRM] [--yk3 OUT.YK3] [--save-samples OUT.XML]\n"
           "                   [--samples-csv OUT.csv] [--csv OUT.csv] [--session FILE]...\n"
           "                   [--save-session OUT.vandrel]\n"
           "                   [--fit [--fit-free NAME,...] [--fit-bootstrap N]]\n"
           "                   [--reference ID] [--curves ID,...]\n"
           "       vandrel-run --preview BOOK [--sheet N] --json OUT|-\n"
           "       vandrel-run --import BOOK [--sheet N] [--from-row TEXT]\n"
           "                   [--to-row TEXT | --find-last-row] [--column NAME=TEXT]...\n"
           "                   [--error-sigmas N] [--errors-in-percent]\n"
           "                   --save-samples OUT.XML\n"
           "       vandrel-run --list-controls | --list-references | --help | --version\n";
}

int RunHeadless(int argc, char** argv, std::ostream& out) {
    const std::vector<std::string_view> raw(argv + 1, argv + argc);
    switch (FindStandardOption(raw)) {
        case StandardOption::Help:
            out << HeadlessUsage() << HeadlessHelp();
            return kExitSuccess;
        case StandardOption::Version:
            PrintVersion("vandrel-run", out);
            return kExitSuccess;
        case StandardOption::None:
            break;
    }
    const NormalisedArguments normalised = NormaliseArguments(HeadlessOptionTable(), raw);
    if (!normalised.operands.empty()) {
        throw UsageError("Unexpected argument " + normalised.operands.front() +
                         ": every file is given with its option");
    }
    const std::vector<std::string_view> args(normalised.options.begin(), normalised.options.end());
    if (std::find(args.begin(), args.end(), "--list-controls") != args.end()) {
        PrintControls(out);
        return kExitSuccess;
    }
    if (std::find(args.begin(), args.end(), "--list-references") != args.end()) {
        out << ReferenceListText();
        return kExitSuccess;
    }
    if (std::find(args.begin(), args.end(), "--preview") != args.end()) {
        return RunWorkbookPreview(args, out);
    }
    if (std::find(args.begin(), args.end(), "--import") != args.end()) {
        return RunWorkbookImport(args, out);
    }
    const HeadlessOptions options = ParseHeadlessOptions(args);
    CheckOutputs({&options.saveParams, &options.resultFile, &options.saveSamples, &options.jsonOut,
                  &options.samplesCsv, &options.pointsCsv, &options.saveSession});

    const OpenedSessions sessions = ReadSessions(options);
    std::optional<std::uint64_t> runSeed;
    WiredPage wired(RandomFor(options, sessions, runSeed));
    ModelController& model = wired.model;
    SampleTable samples;
    const bool samplesLoaded = ApplyPageActions(options, sessions, wired, samples);

    // Only the report shows the charts' series.
    RecordingSink charts;
    DiscardingSink nowhere;
    PlotSink& sink = options.jsonOut ? static_cast<PlotSink&>(charts) : nowhere;
    PlotFiller filler(sink, &samples, [&wired] { return wired.page.IsChecked(kShowSamples); });
    // What the samples say by themselves does not need a run: after a failed one the report
    // still carries it, next to the error. It is computed from the values as typed on the page,
    // before a run shows them rounded there, so that a failed run and a successful one agree.
    const ModelParameters sampleSettings = SampleModelSettingsOnPage(wired.page, model.params);
    // --reference, else the model the last session chose, else the page's.
    std::optional<GrowthModel> growthModel = options.reference;
    if (!growthModel && sessions.last != nullptr && sessions.last->growthModels) {
        growthModel = ChosenGrowthModel(*sessions.last->growthModels);
    }
    const auto computeSampleModel = [&] {
        if (growthModel) {
            return ComputeSampleModel(samples.Records(), sampleSettings.referenceModel,
                                      RatioErrorsOf(sampleSettings), *growthModel);
        }
        return ComputeSampleModel(samples.Records(), sampleSettings.referenceModel,
                                  RatioErrorsOf(sampleSettings));
    };
    try {
        wired.Calculate(filler);
    } catch (const std::exception& e) {
        if (samplesLoaded && options.jsonOut) {
            const SampleModel computed = computeSampleModel();
            const auto report = [&](const ByteWriter& write) {
                std::string text;
                JsonTextWriter w(text, write);
                w.BeginObject();
                w.Key("error");
                w.String(e.what());
                w.Key("sampleModel");
                WriteSampleModelJson(w, computed, samples.Records());
                w.EndObject();
                text += '\n';
                write(text);
            };
            WriteJson(report, *options.jsonOut, out);
        }
        throw;
    }

    // Before any output: samples the fit cannot use stop the command with nothing written.
    std::optional<RunnerFit> fit;
    if (options.fit) {
        fit = FitForRunner(model.params, samples.Records(),
                           {options.fitFree, options.fitBootstrap, runSeed.value_or(1)});
    }
    // Only what is written is computed: a store loaded and saved needs no model ages.
    std::optional<SampleModel> computed;
    if (samplesLoaded && (options.jsonOut || options.samplesCsv)) {
        computed = computeSampleModel();
    }
    const auto report = [&](const ByteWriter& write) {
        MemberWriter sampleModel;
        if (computed) {
            sampleModel = [&](JsonTextWriter& w) {
                WriteSampleModelJson(w, *computed, samples.Records());
            };
        }
        MemberWriter curves;
        if (!options.curves.empty()) {
            curves = [&](JsonTextWriter& w) { WriteGrowthCurvesJson(w, options.curves); };
        }
        WriteRunReport(model, charts, wired.feedback, wired.page, sampleModel, curves,
                       fit ? &fit->json : nullptr, write);
    };

    // All the files or none: each is written complete beside its target, and they replace their
    // targets together once the last one is written.
    StagedWrites staged;
    WriteRunOutputs(options, wired, samples, runSeed, sessions, fit ? &fit->summary : nullptr);
    if (options.samplesCsv) {
        OnFile(*options.samplesCsv, [&] {
            WriteSamplesCsv(*options.samplesCsv, samples.Records(),
                            computed ? std::span<const PbModelValues>(computed->rows)
                                     : std::span<const PbModelValues>());
        });
    }
    if (options.jsonOut && *options.jsonOut != "-") {
        WriteJson(report, *options.jsonOut, out);
    }
    try {
        staged.Commit();
    } catch (const std::exception& e) {
        throw std::runtime_error(NamedFileMessage(staged.FailedTarget(), e.what()));
    }

    if (options.jsonOut && *options.jsonOut == "-") {
        WriteJson(report, *options.jsonOut, out);
    } else if (!options.jsonOut) {
        out << model.runTitle << '\n';
    }
    return kExitSuccess;
}

}  // namespace vandrel
