// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user_error.h"

namespace vandrel {

// Builds the English message once, when the error is made, and keeps the template, arguments and
// any reason beside it for translation. The template is held as a bare pointer, so its text must
// outlive the error and its copies, as a string literal does.
UserError::UserError(const char* messageTemplate, std::vector<std::string> arguments)
    : std::runtime_error(FillTemplate(messageTemplate, arguments)),
      m_template(messageTemplate),
      m_arguments(std::make_shared<const std::vector<std::string>>(std::move(arguments))) {}

namespace {

std::vector<std::string> WithReason(std::vector<std::string> arguments, const UserError& reason) {
    arguments.emplace_back(reason.what());
    return arguments;
}

}  // namespace

// The text is filled from a copy of the arguments before the originals are moved into the member.
UserError::UserError(const char* messageTemplate, std::vector<std::string> arguments,
                     const UserError& reason)
    : std::runtime_error(FillTemplate(messageTemplate, WithReason(arguments, reason))),
      m_template(messageTemplate),
      m_arguments(std::make_shared<const std::vector<std::string>>(std::move(arguments))),
      m_reason(std::make_shared<const UserError>(reason)) {}

const std::vector<std::string>& UserError::Arguments() const noexcept {
    // Gives a message without arguments a lasting object to refer to.
    static const std::vector<std::string> kNone;
    return m_arguments ? *m_arguments : kNone;
}

std::string FillTemplate(const std::string& messageTemplate,
                         const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(messageTemplate.size());
    for (std::size_t i = 0; i < messageTemplate.size(); ++i) {
        const char c = messageTemplate[i];
        // Only one digit is read, so %10 means %1 followed by 0.
        if (c == '%' && i + 1 < messageTemplate.size() && messageTemplate[i + 1] >= '1' &&
            messageTemplate[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(messageTemplate[i + 1] - '1');
            if (n < arguments.size()) {
                // Inserted text is not scanned again: a %2 inside a file name stays as written.
                out += arguments[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace vandrel
