/*
 * Connects the page's controls to the model: clicks and typed text come in by control name and
 * reach the page and its controller. A constant table pairs button names with controller methods,
 * and a click updates the page before calling the method. Text edits reach the model through the
 * page's text-changed callback. Unknown names throw.
 */
#include "page_session.h"

#include <array>
#include <stdexcept>

#include "page_fields.h"

namespace vandrel {
namespace {

// Actions are paired by position in the header's groups, so reordering a group there would attach
// its actions to the wrong buttons.
constexpr std::array kPageButtons = {
    PageButton{.name = kStartModeGroup[0], .action = &ModelController::ChooseUniformStart},
    PageButton{.name = kStartModeGroup[1], .action = &ModelController::ChooseMixedStart},
    PageButton{.name = kReferenceGroup[0], .action = &ModelController::ChooseSingleStage},
    PageButton{.name = kReferenceGroup[1], .action = &ModelController::ChooseTwoStage},
    PageButton{.name = kMuModeGroup[0]},
    PageButton{.name = kMuModeGroup[1]},
    PageButton{.name = kMuModeMixGroup[0]},
    PageButton{.name = kMuModeMixGroup[1]},
    PageButton{.name = kChangeModeGroup[0]},
    PageButton{.name = kChangeModeGroup[1]},
    PageButton{.name = kChangeModeGroup[2]},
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

// The source must not be null, since the model is given a reference to the object it owns.
PageSession::PageSession(std::unique_ptr<RandomSource> source)
    : random(std::move(source)), model(page, *random) {
    // The callback holds this session's address, so the session must stay where it was built.
    page.onTextChanged = [this](std::string_view field) { model.FieldEdited(field); };
    model.Reset();
}

void PageSession::Click(std::string_view button) {
    const PageButton& entry = PageButtonNamed(button);
    // The state is set first, so the action finds the button already checked.
    if (entry.checkable) {
        page.SetChecked(button, true);
    }
    if (entry.action != nullptr) {
        (model.*entry.action)();
    }
}

void PageSession::Type(std::string_view field, const std::string& text) {
    if (!page.HasControl(field)) {
        throw std::runtime_error("No field named " + std::string(field));
    }
    page.SetText(field, text);
}

}  // namespace vandrel
