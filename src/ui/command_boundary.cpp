// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_boundary.h"

#include <string>
#include <vector>

#include <QCoreApplication>

#include "model/fit_warnings.h"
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
    // An argument may itself be a marked text ("Disk full"); file names and numbers stay.
    std::vector<std::string> arguments;
    for (const std::string& argument : error.Arguments()) {
        arguments.push_back(TranslatedMessage(argument.c_str()).toStdString());
    }
    if (const UserError* reason = error.Reason()) {
        arguments.push_back(UserErrorText(*reason).toStdString());
    }
    // Filled in one pass, as what() is: a "%2" inside a file name is not a place to fill.
    return QString::fromStdString(
        FillTemplate(TranslatedMessage(error.Template()).toStdString(), arguments));
}

QString FitWarningText(const std::string& english) {
    for (const char* messageTemplate : FitWarningTemplates()) {
        if (const auto found = MatchTemplate(messageTemplate, english)) {
            std::vector<std::string> arguments;
            for (const std::string& argument : *found) {
                arguments.push_back(TranslatedMessage(argument.c_str()).toStdString());
            }
            return QString::fromStdString(
                FillTemplate(TranslatedMessage(messageTemplate).toStdString(), arguments));
        }
    }
    return TranslatedMessage(english.c_str());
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
