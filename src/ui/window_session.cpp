/*
 * Copies the Definition page, the sample table and the seed into a SessionState, and puts the
 * page's part of such a state back. Both directions treat kShowSamples apart from the other
 * buttons, since its state comes from the caller.
 */
#include "window_session.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "model/page_fields.h"
#include "model/page_session.h"
#include "samples/sample_table.h"

namespace vandrel {

SessionState CaptureWindowSession(const DefinitionPage& page, bool showSamples,
                                  const SampleTable& table, std::optional<std::uint64_t> seed) {
    SessionState state;
    for (const ParameterField& field : AllParameterFields()) {
        state.fields.emplace(std::string(field.name), page.Text(field.name));
    }
    for (std::string_view name : kScaleFields) {
        state.fields.emplace(std::string(name), page.Text(name));
    }
    for (const PageButton& button : PageButtons()) {
        if (button.checkable && button.name != kShowSamples) {
            state.buttons.emplace(std::string(button.name), page.IsChecked(button.name));
        }
    }
    // The loop above skips this name: emplace keeps an entry that is already there, so an earlier
    // one would win over showSamples.
    state.buttons.emplace(std::string(kShowSamples), showSamples);
    state.samples = table.Records();
    state.seed = seed;
    return state;
}

void RestoreWindowPage(const SessionState& state, DefinitionPage& page, QWidget& pageWidget) {
    SessionState onPage = state;
    // Works on a copy, so the caller's state keeps the entry it still has to apply.
    onPage.buttons.erase(std::string(kShowSamples));
    RestorePage(onPage, page, [&](std::string_view name) {
        auto* button =
            pageWidget.findChild<QAbstractButton*>(QString::fromUtf8(name.data(), name.size()));
        if (button != nullptr) {
            button->click();
        }
    });
}

}  // namespace vandrel
