// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "files/parameter_file.h"
#include "files/settings.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Opens files through the main window in three ways, by start-up path, recent-files entry and
// drop, and reads the outcome from the page's fields, the window title and the recorded messages.
// Input is written with SaveParameterFile into the fixture's temporary folder, which also holds
// the window's settings, so a new fixture starts with an empty recent list. Message boxes and file
// dialogs are recorders that return at once. A test must therefore set dialogs.answer before
// calling a command that asks for a file name.
TEST(StartupFile, AParameterFileOpensOnThePageWhateverTheCaseOfItsExtension) {
    for (const char* name : {"model.PRM", "model.prm"}) {
        SCOPED_TRACE(name);
        WindowFixture f;
        ModelParameters other;
        // A new page shows 3700.0 here, so 3000 can appear in the field only if the file was read.
        other.t1 = 3000;
        other.nPoints = 7;
        const QString path = QDir(f.appData.path()).filePath(QString::fromLatin1(name));
        SaveParameterFile(path.toStdString(), other);

        f.window.OpenFileAtStartup(path);
        EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
        // Field text is right-aligned with blanks, and the comparison includes them: 3000 with one
        // decimal fills seven characters, 7 fills four.
        EXPECT_EQ(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 3000.0"));
        EXPECT_EQ(f.Find<QLineEdit>("eNPoints")->text(), QStringLiteral("   7"));
        // As after the Open command, the next Open dialog starts in the file's folder.
        f.dialogs.answer.clear();
        // The empty answer cancels the dialog, so this call only records the folder it would have
        // started in.
        f.window.OpenParameters();
        // A count of one also shows that opening at start-up asked for no file; the next line
        // indexes the list and needs the entry.
        ASSERT_EQ(f.dialogs.opened.size(), 1);
        EXPECT_EQ(f.dialogs.opened[0].folder, QFileInfo(path).absolutePath());
    }
}

TEST(StartupFile, AFileItCannotOpenIsAnErrorNamingItAndThePageStaysAsItWas) {
    struct Case {
        const char* name;
        const char* messageStart;
    };
    // None of these files is created. The extension, in either case, decides which message
    // appears.
    const Case cases[] = {
        {"run.vandrel", "The session file "},
        {"RUN.VANDREL", "The session file "},
        {"notes.doc", "Vandrel cannot open "},
        {"no-extension", "Vandrel cannot open "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        const QString path = QDir(f.appData.path()).filePath(QString::fromLatin1(c.name));
        f.window.OpenFileAtStartup(path);
        ASSERT_EQ(f.messages.errors.size(), 1);
        const QString message = f.messages.errors[0];
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.messageStart) + path))
            << message.toStdString();
        EXPECT_EQ(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 3700.0"));
    }
    // A fixed path lets the whole message be compared, including the list of extensions.
    WindowFixture f;
    f.window.OpenFileAtStartup(QStringLiteral("/nowhere/notes.doc"));
    EXPECT_EQ(f.messages.errors,
              QStringList({"Vandrel cannot open /nowhere/notes.doc: it opens .PRM, .vandrel, .XLS, "
                           ".XLSX, .CSV, .TSV and .TXT files."}));
}

TEST(StartupFile, AMissingParameterFileIsReportedAsTheOpenCommandReportsIt) {
    WindowFixture f;
    const QString missing = QDir(f.appData.path()).filePath(QStringLiteral("missing.PRM"));
    f.window.OpenFileAtStartup(missing);
    // The same path now goes in through the dialog. Comparing the two errors with each other
    // leaves their wording free, and the non-empty check rules out two blank ones.
    f.dialogs.answer = missing;
    f.window.OpenParameters();
    ASSERT_EQ(f.messages.errors.size(), 2);
    EXPECT_FALSE(f.messages.errors[0].isEmpty());
    EXPECT_EQ(f.messages.errors[0], f.messages.errors[1]);
}

// Returns full paths in menu order, newest first. They come from the tool tips, because an entry's
// text holds just a number and the file name. The name prefix leaves out ClearRecentFiles1.
QStringList RecentEntries(const MainWindow& window) {
    QStringList entries;
    for (QAction* action : window.RecentFiles()->actions()) {
        if (action->objectName().startsWith(QStringLiteral("RecentFile"))) {
            entries << action->toolTip();
        }
    }
    return entries;
}

// A parameter file or session opened or saved heads File > Open Recent and names the window; the
// list outlives the window (even one closed by its close box) and opens its files again.
TEST(RecentFiles, OpenedAndSavedFilesAreListedKeptAndOpenedAgain) {
    WindowFixture f;
    const QString prm = QDir(f.appData.path()).filePath(QStringLiteral("granite.PRM"));
    const QString session = QDir(f.appData.path()).filePath(QStringLiteral("run one.vandrel"));
    ModelParameters other;
    other.t1 = 3100;
    SaveParameterFile(prm.toStdString(), other);
    EXPECT_EQ(RecentEntries(f.window), QStringList());

    f.window.OpenFileAtStartup(prm);
    EXPECT_EQ(f.window.windowTitle(),
              QStringLiteral("granite.PRM - U-Th-Pb isotope mobility modelling"));
    f.dialogs.answer = session;
    f.window.SaveSession();
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_EQ(RecentEntries(f.window), QStringList({session, prm}));
    EXPECT_EQ(f.window.windowTitle(),
              QStringLiteral("run one.vandrel - U-Th-Pb isotope mobility modelling"));
    f.window.OpenFileAtStartup(prm);  // once only, at the head again
    EXPECT_EQ(RecentEntries(f.window), QStringList({prm, session}));

    // Another window on the same settings lists them, and its entry opens the file.
    MainWindowOptions options = f.Options();
    // The first window is still open, so the list must reach this one without waiting for a close.
    MainWindow second(options);
    EXPECT_EQ(RecentEntries(second), QStringList({prm, session}));
    QAction* first = second.RecentFiles()->findChild<QAction*>(QStringLiteral("RecentFile1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&1 granite.PRM"));
    // Overwrites the field so that 3100.0 can come only from the triggered entry.
    second.findChild<QLineEdit*>(QStringLiteral("eT1"))->setText(QStringLiteral("1.0"));
    first->trigger();
    EXPECT_EQ(second.findChild<QLineEdit*>(QStringLiteral("eT1"))->text(),
              QStringLiteral(" 3100.0"));

    second.RecentFiles()->findChild<QAction*>(QStringLiteral("ClearRecentFiles1"))->trigger();
    EXPECT_EQ(RecentEntries(second), QStringList());
    // Reads the settings back from disk, since an empty menu alone would not show that the
    // clearing was saved.
    EXPECT_TRUE(ReadSettings(SettingsPaths(f.appData.path().toStdString())).recentFiles.empty());
}

// A file dropped on the window is opened as the command line opens it; more than one file at a
// time is refused before it is dropped.
TEST(RecentFiles, AFileDroppedOnTheWindowIsOpened) {
    WindowFixture f;
    const QString prm = QDir(f.appData.path()).filePath(QStringLiteral("dropped.prm"));
    ModelParameters other;
    other.t1 = 2900;
    SaveParameterFile(prm.toStdString(), other);

    // Both URLs name one file, so the refusal depends on the number of URLs. The event keeps only
    // a pointer to the mime data, which must outlive it.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(prm), QUrl::fromLocalFile(prm)});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(prm)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &drop);
    // Polls while events run, so the file may be opened after the drop handler has returned. The
    // error check has to follow this wait.
    QTRY_COMPARE(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 2900.0"));
    EXPECT_TRUE(f.messages.errors.isEmpty());
}

}  // namespace
}  // namespace vandrel::test
