// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The Definition page as the model logic sees it: named edit fields, radio buttons, check boxes
// and group boxes. The Qt page and the in-memory page of the headless runner and the tests both
// implement it, so that they share one logic.
namespace vandrel {

class DefinitionPage {
  public:
    virtual ~DefinitionPage() = default;

    virtual std::string Text(std::string_view field) const = 0;
    // Setting a text counts as an edit: a page reports it to its change listener.
    virtual void SetText(std::string_view field, const std::string& text) = 0;

    virtual bool IsChecked(std::string_view button) const = 0;
    // Checking a radio button unchecks the others of its group; no click handler runs.
    virtual void SetChecked(std::string_view button, bool checked) = 0;

    virtual void SetGroupVisible(std::string_view group, bool visible) = 0;

    // A warning message box with an OK button; returns when the user has closed it.
    virtual void ShowWarning(const std::string& message) = 0;
};

}  // namespace vandrel
