// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_boundary.h"

#include <QCoreApplication>

#include "model/user_error.h"
#include "user_messages.h"

namespace vandrel {

QString InternalErrorText(const char* what) {
    return QCoreApplication::translate("vandrel::CommandBoundary",
                                       "Internal error: %1 - please report it.")
        .arg(QString::fromUtf8(what));
}

bool RunCommand(UserMessages& messages, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const UserError& e) {
        messages.Error(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        // Everything the user can act on is a UserError; anything else is the program's fault
        // and is reported as such rather than passing for something the user got wrong.
        messages.Error(InternalErrorText(e.what()));
    } catch (...) {
        messages.Error(InternalErrorText("an exception that is not a standard one"));
    }
    return false;
}

}  // namespace vandrel
