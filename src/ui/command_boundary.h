// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include <QString>

// The one place where a command's exception ends: a user error is shown as it is worded, any
// other fault as the program's own, so that a bug is never passed off as the user's mistake.
// Qt's signal machinery must not see an exception, so every handler the window connects runs
// through here.
namespace vandrel {

class UserError;
class UserMessages;

// Runs the command; returns false when it threw, after showing why.
bool RunCommand(UserMessages& messages, const std::function<void()>& command);

// The text shown for a user error: its message in the user's language, as the translation has
// it; the English message where it has none.
QString UserErrorText(const UserError& error);

// A warning of the model fit, kept in English, in the language of the window: the template it
// was filled from is translated and filled with the same parts.
QString FitWarningText(const std::string& english);

// The text shown for a fault of the program itself.
QString InternalErrorText(const char* what);

}  // namespace vandrel
