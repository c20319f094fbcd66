// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vandrel {
namespace {

// Where the build puts the compiled translations among the program's resources.
constexpr auto kOwnFolder = ":/i18n";

// Loads the first file prefix_<language>.qm of the languages found in folder.
QTranslator* LoadFirst(QCoreApplication& app, const QStringList& languages, const QString& prefix,
                       const QString& folder, QString* found) {
    for (const QString& language : languages) {
        // "de-DE" names the file vandrel_de_DE.qm; "de" is tried after it.
        QString name = language;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        QStringList tries{name};
        if (name.contains(QLatin1Char('_'))) {
            tries << name.section(QLatin1Char('_'), 0, 0);
        }
        for (const QString& attempt : tries) {
            if (attempt.startsWith(QLatin1String("en"))) {
                // English is the language the texts are written in; a later language in the
                // list must not override a user who asked for English first.
                return nullptr;
            }
            auto* translator = new QTranslator(&app);
            if (translator->load(prefix + QLatin1Char('_') + attempt, folder)) {
                if (found != nullptr) {
                    *found = attempt;
                }
                return translator;
            }
            delete translator;
        }
    }
    return nullptr;
}

}  // namespace

QStringList SystemLanguages() {
    return QLocale::system().uiLanguages();
}

QString InstallTranslations(QCoreApplication& app, const QStringList& languages) {
    QString language;
    QTranslator* own = LoadFirst(app, languages, QStringLiteral("vandrel"),
                                 QString::fromLatin1(kOwnFolder), &language);
    if (own == nullptr) {
        return {};
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts (the buttons of standard dialogs) in the same language, when installed.
    if (QTranslator* qt = LoadFirst(app, {language}, QStringLiteral("qtbase"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath), nullptr)) {
        QCoreApplication::installTranslator(qt);
    }
    return language;
}

}  // namespace vandrel
