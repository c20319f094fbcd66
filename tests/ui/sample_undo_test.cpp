// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "files/settings.h"
#include "samples/sample_store.h"
#include "samples/sample_table.h"
#include "support/fixture_folder.h"
#include "ui/page_control.h"
#include "ui/sample_edit_commands.h"
#include "ui/samples_page.h"
#include "ui/sheet_import_dialog.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Rows that use every field, with texts and values that show any loss on the way: a non-ASCII
// name, a lower-case Show, empty ratios, values with no short decimal form.
std::vector<SampleRecord> EveryFieldRows() {
    SampleRecord a;
    a.Sample_No = "Gr\xC3\xB6nland-7";
    a.Show = "y";
    a.U238Pb204 = 9.123456789012345;
    a.Th232U238 = 3.8;
    a.Pb206Pb204 = 0.1 + 0.2;
    a.Pb207Pb204 = 15.6;
    a.Pb208Pb204 = 38.4;
    a.Pb207Pb206 = 2.0 / 3.0;
    a.Pb208Pb206 = 1e-300;
    SampleRecord b;
    b.Sample_No = "B & <2>";
    b.Pb206Pb204 = 19.0;
    SampleRecord c;  // a row with nothing in it
    SampleRecord d;
    d.Sample_No = "D";
    d.Show = "N";
    d.Pb208Pb204 = -0.0;
    d.Pb207Pb206 = 1.7976931348623157e308;
    return {a, b, c, d};
}

struct EditWindow {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    QTableView* grid = page->Grid();

    explicit EditWindow(const std::vector<SampleRecord>& rows = EveryFieldRows()) {
        f.window.Table().ReplaceRecords(rows);
        page->Refresh();
        f.window.Pages()->SetCurrentPage(page);
        f.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f.window));
        grid->setFocus();
    }
    const std::vector<SampleRecord>& Rows() const { return page->Table().Records(); }
    QAction* Undo() const { return f.Find<QAction>("Undo1"); }
    QAction* Redo() const { return f.Find<QAction>("Redo1"); }
    void Click(const char* button) const {
        QTest::mouseClick(f.Find<QToolButton>(button), Qt::LeftButton);
    }
    void TypeInto(int row, int column, const QString& text) const {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::vector<SampleRecord> Stored() const {
        return LoadSampleStore(
            SampleStorePath(ReadSettings(SettingsPaths(f.appData.path().toStdString()))));
    }
};

TEST(SampleUndo, TheEditMenuFollowsFileWithUndoAndRedoNamingTheirStep) {
    EditWindow w;
    const QList<QAction*> menus = w.f.window.menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[0]->menu()->objectName(), QStringLiteral("File1"));
    ASSERT_NE(menus[1]->menu(), nullptr);
    EXPECT_EQ(menus[1]->menu()->objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(menus[1]->menu()->actions(), QList<QAction*>({w.Undo(), w.Redo()}));
    EXPECT_EQ(w.Undo()->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Z"))}));
    EXPECT_EQ(w.Redo()->shortcuts(),
              QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(w.Undo()->isEnabled());
    EXPECT_FALSE(w.Redo()->isEnabled());

    w.TypeInto(1, 0, QStringLiteral("B-9"));
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo cell edit"));
    EXPECT_TRUE(w.Undo()->isEnabled());
    w.Undo()->trigger();
    EXPECT_EQ(w.Redo()->text(), QStringLiteral("&Redo cell edit"));
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo"));
}

// Each act is one step: undone, the table is as before it, to the last bit, and so is the store;
// redone, as after it. The keys do what the menu entries do.
TEST(SampleUndo, EachEditPasteDeleteAndInsertIsOneStepBackAndForth) {
    EditWindow w;
    const std::vector<SampleRecord> start = w.Rows();
    struct Act {
        const char* what;
        const char* step;
        std::function<void()> act;
    };
    const Act acts[] = {
        {"a typed cell", "cell edit", [&] { w.TypeInto(0, 4, QStringLiteral("18.75")); }},
        {"a typed text", "cell edit", [&] { w.TypeInto(3, 0, QStringLiteral("D-renamed")); }},
        {"an emptied ratio", "cell edit", [&] { w.TypeInto(0, 2, QString()); }},
        {"a paste that appends", "paste",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("P1\tY\nP2\tn\nP3\ty\n"));
             w.grid->setCurrentIndex(w.grid->model()->index(2, 0));
             w.grid->setFocus();
             QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a deleted row", "row delete",
         [&] {
             w.grid->setCurrentIndex(w.grid->model()->index(1, 3));
             w.Click("nbDelete");
         }},
        {"an inserted row", "row insert",
         [&] {
             w.grid->setCurrentIndex(w.grid->model()->index(2, 0));
             w.Click("nbInsert");
         }},
    };
    for (const Act& a : acts) {
        const std::vector<SampleRecord> before = w.Rows();
        a.act();
        ASSERT_TRUE(w.f.messages.errors.isEmpty()) << a.what;
        ASSERT_NE(w.Rows(), before) << a.what;
        EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo ") + QLatin1String(a.step)) << a.what;
        w.Click("nbPost");  // a posted row is still the same step
        const std::vector<SampleRecord> after = w.Rows();

        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.Rows(), before) << a.what;
        EXPECT_EQ(w.Stored(), before) << a.what << ": the store follows the undo";
        EXPECT_EQ(w.grid->model()->rowCount(), static_cast<int>(before.size())) << a.what;
        EXPECT_EQ(w.Redo()->text(), QStringLiteral("&Redo ") + QLatin1String(a.step)) << a.what;

        QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Rows(), after) << a.what;
        EXPECT_EQ(w.Stored(), after) << a.what;
        w.Undo()->trigger();
        EXPECT_EQ(w.Rows(), before) << a.what;
        QTest::keyClick(w.grid, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(w.Rows(), after) << a.what;
        EXPECT_EQ(w.grid->model()->rowCount(), static_cast<int>(after.size())) << a.what;
    }
    // Every step undone, one after the other, gives back the table the window started with.
    for (std::size_t i = 0; i < std::size(acts); ++i) {
        w.Undo()->trigger();
    }
    EXPECT_EQ(w.Rows(), start);
    EXPECT_FALSE(w.Undo()->isEnabled());
    EXPECT_EQ(w.Stored(), start);
}

// A new row left without a value is dropped by the table; its insert goes with it rather than
// leaving a step that would undo nothing.
TEST(SampleUndo, ANewRowLeftEmptyTakesItsInsertStepWithIt) {
    EditWindow w;
    w.TypeInto(0, 1, QStringLiteral("n"));
    w.Click("nbPost");
    const std::vector<SampleRecord> edited = w.Rows();
    w.Click("nbInsert");
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo row insert"));
    w.Click("nbNext");  // leaves the new row untouched
    EXPECT_EQ(w.Rows(), edited);
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo cell edit"));
    EXPECT_FALSE(w.Redo()->isEnabled());

    // Undo on an untouched new row takes back the insert alone.
    w.Click("nbInsert");
    ASSERT_EQ(w.Rows().size(), edited.size() + 1);
    w.Undo()->trigger();
    EXPECT_EQ(w.Rows(), edited);
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo cell edit"));

    // A value typed into the new row is a step of its own after the insert.
    w.Click("nbInsert");
    w.TypeInto(static_cast<int>(w.f.window.Table().CurrentRow()), 0, QStringLiteral("NEW"));
    w.Undo()->trigger();
    EXPECT_EQ(w.Rows().size(), edited.size() + 1);
    w.Undo()->trigger();
    EXPECT_EQ(w.Rows(), edited);
}

// A row is added at the end as a data grid adds it: Down on the last row, or the navigator's
// Append from any row. A row added and left without a value is dropped with its step.
TEST(SampleAppend, DownOnTheLastRowAndAppendAddAnEmptyRowAtTheEnd) {
    const std::vector<SampleRecord> start = EveryFieldRows();
    const int last = static_cast<int>(start.size()) - 1;
    struct Way {
        const char* what;
        std::function<void(EditWindow&)> add;
    };
    const Way ways[] = {
        {"Down on the last row",
         [&](EditWindow& w) {
             w.grid->setCurrentIndex(w.grid->model()->index(last, 4));
             w.grid->setFocus();
             QTest::keyClick(w.grid, Qt::Key_Down);
         }},
        {"Down in an open editor on the last row",
         [&](EditWindow& w) {
             w.grid->setCurrentIndex(w.grid->model()->index(last, 4));
             w.grid->edit(w.grid->currentIndex());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"Append on the first row",
         [&](EditWindow& w) {
             w.grid->setCurrentIndex(w.grid->model()->index(0, 4));
             w.Click("nbAppend");
         }},
    };
    for (const Way& way : ways) {
        EditWindow w(start);
        way.add(w);
        QApplication::processEvents();
        ASSERT_EQ(w.Rows().size(), start.size() + 1) << way.what;
        EXPECT_EQ(w.Rows().back(), SampleRecord{}) << way.what;
        EXPECT_EQ(w.grid->currentIndex().row(), last + 1) << way.what;
        EXPECT_EQ(QApplication::focusWidget(), w.grid) << way.what;
        EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo row append")) << way.what;
        // Down on the new, still empty row adds no second one.
        QTest::keyClick(w.grid, Qt::Key_Down);
        EXPECT_EQ(w.Rows().size(), start.size() + 1) << way.what;

        // A value typed into it keeps it; Down then adds the next.
        w.TypeInto(last + 1, 0, QStringLiteral("NEW-1"));
        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_Down);
        ASSERT_EQ(w.Rows().size(), start.size() + 2) << way.what;
        EXPECT_EQ(w.Rows()[start.size()].Sample_No, "NEW-1") << way.what;
        EXPECT_EQ(w.grid->currentIndex().row(), last + 2) << way.what;

        // Left empty (Up), the last one goes, and with it its step: nothing dangles.
        QTest::keyClick(w.grid, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(w.Rows().size(), start.size() + 1) << way.what;
        EXPECT_EQ(w.grid->model()->rowCount(), static_cast<int>(start.size()) + 1) << way.what;
        EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo cell edit")) << way.what;
        EXPECT_FALSE(w.Redo()->isEnabled()) << way.what;
        w.Undo()->trigger();
        w.Undo()->trigger();
        EXPECT_EQ(w.Rows(), start) << way.what;
        EXPECT_FALSE(w.Undo()->isEnabled()) << way.what;
    }
}

TEST(SampleAppend, AnEmptyTableTakesItsFirstRowFromDownAndAnEmptyRowIsNeverStored) {
    EditWindow w(std::vector<SampleRecord>{});
    QTest::keyClick(w.grid, Qt::Key_Down);
    ASSERT_EQ(w.Rows().size(), 1u);
    // Closed with the new row untouched: nothing of it reaches the store.
    w.f.window.close();
    EXPECT_TRUE(w.Stored().empty());
}

// A refused value stays open for correction; an undo waits for it as the navigator does.
TEST(SampleUndo, AnUndoWaitsForARefusedValueToBeCorrected) {
    EditWindow w;
    w.TypeInto(1, 0, QStringLiteral("B-9"));
    const std::vector<SampleRecord> edited = w.Rows();
    w.TypeInto(1, 4, QStringLiteral("19..5"));
    ASSERT_EQ(w.f.messages.errors.size(), 1);
    QApplication::processEvents();
    auto* open = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->model()->index(1, 4)));
    ASSERT_NE(open, nullptr);
    w.Undo()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.Rows(), edited) << "the earlier edit is not undone";
    EXPECT_EQ(w.f.messages.errors.size(), 2);
    open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("19..5"));
}

TEST(SampleUndo, AnImportIsOneStepThatGivesBackTheTableAndTheStoreExactly) {
    EditWindow w;
    const std::vector<SampleRecord> before = w.Rows();
    w.f.dialogs.answer = QString::fromStdString(FixturePath("xlsxwriter_samples.xlsx"));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SheetImportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();  // the Open step runs once the dialog shows
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("sbFindLastRow")),
                          Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bbImport")),
                          Qt::LeftButton);
    });
    w.f.Find<QAction>("Importsampledata1")->trigger();
    ASSERT_TRUE(w.f.messages.errors.isEmpty()) << w.f.messages.errors.join('\n').toStdString();
    const std::vector<SampleRecord> imported = w.Rows();
    ASSERT_EQ(imported.size(), 4u);
    EXPECT_EQ(imported[0].Sample_No, "QV-001");
    EXPECT_EQ(w.Stored(), imported);
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo import"));

    w.Undo()->trigger();
    EXPECT_EQ(w.Rows(), before);
    EXPECT_EQ(w.Stored(), before) << "the store on disk holds the table from before the import";
    EXPECT_EQ(w.grid->model()->rowCount(), 4);
    EXPECT_EQ(w.grid->model()->index(0, 0).data().toString(),
              QString::fromUtf8("Gr\xC3\xB6nland-7"));

    w.Redo()->trigger();
    EXPECT_EQ(w.Rows(), imported);
    EXPECT_EQ(w.Stored(), imported);

    // An import left with Cancel changes nothing and is no step.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SheetImportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    w.f.Find<QAction>("Importsampledata1")->trigger();
    w.Undo()->trigger();
    EXPECT_EQ(w.Rows(), before);
}

TEST(SampleUndo, OpeningASessionIsOneStepThatGivesBackTheTable) {
    EditWindow w;
    const QString session = QDir(w.f.appData.path()).filePath(QStringLiteral("s.vandrel"));
    w.f.dialogs.answer = session;
    w.f.window.SaveSession();
    const std::vector<SampleRecord> saved = w.Rows();

    w.grid->setCurrentIndex(w.grid->model()->index(0, 0));
    w.Click("nbDelete");
    w.TypeInto(0, 0, QStringLiteral("changed"));
    w.Click("nbPost");
    const std::vector<SampleRecord> changed = w.Rows();

    w.f.Find<QAction>("Opensession1")->trigger();
    ASSERT_TRUE(w.f.messages.errors.isEmpty()) << w.f.messages.errors.join('\n').toStdString();
    EXPECT_EQ(w.Rows(), saved);
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo session open"));
    w.Undo()->trigger();
    EXPECT_EQ(w.Rows(), changed);
    EXPECT_EQ(w.Stored(), changed);
    EXPECT_EQ(w.Undo()->text(), QStringLiteral("&Undo cell edit"));
    w.Redo()->trigger();
    EXPECT_EQ(w.Rows(), saved);
}

// Loading the store anew makes a new table; the steps of the old one are gone.
TEST(SampleUndo, ReloadingTheStoreClearsTheSteps) {
    EditWindow w;
    w.TypeInto(0, 0, QStringLiteral("X"));
    ASSERT_TRUE(w.Undo()->isEnabled());
    w.f.window.Reset();
    EXPECT_FALSE(w.Undo()->isEnabled());
    EXPECT_FALSE(w.Redo()->isEnabled());
}

}  // namespace
}  // namespace vandrel::test
