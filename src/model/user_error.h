// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/translatable.h"

// A command refused or failed for a reason the user can act on: a bad value, an unreadable file, a
// run the numbers cannot carry. Its text is the message the user is shown, word for word. Every
// other exception is the program's own fault, and the window reports it as such.
//
// A message put together from parts (a file name, a cell, a number) can be thrown as a template
// with %1, %2, ... and its arguments: what() is the English text filled in, and the window
// translates the template (context "vandrel::Messages") before it fills in the same arguments.
namespace vandrel {

class UserError : public std::runtime_error {
  public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
    UserError(const char* messageTemplate, std::vector<std::string> arguments);
    // A message whose last part is the reason another one gives ("The session file %1 cannot be
    // read: %2", the reason filling %2): the reason is kept whole, so that the window translates
    // it as well, and fills the number after the arguments.
    UserError(const char* messageTemplate, std::vector<std::string> arguments,
              const UserError& reason);

    // The template the message was made from, or nullptr for a message given whole.
    const char* Template() const noexcept { return m_template; }
    // The template's arguments, %1 first (empty for a message given whole).
    const std::vector<std::string>& Arguments() const noexcept;
    // The message filling the number after the arguments, or nullptr.
    const UserError* Reason() const noexcept { return m_reason.get(); }

  private:
    const char* m_template = nullptr;
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const std::vector<std::string>> m_arguments;
    std::shared_ptr<const UserError> m_reason;
};

// The template with %1 ... %9 replaced by the arguments; a number with no argument stays as it is.
std::string FillTemplate(const std::string& messageTemplate,
                         const std::vector<std::string>& arguments);

}  // namespace vandrel
