// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "ui/user_guide.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

void WriteGuide(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE html><title>Vandrel user guide</title>");
}

// A window installed in a folder of its own (its program folder is usr/bin there) whose pages
// are never shown, only their addresses kept; the browser answers as showPages says.
struct InstalledWindow {
    QTemporaryDir appData;
    QTemporaryDir installRoot;
    RecordingMessages messages;
    QList<QUrl> shownPages;
    bool showPages = true;
    MainWindow window{Options()};

    MainWindowOptions Options() {
        MainWindowOptions options;
        options.messages = &messages;
        options.appDataFolder = appData.path().toStdString();
        options.programFolder = installRoot.path() + QStringLiteral("/usr/bin");
        QDir().mkpath(*options.programFolder);
        options.openUrl = [this](const QUrl& url) {
            shownPages << url;
            return showPages;
        };
        return options;
    }
};

// Help > User guide shows the installed guide (PREFIX/share/doc/vandrel beside PREFIX/bin) before
// a build tree's copy beside the program, and says where it looked when there is neither.
TEST(UserGuide, HelpOpensTheInstalledGuideElseTheBuildsCopyElseSaysWhereItLooked) {
    InstalledWindow f;
    auto* entry = f.window.findChild<QAction*>(QStringLiteral("Userguide1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("&User guide"));
    const QString root = f.installRoot.path();
    const QString installed = root + QStringLiteral("/usr/share/doc/vandrel/user-guide.html");
    const QString besideProgram = root + QStringLiteral("/usr/bin/user-guide.html");

    entry->trigger();
    EXPECT_TRUE(f.shownPages.isEmpty());
    EXPECT_EQ(f.messages.errors, QStringList(QStringLiteral("The user guide was not found. It was "
                                                            "looked for as %1 and as %2.")
                                                 .arg(installed, besideProgram)));

    WriteGuide(besideProgram);
    entry->trigger();
    EXPECT_EQ(f.shownPages, QList<QUrl>({QUrl::fromLocalFile(besideProgram)}));

    WriteGuide(installed);
    entry->trigger();
    ASSERT_EQ(f.shownPages.size(), 2);
    EXPECT_EQ(f.shownPages.back(), QUrl::fromLocalFile(installed));
    EXPECT_EQ(f.shownPages.back().toString(), QStringLiteral("file://") + installed);

    f.showPages = false;
    f.messages.errors.clear();
    entry->trigger();
    EXPECT_EQ(f.messages.errors,
              QStringList(QStringLiteral("The user guide %1 could not be shown: no program to "
                                         "show web pages was found.")
                              .arg(installed)));
}

// The build made its own copy beside the program: the README's user sections as a page, without
// the developer sections that follow them.
TEST(UserGuide, TheBuildPutsTheReadmesUserSectionsBesideTheProgram) {
    const QStringList places = UserGuidePlaces(QStringLiteral(VANDREL_PROGRAM_FOLDER));
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0], QDir::cleanPath(QStringLiteral(VANDREL_PROGRAM_FOLDER) +
                                         QStringLiteral("/../share/doc/vandrel/user-guide.html")));
    QFile guide(places[1]);
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly)) << places[1].toStdString();
    const QString page = QString::fromUtf8(guide.readAll());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    for (const char* heading : {"<h1>Vandrel</h1>", "<h2>Install</h2>", "<h2>First steps</h2>",
                                "<h2>Headless runner</h2>", "<table>"}) {
        EXPECT_TRUE(page.contains(QLatin1String(heading))) << heading;
    }
    for (const char* developerPart : {"<h2>Layout</h2>", "<h2>How a run flows</h2>", "<!--"}) {
        EXPECT_FALSE(page.contains(QLatin1String(developerPart))) << developerPart;
    }
    // The screenshot is found from the build tree's copy.
    EXPECT_TRUE(
        page.contains(QStringLiteral("src=\"" VANDREL_SOURCE_DIR "/docs/main-window.png\"")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(VANDREL_SOURCE_DIR "/docs/main-window.png")));
}

}  // namespace
}  // namespace vandrel::test
