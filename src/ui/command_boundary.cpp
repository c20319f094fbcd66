// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_boundary.h"

#include <QCoreApplication>

#include "model/translatable.h"
#include "model/user_error.h"
#include "user_messages.h"

namespace vandrel {
namespace {

QString TranslatedMessage(const char* english) {
    return QCoreApplication::translate(kMessagesContext, english);
}

}  // namespace

QString InternalErrorText(const char* what) {
    return QCoreApplication::translate("vandrel::CommandBoundary",
                                       "Internal error: %1 - please report it.")
        .arg(QString::fromUtf8(what));
}

QString UserErrorText(const UserError& error) {
    if (error.Template() == nullptr) {
        // A message given whole is looked up as it stands; one not marked stays in English.
        return TranslatedMessage(error.what());
    }
    QString text = TranslatedMessage(error.Template());
    // An argument may itself be a marked text ("Disk full"); file names and numbers stay.
    for (const std::string& argument : error.Arguments()) {
        text = text.arg(TranslatedMessage(argument.c_str()));
    }
    return text;
}

bool RunCommand(UserMessages& messages, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const UserError& e) {
        messages.Error(UserErrorText(e));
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
