#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/memory_page.h"
#include "model/model_controller.h"

namespace vandrel::testing_support {

// Remembers what a run shows in the status bar and on the progress bar.
class FeedbackLog : public RunFeedback {
  public:
    void SetStatus(int panel, const std::string& text) override {
        if (panel == 1) {
            status.push_back(text);
        }
    }
    void SetProgressVisible(bool visible) override { progressVisible = visible; }
    void SetProgressPosition(int position) override { steps = position; }
    void StepProgress() override { ++steps; }
    void ShowPage(Page page) override { pages.push_back(page); }

    std::vector<std::string> status;
    std::vector<Page> pages;
    int steps = -1;
    bool progressVisible = false;
};

// Counts what a run reports, for runs whose charts do not matter.
class CountingListener : public RunListener {
  public:
    void ClearAll() override { ++clears; }
    void Begin(const RunContext&) override {}
    void Start(const TModelPoint&) override {}
    void AverageStage2(int pass, double, const PbComposition&) override {
        ++(pass == 1 ? stage2Pass1 : stage2Pass2);
    }
    void AverageStage2End(double, double) override {}
    void AverageStage1(double, const PbComposition&) override { ++stage1; }
    void Stage1Result(const TModelPoint&) override {}
    void PresentResult(const TModelPoint&) override {}
    void ModelCurve(double t, double, const PbComposition&) override { curveAges.push_back(t); }
    void PrimaryIsochron(IsochronView view, double, double) override {
        ++(view == IsochronView::Uranogenic ? primary : primaryInverse);
    }
    void SecondaryIsochron(IsochronView view, double, double) override {
        ++(view == IsochronView::Uranogenic ? secondary : secondaryInverse);
    }
    void Samples() override {}
    void Finish(bool, const GraphScales&) override { ++finishes; }

    int clears = 0, stage2Pass1 = 0, stage2Pass2 = 0, stage1 = 0, finishes = 0;
    int primary = 0, primaryInverse = 0, secondary = 0, secondaryInverse = 0;
    std::vector<double> curveAges;
};

// A Definition page with its controller, as the window starts them.
struct ModelSession {
    explicit ModelSession(std::unique_ptr<IUniformSource> source)
        : random(std::move(source)), model(page, *random) {
        page.onTextChanged = [this](std::string_view field) { model.eT1Change(field); };
        model.FormShow();
    }
    void Click(std::string_view button) {
        page.SetChecked(button, true);
        if (button == "rbMixedStart")
            model.rbMixedStartClick();
        if (button == "rbUniformStart")
            model.rbUniformStartClick();
        if (button == "rbSingleStage")
            model.rbSingleStageClick();
        if (button == "rbTwoStage")
            model.rbTwoStageClick();
    }
    void Run(RunListener& listener) { model.sbCalculateClick(listener, feedback); }
    void Run() { Run(counter); }
    const TModelPoint& Point(int q) const {
        return model.run.points.at(static_cast<std::size_t>(q - 1));
    }

    std::unique_ptr<IUniformSource> random;
    MemoryDefinitionPage page;
    ModelController model;
    FeedbackLog feedback;
    CountingListener counter;
};

// A run whose results do not depend on the random draws.
inline std::unique_ptr<ModelSession> DeterministicSession() {
    auto s = std::make_unique<ModelSession>(std::make_unique<MersenneUniformSource>(7));
    s->Click("rbSteppedMu");
    s->Click("rbSteppedChange");
    return s;
}

}  // namespace vandrel::testing_support
