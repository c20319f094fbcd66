// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QCoreApplication;

// The program's own translation (built into it) and Qt's for its standard dialogs and buttons,
// chosen by the user's languages as the system names them (LANGUAGE, then LC_MESSAGES or LANG).
// Only texts change: numbers keep the "." decimal point the pages define in every language.
namespace vandrel {

// Installs both translations for the first of the languages that has one; returns the language
// of the program's translation that was installed ("de"), or an empty text when none was (the
// English texts as written).
QString InstallTranslations(QCoreApplication& app, const QStringList& languages);

// The user's languages, best first, from the system's locale settings.
QStringList SystemLanguages();

}  // namespace vandrel
