// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_page.h"

#include <stdexcept>

#include "number_text.h"
#include "page_fields.h"

namespace vandrel {

// Keeps the page's state in maps from control name to value, filled here once; later calls change
// values but add no text field or button. Reading or setting an unknown one of these throws, so a
// misspelt name shows up at once. Text changes are announced through a callback, button changes
// are not, and warnings are collected in order for later reading.
MemoryDefinitionPage::MemoryDefinitionPage() {
    const ModelParameters defaults;
    for (const ParameterField& field : AllParameterFields()) {
        const double value = std::visit(
            [&](auto member) { return static_cast<double>(defaults.*member); }, field.value);
        m_texts.emplace(std::string(field.name), FormatDisplay(value, field.pattern));
    }
    for (std::string_view name : kScaleFields) {
        m_texts.emplace(std::string(name), std::string(kScaleFieldInitialText));
    }
    for (auto group : {std::span<const std::string_view>(kStartModeGroup),
                       std::span<const std::string_view>(kMuModeGroup),
                       std::span<const std::string_view>(kMuModeMixGroup),
                       std::span<const std::string_view>(kChangeModeGroup)}) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            m_checked.emplace(std::string(group[i]), i == 0);
        }
    }
    // Kept out of the loop above because here the second button, not the first, starts checked.
    m_checked.emplace(std::string(kReferenceGroup[0]), false);
    m_checked.emplace(std::string(kReferenceGroup[1]), true);
    m_checked.emplace(std::string(kUseMinMax), false);
    m_checked.emplace(std::string(kShowSamples), false);
    m_groupVisible.emplace(std::string(kGroupStartUniform), true);
    m_groupVisible.emplace(std::string(kGroupStartMix), false);
}

std::string MemoryDefinitionPage::Text(std::string_view field) const {
    const auto it = m_texts.find(field);
    if (it == m_texts.end()) {
        throw std::invalid_argument("No field named " + std::string(field));
    }
    return it->second;
}

void MemoryDefinitionPage::SetText(std::string_view field, const std::string& text) {
    const auto it = m_texts.find(field);
    if (it == m_texts.end()) {
        throw std::invalid_argument("No field named " + std::string(field));
    }
    if (it->second == text) {
        return;  // an edit control reports a change only when its text differs
    }
    // Stored before the callback runs, so a handler that calls Text() sees the new value. A
    // handler that sets the same text again causes no further call, since equal text returns
    // above.
    it->second = text;
    if (onTextChanged) {
        onTextChanged(field);
    }
}

bool MemoryDefinitionPage::IsChecked(std::string_view button) const {
    const auto it = m_checked.find(button);
    if (it == m_checked.end()) {
        throw std::invalid_argument("No button named " + std::string(button));
    }
    return it->second;
}

void MemoryDefinitionPage::SetChecked(std::string_view button, bool checked) {
    const auto it = m_checked.find(button);
    if (it == m_checked.end()) {
        throw std::invalid_argument("No button named " + std::string(button));
    }
    if (checked) {
        // The group is cleared first and the button set afterwards, so it ends checked even if its
        // group lists it too. Each name in the group must be in m_checked, as the result of find
        // is used untested. Unchecking touches the button alone and can leave a group with none
        // checked.
        for (std::string_view other : RadioGroupOf(button)) {
            m_checked.find(other)->second = false;
        }
    }
    it->second = checked;
}

void MemoryDefinitionPage::SetGroupVisible(std::string_view group, bool visible) {
    // Adds a name not seen before, so an unknown group is accepted here, unlike an unknown text
    // field or button.
    m_groupVisible[std::string(group)] = visible;
}

void MemoryDefinitionPage::ShowWarning(const std::string& message) {
    m_warnings.push_back(message);
}

bool MemoryDefinitionPage::IsGroupVisible(std::string_view group) const {
    const auto it = m_groupVisible.find(group);
    // An unknown group counts as hidden.
    return it != m_groupVisible.end() && it->second;
}

bool MemoryDefinitionPage::HasControl(std::string_view name) const {
    return m_texts.contains(name);
}
bool MemoryDefinitionPage::HasButton(std::string_view name) const {
    return m_checked.contains(name);
}

}  // namespace vandrel
