// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "ui/translations.h"

// The German window: the user's languages say German, as on a German desktop, before the
// application starts; the translations are then chosen the way the program chooses them.
QString g_installedLanguage;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LANGUAGE", "de");
    qputenv("LANG", "de_DE.UTF-8");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VandrelTests"));
    g_installedLanguage = vandrel::InstallTranslations(app, vandrel::SystemLanguages());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
