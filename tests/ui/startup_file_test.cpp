// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QDir>

#include "files/parameter_file.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

TEST(StartupFile, AParameterFileOpensOnThePageWhateverTheCaseOfItsExtension) {
    for (const char* name : {"model.PRM", "model.prm"}) {
        SCOPED_TRACE(name);
        WindowFixture f;
        ModelParameters other;
        other.t1 = 3000;
        other.nPoints = 7;
        const QString path = QDir(f.appData.path()).filePath(QString::fromLatin1(name));
        SaveParameterFile(path.toStdString(), other);

        f.window.OpenFileAtStartup(path);
        EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
        EXPECT_EQ(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 3000.0"));
        EXPECT_EQ(f.Find<QLineEdit>("eNPoints")->text(), QStringLiteral("   7"));
        // As after the Open command, the next Open dialog starts in the file's folder.
        f.dialogs.answer.clear();
        f.window.OpenParameters();
        ASSERT_EQ(f.dialogs.opened.size(), 1);
        EXPECT_EQ(f.dialogs.opened[0].folder, QFileInfo(path).absolutePath());
    }
}

TEST(StartupFile, AFileItCannotOpenIsAnErrorNamingItAndThePageStaysAsItWas) {
    struct Case {
        const char* name;
        const char* messageStart;
    };
    const Case cases[] = {
        {"run.vandrel", "The session file "},
        {"RUN.VANDREL", "The session file "},
        {"notes.txt", "Vandrel cannot open "},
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
    WindowFixture f;
    f.window.OpenFileAtStartup(QStringLiteral("/nowhere/notes.txt"));
    EXPECT_EQ(f.messages.errors,
              QStringList({"Vandrel cannot open /nowhere/notes.txt: it opens .PRM and .vandrel "
                           "files."}));
}

TEST(StartupFile, AMissingParameterFileIsReportedAsTheOpenCommandReportsIt) {
    WindowFixture f;
    const QString missing = QDir(f.appData.path()).filePath(QStringLiteral("missing.PRM"));
    f.window.OpenFileAtStartup(missing);
    f.dialogs.answer = missing;
    f.window.OpenParameters();
    ASSERT_EQ(f.messages.errors.size(), 2);
    EXPECT_FALSE(f.messages.errors[0].isEmpty());
    EXPECT_EQ(f.messages.errors[0], f.messages.errors[1]);
}

}  // namespace
}  // namespace vandrel::test
