// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "definition_page.h"

// A Definition page held in memory, for the headless runner and the tests. It starts as the
// window's page starts: every parameter field showing its default, the graph scales at "0.0",
// the first button of each radio group checked (the reference group on the Stacey-Kramers model),
// no check box ticked and the mixed-start group hidden.
namespace vandrel {

class MemoryDefinitionPage : public DefinitionPage {
  public:
    MemoryDefinitionPage();

    std::string Text(std::string_view field) const override;
    void SetText(std::string_view field, const std::string& text) override;
    bool IsChecked(std::string_view button) const override;
    void SetChecked(std::string_view button, bool checked) override;
    void SetGroupVisible(std::string_view group, bool visible) override;
    void ShowWarning(const std::string& message) override;

    bool IsGroupVisible(std::string_view group) const;
    bool HasControl(std::string_view name) const;
    bool HasButton(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Texts() const { return m_texts; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // Called with the field's name whenever a text changes.
    std::function<void(std::string_view)> onTextChanged;

  private:
    std::map<std::string, std::string, std::less<>> m_texts;
    std::map<std::string, bool, std::less<>> m_checked;
    std::map<std::string, bool, std::less<>> m_groupVisible;
    std::vector<std::string> m_warnings;
};

}  // namespace vandrel
