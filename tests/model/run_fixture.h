// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/wired_page.h"

namespace vandrel::testing_support {

// Counts what a run reports, for runs whose charts do not matter.
class CountingListener : public RunListener {
  public:
    void ClearAll() override { ++clears; }
    void Begin(const RunContext&) override {}
    void Start(const ModelPoint&) override {}
    void AverageStage2(int pass, double, const PbComposition&) override {
        ++(pass == 1 ? stage2Pass1 : stage2Pass2);
    }
    void AverageStage2End(double, double) override {}
    void AverageStage1(double, const PbComposition&) override { ++stage1; }
    void Stage1Result(const ModelPoint&) override {}
    void PresentResult(const ModelPoint&) override {}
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

// The page session of the runner, with a listener for runs whose charts do not matter.
struct ModelSession : WiredPage {
    using WiredPage::WiredPage;
    void Run(RunListener& listener) { Calculate(listener); }
    void Run() { Run(counter); }
    const ModelPoint& Point(int q) const {
        return model.run.points.at(static_cast<std::size_t>(q - 1));
    }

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
