// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_contents.h"

#include <algorithm>
#include <string>

#include "model/page_fields.h"
#include "model/wired_page.h"

namespace vandrel {
namespace {

// Copies the Definition page into a session state and plays such a state back onto a page. Both
// directions go by name: capturing asks the page for the session's fields and checkable buttons,
// restoring walks the two maps held in the state. Start modes are told apart because they are
// clicked in a pass of their own. "Show samples" travels with the buttons but is not set on the
// page here.
bool IsStartMode(std::string_view name) {
    return std::find(kStartModeGroup.begin(), kStartModeGroup.end(), name) != kStartModeGroup.end();
}

}  // namespace

SessionState CaptureSession(const DefinitionPage& page, bool showSamples,
                            const std::vector<SampleRecord>& samples,
                            std::optional<std::uint64_t> seed) {
    SessionState state;
    for (std::string_view name : SessionFieldNames()) {
        state.fields.emplace(std::string(name), page.Text(name));
    }
    for (const PageButton& button : PageButtons()) {
        if (button.checkable && button.name != kShowSamples) {
            state.buttons.emplace(std::string(button.name), page.IsChecked(button.name));
        }
    }
    state.buttons.emplace(std::string(kShowSamples), showSamples);
    state.samples = samples;
    state.seed = seed;
    return state;
}

void RestoreSession(const SessionState& state, DefinitionPage& page,
                    const std::function<void(std::string_view)>& click) {
    for (const auto& [name, checked] : state.buttons) {
        if (checked && IsStartMode(name)) {
            click(name);
        }
    }
    for (const auto& [name, checked] : state.buttons) {
        if (name == kShowSamples || IsStartMode(name)) {
            continue;
        }
        // An unchecked radio button is skipped, since a click would choose it. A check box is set
        // either way, so a stored false clears it.
        if (!RadioGroupOf(name).empty()) {
            if (checked) {
                click(name);
            }
        } else {
            page.SetChecked(name, checked);
        }
    }
    for (const auto& [name, text] : state.fields) {
        page.SetText(name, text);
    }
}

std::optional<bool> ShowSamplesOf(const SessionState& state) {
    const auto show = state.buttons.find(kShowSamples);
    return show == state.buttons.end() ? std::nullopt : std::optional<bool>(show->second);
}

}  // namespace vandrel
