// SPDX-License-Identifier: GPL-3.0-or-later
// The sample store with a second writer: the window never replaces rows another program wrote
// since it loaded the store, unless the user says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "files/settings.h"
#include "samples/sample_store_keeper.h"
#include "samples/sample_table.h"
#include "support/sample_rows.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

std::vector<std::string> NumbersIn(const std::filesystem::path& store) {
    SampleTable table;
    table.LoadFromFile(store);
    std::vector<std::string> numbers;
    for (const SampleRecord& row : table.Records()) {
        numbers.push_back(row.Sample_No);
    }
    return numbers;
}

// The runner (or a second window) saves its own table into the store.
void SaveFromElsewhere(const std::filesystem::path& store, const std::string& number) {
    SampleTable theirs;
    theirs.ReplaceRecords({MakeSample(number)});
    SampleStoreKeeper(store).Save(theirs);
}

struct StoreFixture : WindowFixture {
    std::filesystem::path store = SampleStorePath(window.CurrentSettings());
    StoreFixture() {
        window.Table().ReplaceRecords({MakeSample("first")});
        window.close();  // saves the store, as a first session of work would
        window.show();
        QApplication::processEvents();
    }
};

TEST(StoreGuard, AnUnchangedWindowTakesTheRowsAnotherProgramWrote) {
    StoreFixture f;
    SaveFromElsewhere(f.store, "runner");
    f.window.close();
    EXPECT_EQ(NumbersIn(f.store), std::vector<std::string>({"runner"}));
    EXPECT_EQ(f.window.Table().Records().front().Sample_No, "runner");
    EXPECT_TRUE(f.messages.questions.isEmpty());
    // Coming back to the window shows a newer store at once.
    SaveFromElsewhere(f.store, "window two");
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(&f.window);
    ASSERT_TRUE(f.window.isActiveWindow());
    EXPECT_EQ(f.window.Table().Records().front().Sample_No, "window two");
    EXPECT_EQ(NumbersIn(f.store), std::vector<std::string>({"window two"}));
}

TEST(StoreGuard, ChangesOnBothSidesAreTheUsersChoice) {
    struct Case {
        int choice;
        std::vector<std::string> store;  // what the store holds after the close
        bool closed;
    };
    const Case cases[] = {
        {0, {"mine"}, true},      // keep mine
        {1, {"runner"}, true},    // keep the file's
        {2, {"runner"}, true},    // save mine as..., below
        {-1, {"runner"}, false},  // the question closed: nothing replaced, still open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        StoreFixture f;
        f.window.Table().ReplaceRecords({MakeSample("mine")});
        SaveFromElsewhere(f.store, "runner");
        const QString copy = QDir(f.appData.path()).filePath(QStringLiteral("mine.XML"));
        f.dialogs.answer = copy;
        f.messages.choice = c.choice;
        f.window.close();
        ASSERT_EQ(f.messages.questions.size(), 1);
        EXPECT_TRUE(f.messages.questions[0].startsWith(QStringLiteral("The sample store ")));
        EXPECT_TRUE(f.messages.questions[0].endsWith(
            QStringLiteral("[Keep mine|Keep the file's|Save mine as...]")));
        EXPECT_EQ(NumbersIn(f.store), c.store);
        EXPECT_EQ(f.window.isVisible(), !c.closed);
        if (c.choice == 2) {
            EXPECT_EQ(NumbersIn(copy.toStdString()), std::vector<std::string>({"mine"}));
        }
        EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    }
}

TEST(StoreGuard, SaveMineAsCancelledKeepsTheWindowOpenAndTheStoreAsItIs) {
    StoreFixture f;
    f.window.Table().ReplaceRecords({MakeSample("mine")});
    SaveFromElsewhere(f.store, "runner");
    f.messages.choice = 2;
    f.dialogs.answer.clear();  // the save dialog cancelled
    f.window.close();
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_EQ(NumbersIn(f.store), std::vector<std::string>({"runner"}));
    EXPECT_EQ(f.window.Table().Records().front().Sample_No, "mine");
}

}  // namespace
}  // namespace vandrel::test
