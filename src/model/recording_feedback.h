// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "run_listener.h"

// The status bar and progress bar of a run without a window, remembered for the runner's report
// and for the tests.
namespace vandrel {

class RecordingFeedback : public RunFeedback {
  public:
    void SetStatus(int panel, const std::string& text) override {
        // Panel 0 only ever holds a blank between the phases; panel 1 tells the phases apart.
        if (panel == 1) {
            status.push_back(text);
        }
    }
    void SetProgressVisible(bool visible) override { progressVisible = visible; }
    void SetProgressPosition(int position) override { steps = position; }
    void StepProgress() override { ++steps; }
    void ShowPage(Page page) override { pages.push_back(page); }

    std::vector<std::string> status;  // texts of status panel 1, in order
    std::vector<Page> pages;
    int steps = -1;  // no run has set the progress bar yet
    bool progressVisible = false;
};

}  // namespace vandrel
