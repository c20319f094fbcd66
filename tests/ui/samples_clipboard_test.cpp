// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableView>

#include "samples/sample_table.h"
#include "support/sample_rows.h"
#include "ui/page_control.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// A window on its Samples page with two samples, active so that its keys reach the grid.
struct SamplesWindow {
    // The fixture has to stay the first member: page and grid are initialised from it in
    // declaration order, so moving it below them would read an object not yet built.
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    QTableView* grid = page->Grid();

    SamplesWindow() {
        // The records go into the table behind the page's back, so Refresh has to follow before
        // the grid is used; the tests that swap the records later keep the same order.
        f.window.Table().ReplaceRecords(
            {MakeSample("A1", "Y", 18.5, 15.6), MakeSample("A2", "n", 19.0, 15.7)});
        page->Refresh();
        f.window.Pages()->SetCurrentPage(page);
        f.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f.window));
        grid->setFocus();
    }
    void Choose(int row, int column) const {
        grid->setCurrentIndex(grid->model()->index(row, column));
    }
    // Control is added here, so Key(Qt::Key_V) sends Ctrl+V to the grid.
    void Key(int key) const { QTest::keyClick(grid, key, Qt::ControlModifier); }
    // The reference looks into the live table. A test that compares before with after has to copy
    // it first, or it would compare the table with itself.
    const std::vector<SampleRecord>& Rows() const { return page->Table().Records(); }
};

// Sets plain text; the CSV test builds its own QMimeData instead, because it needs the text/csv
// format.
void PutOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

TEST(SamplesClipboard, ThePageOffersCopyAndPasteInTheGridsContextMenu) {
    SamplesWindow w;
    // Under this policy Qt builds the context menu from the widget's own actions, so the list
    // gathered below is the menu, order included.
    EXPECT_EQ(w.grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : w.grid->actions()) {
        texts << action->text();
    }
    EXPECT_EQ(texts, QStringList({"Copy", "Paste"}));
}

TEST(SamplesClipboard, CtrlVPastesASpreadsheetBlockFromTheCurrentCellAppendingRows) {
    SamplesWindow w;
    // As a spreadsheet program puts three rows of five cells on the clipboard: CRLF line ends,
    // empty cells, a sample number longer than the field.
    PutOnClipboard(
        QStringLiteral("B-7\ty\t\t\t18.25\r\n"
                       "SAMPLE-NUMBER-0042\tY\t9.5\t\t19.125\r\n"
                       "C-1\t\t\t\t20\r\n"));
    // Pasting starts at row 1 of a two-row table, so the three lines land on rows 1, 2 and 3: one
    // overwrites A2 and two are appended.
    w.Choose(1, 0);
    w.Key(Qt::Key_V);
    ASSERT_TRUE(w.f.messages.errors.isEmpty()) << w.f.messages.errors.join('\n').toStdString();
    ASSERT_EQ(w.Rows().size(), 4u) << "two rows appended after the second";
    EXPECT_EQ(w.Rows()[0], MakeSample("A1", "Y", 18.5, 15.6)) << "the row above stays";
    // The block covers columns 0 to 4. The 15.7 in column 5 is therefore A2's old value, while the
    // other values come from the block.
    SampleRecord second = MakeSample("B-7", "y", 18.25, 15.7);
    EXPECT_EQ(w.Rows()[1], second) << "the cells right of the block stay";
    // The 18 characters of SAMPLE-NUMBER-0042 are cut to the first 15, without an error message.
    EXPECT_EQ(w.Rows()[2].Sample_No, "SAMPLE-NUMBER-0");
    EXPECT_EQ(w.Rows()[2].U238Pb204, 9.5);
    EXPECT_EQ(w.Rows()[2].Pb206Pb204, 19.125);
    EXPECT_EQ(w.Rows()[3].Sample_No, "C-1");
    // An empty Show cell stays empty on an appended row; no Y or N is filled in.
    EXPECT_EQ(w.Rows()[3].Show, "");
    EXPECT_EQ(w.Rows()[3].Pb206Pb204, 20.0);
    // Column 5 lies outside the block and this row is new, so the ratio has no value at all,
    // unlike row 1, which had one to keep.
    EXPECT_FALSE(w.Rows()[3].Pb207Pb204.has_value());
    // The grid shows the new rows, with the pasted cells selected.
    EXPECT_EQ(w.grid->model()->rowCount(), 4);
    EXPECT_EQ(w.grid->model()->index(3, 4).data().toString(), QStringLiteral("20.000"));
    const QModelIndexList selected = w.grid->selectionModel()->selectedIndexes();
    // Three rows by five columns, 15 cells: (3, 4) is the block's last corner and (0, 0) lies
    // above it.
    EXPECT_EQ(selected.size(), 3 * 5);
    EXPECT_TRUE(w.grid->selectionModel()->isSelected(w.grid->model()->index(3, 4)));
    EXPECT_FALSE(w.grid->selectionModel()->isSelected(w.grid->model()->index(0, 0)));
}

TEST(SamplesClipboard, CsvOnTheClipboardIsPastedToo) {
    SamplesWindow w;
    // The clipboard takes ownership in setMimeData, so the test must not delete this object.
    auto* data = new QMimeData;
    // The quotes keep the comma inside the first cell, so line one is three cells, Q,1 then Y then
    // 9.25, for columns 0 to 2. Split at every comma it would be four, and 9.25 would land one
    // column too far right.
    data->setData(QStringLiteral("text/csv"), QByteArray("\"Q,1\",Y,9.25\nQ2,n,9.5\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    w.Choose(0, 0);
    w.grid->findChild<QAction*>(QStringLiteral("Paste1"))->trigger();
    ASSERT_TRUE(w.f.messages.errors.isEmpty()) << w.f.messages.errors.join('\n').toStdString();
    ASSERT_EQ(w.Rows().size(), 2u);
    EXPECT_EQ(w.Rows()[0].Sample_No, "Q,1");
    EXPECT_EQ(w.Rows()[0].U238Pb204, 9.25);
    EXPECT_EQ(w.Rows()[1].Show, "n");
    // Column 4 is right of the three pasted columns, so A2 keeps its 19.0.
    EXPECT_EQ(w.Rows()[1].Pb206Pb204, 19.0);
}

TEST(SamplesClipboard, ABlockWithACellThatIsNoNumberIsRefusedWholeNamingRowAndColumn) {
    SamplesWindow w;
    // A copy, since Rows() refers to the table that the pastes below are aimed at.
    const std::vector<SampleRecord> before = w.Rows();
    const QString undoBefore = w.f.Find<QAction>("Undo1")->text();
    for (const auto& [block, message] : {
             std::pair{"17.5\t15.1\n17.75\t15.x\n18\t15.3\n",
                       "Nothing was pasted: '15.x' in row 2, column 207Pb/204Pb is not a valid "
                       "floating point value."},
             // The five error columns follow the nine; the block reaches past them.
             std::pair{"17.5\t15.1\t37\t0.8\t0.9\t0.01\t0.01\t0.02\t0.5\t0.5\t9\n",
                       "Nothing was pasted: '9' in row 1 would go past the last column, "
                       "\u03C1 8/4-6/4."},
             std::pair{"\"open\tquote\n",
                       "Nothing was pasted. The pasted text cannot be read: the quote opened on "
                       "line 1 is never closed."},
         }) {
        // Cleared for every block, so that the count of one below belongs to this paste alone.
        w.f.messages.errors.clear();
        PutOnClipboard(QString::fromUtf8(block));
        // Starting at column 4 decides the columns in the messages. In the first block 15.x is the
        // second cell, so column 5, 207Pb/204Pb. In the second, ten cells fill columns 4 to 13 and
        // the eleventh, 9, would need column 14.
        w.Choose(0, 4);
        w.Key(Qt::Key_V);
        ASSERT_EQ(w.f.messages.errors.size(), 1) << block;
        EXPECT_EQ(w.f.messages.errors.front().toStdString(), message);
        EXPECT_EQ(w.Rows(), before) << "the table is unchanged: " << block;
        // The first block has three lines for a two-row table, so a paste that began before
        // checking every cell would show here as a third row.
        EXPECT_EQ(w.grid->model()->rowCount(), 2);
        EXPECT_EQ(w.f.Find<QAction>("Undo1")->text(), undoBefore) << "no step to undo";
    }
}

TEST(SamplesClipboard, CtrlCCopiesTheSelectedCellsOrTheWholeTableWithItsHeader) {
    SamplesWindow w;
    // The tab inside the second name forces quoting, and 0.1 + 0.2 is a double that three decimals
    // would round to 0.300, so a copy of the displayed text would be noticed.
    w.f.window.Table().ReplaceRecords(
        {MakeSample("A1", "Y", 18.5, 15.6), MakeSample("A\t2", "n", 0.1 + 0.2, 15.7)});
    w.page->Refresh();
    QClipboard* clipboard = QGuiApplication::clipboard();

    // One cell: its exact value, not the three decimals the grid shows.
    w.Choose(1, 4);
    w.Key(Qt::Key_C);
    EXPECT_EQ(clipboard->text(), QStringLiteral("0.30000000000000004"));

    // A rectangle of cells, a quoted one among them.
    w.grid->selectionModel()->select(
        QItemSelection(w.grid->model()->index(0, 0), w.grid->model()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    // Columns 0 to 2 of both rows are selected. The third is empty, and its tab is still written,
    // so every line keeps the same number of cells.
    w.Key(Qt::Key_C);
    EXPECT_EQ(clipboard->text(), QStringLiteral("A1\tY\t\n\"A\t2\"\tn\t\n"));

    // Nothing selected (a click on the grid's blank area below the rows): the whole table under
    // the grid's column titles, model columns included as the grid shows them.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      QPoint(5, w.grid->viewport()->height() - 5));
    // The whole-table copy depends on this: with a cell still selected, Copy would take that cell
    // instead.
    ASSERT_TRUE(w.grid->selectionModel()->selectedIndexes().isEmpty());
    w.grid->findChild<QAction*>(QStringLiteral("Copy1"))->trigger();
    const QStringList lines = clipboard->text().split(QLatin1Char('\n'));
    // A header and two rows make three lines; the fourth piece is the empty text after the final
    // line feed.
    ASSERT_EQ(lines.size(), 4) << clipboard->text().toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("Sample_No\tShow\t238U/204Pb\t232Th/238U\t206Pb/204Pb\t"
                                          "207Pb/204Pb\t208Pb/204Pb\t207Pb/206Pb\t208Pb/206Pb\t"
                                          "206Pb/204Pb 1σ\t207Pb/204Pb 1σ\t208Pb/204Pb 1σ\t"
                                          "ρ 7/4-6/4\tρ 8/4-6/4\t"
                                          "Model age (Ma)\tModel mu\tModel kappa"));
    const int first = SampleTableModel::FirstModelColumn();
    // Nine tabs follow 15.6: columns 6 to 13 are empty and the model columns begin at 14. Those
    // are expected as the grid displays them, unlike the ratios, which are copied exactly. The
    // last one is empty for this row.
    EXPECT_EQ(lines[1], QStringLiteral("A1\tY\t\t\t18.5\t15.6\t\t\t\t\t\t\t\t\t%1\t%2\t")
                            .arg(w.grid->model()->index(0, first).data().toString(),
                                 w.grid->model()->index(0, first + 1).data().toString()));
    // Without this check, empty model cells would put nothing in place of %1 and the comparison
    // above could still pass.
    EXPECT_FALSE(w.grid->model()->index(0, first).data().toString().isEmpty());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"A\t2\"\tn\t\t\t0.30000000000000004\t")));
    EXPECT_EQ(lines[3], QString()) << "the last row ends with a line feed";

    // What was copied pastes back into an empty table as the same rows, header row aside.
    const std::vector<SampleRecord> copied = w.Rows();
    QString block = clipboard->text();
    block = block.mid(block.indexOf(QLatin1Char('\n')) + 1);
    // Removes the last three cells of every line, the model columns, leaving the 14 that can be
    // pasted; a wider block would be refused for going past the last column. The match is tied to
    // the line feed, so the quoted tab in the second name is not touched.
    block.replace(QRegularExpression(QStringLiteral("\t[^\t\n]*\t[^\t\n]*\t[^\t\n]*\n")),
                  QStringLiteral("\n"));
    w.f.window.Table().ReplaceRecords({});
    w.page->Refresh();
    PutOnClipboard(block);
    // The table has no rows, so no cell is chosen first; the paste has to start at the first
    // column by itself for the rows to match.
    w.Key(Qt::Key_V);
    // Exact equality holds for 0.1 + 0.2 too, because the copied text carries all 17 digits.
    EXPECT_EQ(w.Rows(), copied) << block.toStdString();
}

}  // namespace
}  // namespace vandrel::test
