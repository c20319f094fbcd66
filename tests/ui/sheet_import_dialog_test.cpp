// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "files/settings.h"
#include "samples/sample_table.h"
#include "support/fixture_folder.h"
#include "ui/page_control.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui/sheet_import_dialog.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Made by tests/data/make_workbooks.py: sheets "Notes", "Kinds" and "Samples", the
// third active; samples in rows 2 to 5, nothing in A6, "QV-007" in A7.
QString Workbook(const char* name) {
    // Takes a bare file name, such as "calc_samples.xls", and gives its full path in the fixture
    // folder as a QString, the form in which the dialogs' answer is set.
    return QString::fromStdString(FixturePath(name));
}

// Row and column count from 1, as a sheet shows them, while the model counts from 0: Cell(grid, 5,
// 4) is cell D5 and reads index(4, 3).
QString Cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row - 1, column - 1).data().toString();
}

// The dialog on its own, over a real sample table and store, shown without a modal loop.
struct DialogFixture {
    // The order of the members matters: settings and store are built from folder, and import from
    // table and store. The dialog is declared last, so it is destroyed first, while all that its
    // context was made from still exists.
    QTemporaryDir folder;
    RecordingMessages messages;
    RecordingDialogs dialogs;
    ImportMemory memory;
    Settings settings = DefaultSettings(SettingsPaths(folder.path().toStdString()));
    SampleTable table;
    std::filesystem::path store = (folder.path() + QStringLiteral("/QUORVEL.XML")).toStdString();
    SampleTableImport import{table, store};
    // Null until Open is called. Find, Type and ClickOk all go through it, so a test calls Open
    // before them.
    std::unique_ptr<SheetImportDialog> dialog;

    // Opens the dialog, whose Open step answers with the given file.
    void Open(const QString& file) {
        // The answer has to be set before show(), because the dialog asks for its file as soon as
        // it is shown.
        dialogs.answer = file;
        // A second Open in one test replaces the dialog but keeps memory, settings and table, so
        // it stands for giving the command again in the same run.
        dialog = std::make_unique<SheetImportDialog>(
            SheetImportContext{dialogs, messages, memory, settings, import, '.', QString()});
        dialog->show();
        // Two rounds, so that work posted while the first one runs is also done before the test
        // looks at the dialog.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Gives null unless a child has both this object name and this type, so the names handed to
    // Type must be those of line edits.
    template <typename T = QWidget>
    T* Find(const char* name) const {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Replaces the whole text at once. No keys are sent, so QLineEdit emits textChanged but not
    // textEdited.
    void Type(const char* entry, const QString& text) const {
        Find<QLineEdit>(entry)->setText(text);
    }
    void ClickOk() const { QTest::mouseClick(Find<QPushButton>("bbImport"), Qt::LeftButton); }
};

TEST(SheetImport, TheMenuCommandPreviewsTheActiveSheetAndImportsIntoTheSamplesPage) {
    WindowFixture f;
    f.dialogs.answer = Workbook("xlsxwriter_samples.xlsx");
    // Copied before the command runs, because a finished import changes the stored folder, as the
    // end of this test checks.
    const std::string startFolder = f.window.CurrentSettings().spreadsheetFolder;
    bool seen = false;
    // The command does not return while the dialog is open, so the checks are queued beforehand
    // and run in the dialog's own event loop. A failed ASSERT leaves only this lambda; seen then
    // stays false and stops the test after the trigger.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SheetImportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();  // the Open step runs once the dialog shows
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import sample data"));
        ASSERT_EQ(f.dialogs.opened.size(), 1);
        const FileRequest& request = f.dialogs.opened[0];
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("XLSX"));
        // The comparison minds letter case, and the first group of the filter is checked below to
        // be all lower case, so the upper-case pattern has to stand in a later group.
        EXPECT_TRUE(request.filter.contains(QStringLiteral("*.XLS")));
        EXPECT_TRUE(request.filter.contains(QStringLiteral("*.xlsx")));
        EXPECT_TRUE(request.filter.startsWith(
            QStringLiteral("Spreadsheets (*.xls *.xlsx *.csv *.tsv *.txt);;")));
        EXPECT_EQ(request.folder.toStdString(), startFolder);

        QStringList sheets;
        // The list and the tabs must name the same sheets in the same order, since one index is
        // used for both.
        for (int i = 0; i < dialog->SheetNames()->count(); ++i) {
            sheets << dialog->SheetNames()->itemText(i);
            EXPECT_EQ(dialog->Tabs()->tabText(i), dialog->SheetNames()->itemText(i));
        }
        EXPECT_EQ(sheets, QStringList({"Notes", "Kinds", "Samples"}));
        EXPECT_EQ(dialog->SheetNames()->currentIndex(), 2) << "the workbook's active sheet";
        EXPECT_EQ(dialog->Tabs()->currentIndex(), 2);
        // The tabs only show which sheet is in view; the choice is made in the list of sheet
        // names.
        EXPECT_FALSE(dialog->Tabs()->isEnabled());
        const QTableView* grid = dialog->SheetData();
        // Seven rows because A7 is filled: the preview goes on past the gap in A6, unlike the
        // search for the last row below.
        EXPECT_EQ(grid->model()->rowCount(), 7);
        EXPECT_EQ(grid->model()->columnCount(), 9);
        EXPECT_EQ(Cell(grid, 2, 1), QStringLiteral("QV-001"));
        // A large number appears as a cell shows it, rounded to six significant digits with an
        // exponent.
        EXPECT_EQ(Cell(grid, 5, 4), QStringLiteral("1.23457E+17"));
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
        EXPECT_EQ(grid->model()->headerData(6, Qt::Vertical).toString(), QStringLiteral("7"));
        EXPECT_EQ(dialog->FromRow()->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog->ToRow()->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog->ColumnEntry(0)->text(), QStringLiteral("A"));

        // The samples in rows 2 to 5 end at the gap in A6, so the answer is 5 although A7 is
        // filled.
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("sbFindLastRow")),
                          Qt::LeftButton);
        EXPECT_EQ(dialog->ToRow()->text(), QStringLiteral("5"));
        QTest::keyClick(dialog->ToRow(), Qt::Key_Return);  // OK is the default button
        // Once the dialog is closed its event loop ends, and the trigger call below returns.
        EXPECT_FALSE(dialog->isVisible());
        seen = true;
    });
    f.Find<QAction>("Importsampledata1")->trigger();
    ASSERT_TRUE(seen);

    const auto& rows = f.window.Table().Records();
    // Rows 2 to 5 with both ends included: four records, the first of them from row 2.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Sample_No, "QV-001");
    EXPECT_EQ(rows[1].Sample_No, "1002") << "a numeric sample number is kept as text";
    EXPECT_EQ(rows[1].Show, "y");
    EXPECT_EQ(rows[2].Sample_No, "ABCDEFGHIJKLMNO") << "cut to 15 characters";
    EXPECT_EQ(rows[2].Show, "1");
    EXPECT_EQ(rows[3].Pb206Pb204, 17.25);
    EXPECT_EQ(f.window.Samples()->Model()->rowCount(), 4) << "the Samples page shows them";
    EXPECT_TRUE(QFile::exists(
        QString::fromStdString(SampleStorePath(f.window.CurrentSettings()).string())));
    // The folder of the chosen file has taken the place of startFolder.
    EXPECT_EQ(f.window.CurrentSettings().spreadsheetFolder, FixturePath(""));
    EXPECT_TRUE(f.messages.errors.isEmpty());
}

TEST(SheetImport, BadRowsAreToldAndTheEntriesAreKeptUpperCased) {
    DialogFixture d;
    // One record is saved beforehand, so that a refused import can be told from one that emptied
    // or extended the table.
    d.table.AppendRow();
    d.table.SetFieldText(SampleField::Sample_No, "kept");
    d.table.SaveRow();
    d.Open(Workbook("xlwt_samples.xls"));
    ASSERT_NE(d.dialog->ShownWorkbook(), nullptr);
    d.Type("eSampleNo", QStringLiteral("aa"));

    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case fails in its own way: a From row that is no number, a To row that only begins with
    // one, and two good numbers in the wrong order, 5 before 3.
    const Case cases[] = {
        {"x", "2", "Incorrect value entered for From row"},
        {"2", "5y", "Incorrect value entered for To row"},
        {"5", "3", "Incorrect values entered for rows to import"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the list compared below holds this case's message alone.
        d.messages.plain.clear();
        d.Type("eFromRow", QString::fromLatin1(c.from));
        d.Type("eToRow", QString::fromLatin1(c.to));
        d.ClickOk();
        EXPECT_EQ(d.messages.plain, QStringList({c.message}));
        EXPECT_TRUE(d.dialog->isVisible()) << "the dialog stays for a correction";
    }
    // The last case was refused, yet its From row was remembered: the entries are stored by the
    // click on OK itself, not by a successful import.
    EXPECT_EQ(d.memory.fromRowText, "5");
    d.Type("eFromRow", QStringLiteral("x"));
    d.ClickOk();
    EXPECT_EQ(d.memory.fromRowText, "X") << "stored upper-cased before the check";
    EXPECT_EQ(d.Find<QLineEdit>("eSampleNo")->text(), QStringLiteral("AA"));
    EXPECT_EQ(d.settings.sampleColumns[0], "AA");

    // With good row numbers the click gets past the row checks, and the emptied column entry is
    // what is left to refuse.
    d.Type("eFromRow", QStringLiteral("2"));
    d.Type("eToRow", QStringLiteral("2"));
    d.Type("e232238", QString());
    d.messages.plain.clear();
    d.ClickOk();
    ASSERT_EQ(d.messages.plain.size(), 1) << "an empty column entry";
    EXPECT_TRUE(d.dialog->isVisible());
    ASSERT_EQ(d.table.RowCount(), 1u) << "nothing changed in the table";
    EXPECT_EQ(d.table.Records()[0].Sample_No, "kept");
    EXPECT_TRUE(d.messages.errors.isEmpty());
}

TEST(SheetImport, FindEndOfFileOnAnEmptySheetGivesZeroAndOkRefusesIt) {
    DialogFixture d;
    d.Open(Workbook("openpyxl_samples.xlsx"));
    // QComboBox emits activated only for a user's own choice, so after setting the index from code
    // the test calls ShowChosenSheet itself.
    d.dialog->SheetNames()->setCurrentIndex(0);  // "Notes": one line in A1
    d.dialog->ShowChosenSheet();
    QTest::mouseClick(d.Find<QToolButton>("sbFindLastRow"), Qt::LeftButton);
    // From row is still 2 and this sheet has nothing below A1, so no sample is found. Rows 2 to 0
    // are then in the wrong order, and OK refuses them as it does 5 to 3.
    EXPECT_EQ(d.dialog->ToRow()->text(), QStringLiteral("0"));
    d.ClickOk();
    EXPECT_EQ(d.messages.plain, QStringList({"Incorrect values entered for rows to import"}));

    // An entry that names no column leaves To row as it was.
    d.Type("eToRow", QStringLiteral("9"));
    // "0" is the entry that names no column. To row was set to 9 first, so that keeping it can be
    // told from finding 0 again.
    d.Type("eSampleNo", QStringLiteral("0"));
    QTest::mouseClick(d.Find<QToolButton>("sbFindLastRow"), Qt::LeftButton);
    EXPECT_EQ(d.dialog->ToRow()->text(), QStringLiteral("9"));
}

TEST(SheetImport, ChangingTheSheetRedrawsThePreviewAndImportsFromTheChosenSheet) {
    DialogFixture d;
    d.Open(Workbook("xlsxwriter_samples.xlsx"));
    // The view stays the same when the sheet changes, so this pointer holds good; the model is
    // asked for afresh at each check.
    const QTableView* grid = d.dialog->SheetData();
    d.dialog->SheetNames()->setCurrentIndex(1);  // "Kinds"
    d.dialog->ShowChosenSheet();
    EXPECT_EQ(d.dialog->Tabs()->currentIndex(), 1);
    EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("hello"));
    EXPECT_EQ(Cell(grid, 1, 8), QStringLiteral("-1,234,567.89")) << "its number format applied";
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // The sheet's own sizes: row 2 is 30 points high, column B 20 characters wide.
    const auto pixels = [](double size, double factor) {
        return static_cast<int>(std::lround(size * factor));
    };
    // Heights are in points, 72 to the inch, and the screen is taken at 96 pixels to the inch: 30
    // * 96 / 72 = 40. View row 1 is sheet row 2.
    EXPECT_EQ(grid->rowHeight(1), pixels(d.dialog->ShownWorkbook()->RowHeight(2), 96.0 / 72.0));
    EXPECT_EQ(grid->rowHeight(1), 40);
    // Widths are in characters of 7 pixels each, so 20 characters make about 140 pixels.
    EXPECT_EQ(grid->columnWidth(1), pixels(d.dialog->ShownWorkbook()->ColumnWidth(2), 7.0));
    EXPECT_GT(grid->columnWidth(1), 2 * grid->columnWidth(0));

    // This sheet has data in its first row, so the import has to accept row 1 as well as a range
    // of a single row.
    d.Type("eFromRow", QStringLiteral("1"));
    d.Type("eToRow", QStringLiteral("1"));
    d.ClickOk();
    EXPECT_FALSE(d.dialog->isVisible());
    // Closing only hides the dialog; the fixture still owns it, so its result and its status line
    // can be read afterwards.
    EXPECT_EQ(d.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(d.dialog->StatusLine()->currentMessage(),
              QStringLiteral("Appending new definitions"));
    ASSERT_EQ(d.table.RowCount(), 1u);
    EXPECT_EQ(d.table.Records()[0].Sample_No, "42.5");
    // Show keeps one character: B1 holds "hello" and the record gets "h".
    EXPECT_EQ(d.table.Records()[0].Show, "h");
    EXPECT_EQ(d.memory.fromRowText, "1");
}

// A CSV saved by a spreadsheet program, with either delimiter, goes through the same preview,
// Find end of file and import as the workbook it was saved from.
TEST(SheetImport, DelimitedTextImportsTheSameRowsAsItsWorkbook) {
    const auto importAll = [](const char* name) {
        DialogFixture d;
        d.Open(Workbook(name));
        // An ASSERT cannot be used here, because it returns without a value and this lambda gives
        // one back.
        EXPECT_NE(d.dialog->ShownWorkbook(), nullptr) << name;
        QTest::mouseClick(d.Find<QToolButton>("sbFindLastRow"), Qt::LeftButton);
        d.Type("eFromRow", QStringLiteral("2"));
        d.ClickOk();
        EXPECT_FALSE(d.dialog->isVisible()) << name;
        EXPECT_TRUE(d.messages.plain.isEmpty()) << name << d.messages.plain.join('|').toStdString();
        // A copy, since the table goes away with the fixture when the lambda returns.
        const std::vector<SampleRecord> rows = d.table.Records();
        // With any other number of sheets the name is left empty, which cannot equal the file's
        // name in the check below.
        return std::make_pair(d.dialog->SheetNames()->count() == 1
                                  ? d.dialog->SheetNames()->itemText(0).toStdString()
                                  : std::string(),
                              rows);
    };
    // The workbook has three sheets, so "Samples" is chosen by its index here, a step that the
    // delimited files do not need.
    const auto [workbookSheet, fromWorkbook] = [&] {
        DialogFixture d;
        d.Open(Workbook("calc_samples.xlsx"));
        d.dialog->SheetNames()->setCurrentIndex(2);  // "Samples"
        d.dialog->ShowChosenSheet();
        QTest::mouseClick(d.Find<QToolButton>("sbFindLastRow"), Qt::LeftButton);
        d.Type("eFromRow", QStringLiteral("2"));
        d.ClickOk();
        const std::vector<SampleRecord> rows = d.table.Records();
        return std::make_pair(d.dialog->SheetNames()->itemText(2).toStdString(), rows);
    }();
    ASSERT_EQ(workbookSheet, "Samples");
    // Without this, imports that all brought nothing would compare as equal and prove nothing.
    ASSERT_FALSE(fromWorkbook.empty());
    for (const char* name : {"calc_samples.csv", "calc_samples_semicolon.csv"}) {
        const auto [sheet, rows] = importAll(name);
        EXPECT_EQ(sheet, std::filesystem::path(name).stem().string())
            << "one sheet, the file's name";
        EXPECT_EQ(rows, fromWorkbook) << name;
    }
}

TEST(SheetImport, OpeningCancelledBlankOrUnreadable) {
    {
        DialogFixture d;  // cancelled: the dialog stays with nothing to import
        // A null string is the answer of a cancelled file dialog; the next block gives a name made
        // of spaces, which ends differently.
        d.Open(QString());
        EXPECT_TRUE(d.dialog->isVisible());
        EXPECT_FALSE(d.Find<QPushButton>("bbImport")->isVisible());
        EXPECT_FALSE(d.Find<QGroupBox>("gbFields")->isVisible());
        EXPECT_EQ(d.dialog->ShownWorkbook(), nullptr);
    }
    {
        DialogFixture d;  // a blank name closes it as Cancel does
        d.Open(QStringLiteral("  "));
        EXPECT_FALSE(d.dialog->isVisible());
        EXPECT_EQ(d.dialog->result(), QDialog::Rejected);
    }
    {
        DialogFixture d;  // an unreadable file while it opens: the error, and it closes
        const QString bad = d.folder.path() + QStringLiteral("/bad.xlsx");
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
        // Closed before the dialog opens it, so that the text is on the disk and not still in the
        // buffer.
        file.close();
        d.Open(bad);
        EXPECT_EQ(d.messages.errors.size(), 1);
        EXPECT_FALSE(d.dialog->isVisible());

        // From the Open button: the error, and the earlier workbook stays whole in view.
        d.messages.errors.clear();
        d.Open(Workbook("calc_samples.xls"));
        ASSERT_TRUE(d.dialog->isVisible());
        // The dialog is already open with a good workbook; only the next request for a file gets
        // the bad one.
        d.dialogs.answer = bad;
        QTest::mouseClick(d.Find<QPushButton>("bbOpenSheet"), Qt::LeftButton);
        EXPECT_EQ(d.messages.errors.size(), 1);
        EXPECT_TRUE(d.dialog->isVisible());
        EXPECT_EQ(d.dialog->SheetNames()->count(), 3);
        EXPECT_EQ(Cell(d.dialog->SheetData(), 2, 1), QStringLiteral("QV-001"));
        d.ClickOk();
        // From and To row are both still 2, so exactly one record comes in.
        ASSERT_EQ(d.table.RowCount(), 1u) << "imported from the workbook in view";
        EXPECT_EQ(d.table.Records()[0].Sample_No, "QV-001");
    }
}

TEST(SheetImport, RowTextsLastForTheRunAndStartAtTwoWithTheWindow) {
    DialogFixture d;
    d.Open(Workbook("xlsxwriter_samples.xlsx"));
    d.Type("eFromRow", QStringLiteral("3"));
    d.Type("eToRow", QStringLiteral("4"));
    // The spaces test that an entry is stored as typed, apart from upper-casing, and still names
    // column G when it is read.
    d.Type("e206204", QStringLiteral(" g "));
    d.ClickOk();
    ASSERT_EQ(d.table.RowCount(), 2u);
    EXPECT_EQ(d.table.Records()[0].Pb206Pb204, 38.4) << "column G read for 206Pb/204Pb";
    EXPECT_EQ(d.settings.sampleColumns[4], " G ");
    // A new dialog over the same memory and settings: the row texts come back from the first, the
    // column entries from the second.
    d.Open(Workbook("xlsxwriter_samples.xlsx"));
    EXPECT_EQ(d.dialog->FromRow()->text(), QStringLiteral("3"));
    EXPECT_EQ(d.dialog->ToRow()->text(), QStringLiteral("4"));
    EXPECT_EQ(d.Find<QLineEdit>("e206204")->text(), QStringLiteral(" G "));
    EXPECT_EQ(d.settings.spreadsheetFolder, FixturePath(""));
}

TEST(SheetImport, TheErrorColumnsAndTheirUnitsReachTheTable) {
    DialogFixture d;
    const QString sheet = d.folder.path() + QStringLiteral("/errors.csv");
    {
        // The block ends the stream's life, so the file is written out and closed before the
        // dialog opens it. In the second sample the two commas after 15.7 leave column E empty.
        std::ofstream out(sheet.toStdString());
        out << "No,Show,r64,r74,e64,e74,rho\n"
               "A-1,Y,18,15.6,0.2,0.4,0.5\n"
               "A-2,Y,19,15.7,,0.2,-0.25\n";
    }
    d.Open(sheet);
    // "0" leaves a column out of the import, so only the ratios in C and D, their errors in E and
    // F, and the correlation in G are read.
    const std::pair<const char*, const char*> entries[] = {
        {"eSampleNo", "A"},  {"eShowData", "B"}, {"e238204", "0"}, {"e232238", "0"},
        {"e206204", "C"},    {"e207204", "D"},   {"e208204", "0"}, {"e207206", "0"},
        {"e208206", "0"},    {"eFromRow", "2"},  {"eToRow", "3"},  {"eErr206204", "E"},
        {"eErr207204", "F"}, {"eRho76", "G"},
    };
    for (const auto& [entry, text] : entries) {
        d.Type(entry, QString::fromLatin1(text));
    }
    // 2 sigma, in per cent of the ratio: stored as absolute 1 sigma.
    d.dialog->ErrorSigmas()->setCurrentIndex(1);
    d.dialog->ErrorPercent()->setCurrentIndex(1);
    d.ClickOk();
    ASSERT_TRUE(d.messages.plain.isEmpty()) << d.messages.plain.join('|').toStdString();
    ASSERT_EQ(d.table.RowCount(), 2u);
    const SampleRecord& a1 = d.table.Records()[0];
    // The errors are optional values, so they are checked to be present before they are
    // dereferenced below.
    ASSERT_TRUE(a1.Pb206Pb204_1s && a1.Pb207Pb204_1s && a1.Rho_7_6);
    // 0.2 per cent at 2 sigma is 0.1 per cent at 1 sigma, and 0.1 per cent of 18 is 0.018.
    EXPECT_NEAR(*a1.Pb206Pb204_1s, 0.2 / 2 * 18 / 100, 1e-15);
    EXPECT_NEAR(*a1.Pb207Pb204_1s, 0.4 / 2 * 15.6 / 100, 1e-15);
    // The correlation has no unit, so neither the sigma nor the per cent choice scales it.
    EXPECT_EQ(*a1.Rho_7_6, 0.5);
    EXPECT_FALSE(d.table.Records()[1].Pb206Pb204_1s) << "an empty cell keeps the page's error";
    // No column was named for this error, so it stays without a value instead of becoming zero.
    EXPECT_FALSE(a1.Pb208Pb204_1s);
}

}  // namespace
}  // namespace vandrel::test
