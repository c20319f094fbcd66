// A whole Calculate command into a recording chart back end: every series of every chart filled.
#include <benchmark/benchmark.h>

#include <string>

#include "model/memory_page.h"
#include "model/model_controller.h"
#include "model/page_fields.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"

namespace {

class SilentFeedback : public vandrel::RunFeedback {
  public:
    void SetStatus(int, const std::string&) override {}
    void SetProgressVisible(bool) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
    void ShowPage(vandrel::Page) override {}
};

void FullRun(benchmark::State& state) {
    vandrel::MersenneUniformSource random(1);
    vandrel::MemoryDefinitionPage page;
    vandrel::ModelController model(page, random);
    page.onTextChanged = [&model](std::string_view field) { model.eT1Change(field); };
    model.FormShow();
    page.SetText("eNPoints", std::to_string(state.range(0)));
    page.SetText("eTSigma", "100");
    vandrel::RecordingSink sink;
    vandrel::PlotFiller filler(sink, nullptr, [] { return false; });
    SilentFeedback feedback;
    for (auto _ : state) {
        model.sbCalculateClick(filler, feedback);
        benchmark::DoNotOptimize(sink.Points(2, 7).data());
    }
}

}  // namespace

BENCHMARK(FullRun)->Arg(20)->Arg(250)->Unit(benchmark::kMicrosecond);
