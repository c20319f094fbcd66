// SPDX-License-Identifier: GPL-3.0-or-later
#include "wired_page.h"

#include <array>
#include <stdexcept>

#include "page_fields.h"

namespace vandrel {
namespace {

// Ties each button name to the controller method its click runs, and drives an in-memory page
// through that table without a window. Click looks up the name, checks the button if it can be
// checked and then calls the action on the model. Type writes text into the page, whose text
// callback passes the field name to the model.
constexpr std::array kPageButtons = {
    PageButton{.name = kUniformStart, .action = &ModelController::ChooseUniformStart},
    PageButton{.name = kMixedStart, .action = &ModelController::ChooseMixedStart},
    PageButton{.name = kSingleStage, .action = &ModelController::ChooseSingleStage},
    PageButton{.name = kTwoStage, .action = &ModelController::ChooseTwoStage},
    PageButton{.name = kRandomMu},
    PageButton{.name = kSteppedMu},
    PageButton{.name = kRandomMuMix},
    PageButton{.name = kSteppedMuMix},
    PageButton{.name = kRandomChange},
    PageButton{.name = kSteppedChange},
    PageButton{.name = kInverseSteppedChange},
    PageButton{.name = kUseMinMax},
    PageButton{.name = kShowSamples},
    PageButton{.name = kCalculateModelValues,
               .action = &ModelController::CalculateModelValues,
               .checkable = false},
};

}  // namespace

std::span<const PageButton> PageButtons() {
    return kPageButtons;
}

const PageButton& PageButtonNamed(std::string_view name) {
    for (const PageButton& button : kPageButtons) {
        if (button.name == name) {
            return button;
        }
    }
    throw std::runtime_error("No radio button or check box named " + std::string(name));
}

// The source must not be null, since it is dereferenced here. The class declares random and page
// before model, so both exist when the model is built from them.
WiredPage::WiredPage(std::unique_ptr<RandomSource> source)
    : random(std::move(source)), model(page, *random) {
    // The callback holds this, so the object must stay at its address; the deleted copy operations
    // also rule out moving it.
    page.onTextChanged = [this](std::string_view field) { model.FieldEdited(field); };
    model.Reset();
}

void WiredPage::Click(std::string_view button) {
    const PageButton& entry = PageButtonNamed(button);
    if (entry.checkable) {
        page.SetChecked(button, true);
    }
    if (entry.action != nullptr) {
        (model.*entry.action)();
    }
}

void WiredPage::Type(std::string_view field, const std::string& text) {
    if (!page.HasControl(field)) {
        throw std::runtime_error("No field named " + std::string(field));
    }
    page.SetText(field, text);
}

}  // namespace vandrel
