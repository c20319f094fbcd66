// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// What each control of the Definition page (and the Samples page's check box) is called on the
// screen, for those who address the controls by name: the runner's --set and --check.
namespace vandrel {

struct ControlCaption {
    std::string_view name;     // the control's name, as --set and --check take it
    std::string_view group;    // the title of the group it sits in, with which start for two
    std::string_view caption;  // its own label or text, as the window shows it
    bool field = true;         // a field takes a text (--set); otherwise a button (--check)
};

// Every field and button, in the page's reading order.
std::span<const ControlCaption> ControlCaptions();

}  // namespace vandrel
