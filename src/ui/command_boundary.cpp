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
    } catch (const std::logic_error& e) {
        messages.Error(InternalErrorText(e.what()));
    } catch (const std::exception& e) {
        // The system's own refusals (out of memory, a file system error) carry their own words.
        messages.Error(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace vandrel
