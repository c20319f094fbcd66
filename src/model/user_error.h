// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A command refused or failed for a reason the user can act on: a bad value, an unreadable file, a
// run the numbers cannot carry. Its text is the message the user is shown, word for word. Every
// other exception is the program's own fault, and the window reports it as such.
namespace vandrel {

class UserError : public std::runtime_error {
  public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vandrel
