// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "memory_page.h"
#include "model_controller.h"
#include "random_source.h"
#include "recording_feedback.h"

// The Definition page, its controller and the run feedback wired together as the window wires
// them, for the headless runner, the tests and the benchmarks. The table of what each button of
// the page does is here too, and the window connects its buttons from the same table, so that a
// new button is added in one place.
namespace vandrel {

struct PageButton {
    std::string_view name;
    // What a click does beyond checking the button; null for a button that only holds a choice.
    void (ModelController::*action)() = nullptr;
    // A radio button or check box; a tool button only runs its action.
    bool checkable = true;
};

// Every button of the Definition page, with the check box of the Samples page.
std::span<const PageButton> PageButtons();
// The button of that name; throws std::runtime_error naming an unknown one.
const PageButton& PageButtonNamed(std::string_view name);

class WiredPage {
  public:
    explicit WiredPage(std::unique_ptr<RandomSource> source);
    WiredPage(const WiredPage&) = delete;
    WiredPage& operator=(const WiredPage&) = delete;

    // A click as the user makes it: the button is checked, then its action runs.
    void Click(std::string_view button);
    // Typing into a field; throws std::runtime_error naming an unknown one.
    void Type(std::string_view field, const std::string& text);
    // The Calculate command.
    void Calculate(RunListener& listener) { model.Calculate(listener, feedback); }

    std::unique_ptr<RandomSource> random;
    MemoryDefinitionPage page;
    ModelController model;
    RecordingFeedback feedback;
};

}  // namespace vandrel
