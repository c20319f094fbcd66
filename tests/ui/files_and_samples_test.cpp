// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "files/parameter_file.h"
#include "files/settings.h"
#include "model/model_controller.h"
#include "samples/sample_store.h"
#include "support/sample_rows.h"
#include "ui/chart_page.h"
#include "ui/page_control.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Tests the work that leaves the window: file dialogs, parameter and STRAVON files, the samples
// grid with its store, and the settings kept between sessions. Input goes in through real clicks
// and keys, and results are read back from the grid, the charts, the recorded messages or the
// files on disk. Each window gets a temporary application folder, from which the settings and then
// the store path are derived, as this helper does. Cell edits are handed over from the event loop,
// so tests process events before they check them.
std::filesystem::path StoreOf(const WindowFixture& f) {
    return SampleStorePath(ReadSettings(SettingsPaths(f.appData.path().toStdString())));
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// against a known size or text.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The last two ratios are derived so that a record agrees with itself: 15.6 over 18.5 gives
// 0.84324 for Pb207Pb206. r64 is the divisor and must not be zero. The 232Th/238U ratio is not set
// here, which the grid test relies on for its blank cell.
SampleRecord Sample(const char* number, const char* show, double r64, double r74, double r84) {
    SampleRecord r = MakeSample(number, show, r64, r74, r84);
    r.U238Pb204 = 9.0;
    r.Pb207Pb206 = r74 / r64;
    r.Pb208Pb206 = r84 / r64;
    return r;
}

// Runs one of the program's real file dialogs and reports the folder it opened in.
std::string FolderTheDialogOpensIn(FileDialogs& dialogs, const QString& folder, bool save) {
    // Stays in place if no QFileDialog is ever seen, so a failing comparison says so plainly.
    QString seen = QStringLiteral("(no dialog)");
    // The dialog call blocks, so the dialog can only be inspected from inside its own event loop.
    // A repeating timer keeps looking until the dialog is the active modal widget.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            watch.stop();
            seen = dialog->directory().absolutePath();
            // Rejecting ends the dialog without a choice, which lets the blocked call below
            // return.
            dialog->reject();
        }
    });
    watch.start();
    FileRequest request;
    request.title = QStringLiteral("Open");
    request.folder = folder;
    // The returned file name is dropped on purpose: the dialog is always rejected and only its
    // folder matters.
    save ? dialogs.SaveFileName(request) : dialogs.OpenFileName(request);
    return seen.toStdString();
}

TEST(FileDialogs, AFolderNotMadeYetOpensTheDocumentsFolderNotTheWorkingFolder) {
    QTemporaryDir home;
    // On Unix, Qt takes the home folder from HOME, so the test points it at a temporary folder and
    // keeps the old value to put back at the end.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QWidget parent;
    QtFileDialogs dialogs(&parent);
    // This folder is never created, which is the state before anything has been saved.
    const QString data = home.path() + QStringLiteral("/.local/share/Quembry/Vandrel/Data/");
    // Without Documents the home folder stands in; with it, Documents.
    EXPECT_EQ(FolderTheDialogOpensIn(dialogs, data, false), home.path().toStdString());
    // From here on the same missing data folder has to lead to Documents instead of the home
    // folder.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString documents = home.path() + QStringLiteral("/Documents");
    // The last case names something that exists but is a file, so existence alone is not enough
    // for a folder to be kept.
    const struct {
        QString folder;
        bool save;
        QString expected;
    } cases[] = {
        {data, false, documents},          // the first import: no data folder yet
        {QString(), true, documents},      // the export, which asks for no folder
        {home.path(), true, home.path()},  // a folder that exists is kept
        {home.path() + "/file", false, documents},
    };
    // Opening for writing creates the file, and the temporary closes it at once. It has to exist
    // before the loop reaches the last case.
    QFile(home.path() + "/file").open(QIODevice::WriteOnly);
    for (const auto& c : cases) {
        EXPECT_EQ(FolderTheDialogOpensIn(dialogs, c.folder, c.save), c.expected.toStdString())
            << c.folder.toStdString();
    }
    // Later tests in this process would otherwise look for their home in a folder that is deleted
    // when this test ends.
    qputenv("HOME", savedHome);
}

TEST(ParameterFiles, SaveProposesTheRunTitleAndOpenShowsTheFileOnThePage) {
    WindowFixture f;
    // An empty answer is what a cancelled dialog gives; the request is still recorded and can be
    // checked.
    f.dialogs.answer.clear();
    QTest::mouseClick(f.Find<QToolButton>("sbFileSave"), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.saved.size(), 1);
    EXPECT_EQ(f.dialogs.saved[0].title, QStringLiteral("Save parameter file"));
    EXPECT_EQ(f.dialogs.saved[0].filter, QStringLiteral("Parameters (*.PRM)"));
    EXPECT_EQ(f.dialogs.saved[0].defaultSuffix, QStringLiteral("PRM"));
    // The proposal is the run title followed by the suffix, so an empty title leaves just ".PRM".
    EXPECT_EQ(f.dialogs.saved[0].fileName, QStringLiteral(".PRM")) << "no run yet";

    f.window.Calculate();
    const QString path = QDir(f.appData.path()).filePath(QStringLiteral("run.PRM"));
    f.dialogs.answer = path;
    f.Find<QAction>("Save1")->trigger();  // the menu's "&Save" saves the parameter file too
    ASSERT_EQ(f.dialogs.saved.size(), 2);
    EXPECT_EQ(f.dialogs.saved[1].fileName,
              QStringLiteral("T1 3700 T2 2000 sigma  mu 9.5 to 9.8R %delta mu -10 to 10R.PRM"));
    EXPECT_EQ(Bytes(path).size(), 470);
    // The page was not edited, so the saved bytes must equal the text of default parameters. This
    // catches any value that changes on its way through the page's formatted fields and back.
    EXPECT_EQ(Bytes(path), QByteArray::fromStdString(ParameterFileText(ModelParameters{})));

    // Open a file with other values: the page shows them and the results are stale.
    ModelParameters other;
    // All three values differ from the defaults, so the page cannot pass by simply keeping what it
    // showed before.
    other.t1 = 3000;
    other.nPoints = 7;
    other.changeMode = ChangeMode::Stepped;
    const QString otherPath = QDir(f.appData.path()).filePath(QStringLiteral("other.PRM"));
    SaveParameterFile(otherPath.toStdString(), other);
    f.dialogs.answer = otherPath;
    // Sent to the window as the platform's standard Open shortcut, so this covers the key binding
    // as well as the loading.
    QTest::keySequence(&f.window, QKeySequence::Open);
    ASSERT_EQ(f.dialogs.opened.size(), 1);
    EXPECT_EQ(f.dialogs.opened[0].title, QStringLiteral("Open parameter file"));
    EXPECT_EQ(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 3000.0"));
    EXPECT_EQ(f.Find<QLineEdit>("eNPoints")->text(), QStringLiteral("   7"));
    EXPECT_TRUE(f.Find<QRadioButton>("rbSteppedChange")->isChecked());
    EXPECT_TRUE(f.window.Controller().runTitle.empty());
    // The next open starts in the folder of that file.
    f.dialogs.answer.clear();
    QTest::mouseClick(f.Find<QToolButton>("sbFileOpen"), Qt::LeftButton);
    // The folder is remembered from the file that was opened, and it is part of the request even
    // though this second dialog gives no file.
    EXPECT_EQ(f.dialogs.opened[1].folder, QFileInfo(otherPath).absolutePath());

    // A file that is not a parameter file: its message, and the page stays as it was.
    const QString bad = QDir(f.appData.path()).filePath(QStringLiteral("bad.PRM"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first number is good and the second is not. As 3700 differs from the 3000 on the page, a
    // load that stored values before it had read the whole file would show.
    file.write("3700 abc 1 2\r\n");
    file.close();
    f.dialogs.answer = bad;
    f.window.OpenParameters();
    EXPECT_EQ(f.messages.errors, QStringList({"Invalid numeric input"}));
    EXPECT_EQ(f.Find<QLineEdit>("eT1")->text(), QStringLiteral(" 3000.0"));
}

TEST(StravonFile, WritesTheLastRunAndIsSilentWithoutOne) {
    WindowFixture f;
    const QString path = QDir(f.appData.path()).filePath(QStringLiteral("run.YK3"));
    f.dialogs.answer = path;
    QTest::mouseClick(f.Find<QToolButton>("sbFileSaveSTRAVON"), Qt::LeftButton);
    // Without a run the command ends before it asks for a file name, so there is neither a dialog
    // nor an error.
    EXPECT_TRUE(f.dialogs.saved.isEmpty());
    EXPECT_TRUE(f.messages.errors.isEmpty());

    f.window.Calculate();
    f.Find<QAction>("SaveasStravonfile1")->trigger();
    ASSERT_EQ(f.dialogs.saved.size(), 1);
    EXPECT_EQ(f.dialogs.saved[0].filter, QStringLiteral("STRAVON Pb-Pb (*.YK3)"));
    EXPECT_EQ(f.dialogs.saved[0].defaultSuffix, QStringLiteral("YK3"));
    // The name is proposed from the run title as for parameter files, only with the other suffix.
    EXPECT_TRUE(f.dialogs.saved[0].fileName.endsWith(QStringLiteral("10R.YK3")));
    // The header record and one record for the "Zero" entry and each of the 20 points.
    EXPECT_EQ(Bytes(path).size(), 128 * 22);
}

TEST(SamplesPage, ShowsTheStoreAndDrawsTheShownSamplesOnTheCharts) {
    WindowFixture f;
    // A store left by an earlier session.
    const std::filesystem::path store = StoreOf(f);
    // The store's folder may not exist yet, and saving straight into it needs it.
    std::filesystem::create_directories(store.parent_path());
    SaveSampleStore(store,
                    {Sample("A1", "Y", 18.5, 15.6, 38.4), Sample("A2", "n", 19.0, 15.7, 38.9),
                     Sample("A3", "y", 17.9, 15.5, 37.9)});
    // The fixture's window was started before the store was written, so it has to load again.
    f.window.Reset();
    SamplesPage* page = f.window.Samples();
    QTableView* grid = page->Grid();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    const QStringList titles = {"Sample_No",   "Show",        "238U/204Pb",
                                "232Th/238U",  "206Pb/204Pb", "207Pb/204Pb",
                                "208Pb/204Pb", "207Pb/206Pb", "208Pb/206Pb"};
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    }
    EXPECT_EQ(grid->columnWidth(1), 50);
    // 70 pixels, or wider where this font needs more for the title.
    EXPECT_GE(grid->columnWidth(4), 70);
    // The width depends on the font of the machine, so the test asks only that the title fits.
    EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(titles[4]));
    EXPECT_EQ(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("18.500"));
    // Five decimals here against three for the ratios to 204Pb: 15.6 / 18.5 is shown as 0.84324.
    // The C locale keeps the decimal point whatever the machine's language.
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(),
              QLocale::c().toString(15.6 / 18.5, 'f', 5));
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QString())
        << "an empty ratio is a blank cell";

    // Unticked: no sample reaches a chart.
    f.window.Calculate();
    EXPECT_TRUE(f.window.Chart(2)->Points(8).empty());
    f.window.Pages()->SetCurrentPage(page);
    // Aims 8 pixels from the left edge at half height, where the box itself is. The middle of a
    // wide check box can lie beyond its text, where a click does nothing.
    QTest::mouseClick(page->ShowSamples(), Qt::LeftButton, {},
                      QPoint(8, page->ShowSamples()->height() / 2));
    ASSERT_TRUE(page->ShowSamples()->isChecked());
    // The samples are looked for after a new run, as the points already on the charts were drawn
    // with the box unticked.
    f.window.Calculate();
    const std::vector<QPointF> drawn = f.window.Chart(2)->Points(8);
    // Rows A1 with "Y" and A3 with "y" are drawn and A2 with "n" is not, so the mark counts in
    // either case and the table's order is kept.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], QPointF(18.5, 15.6));
    EXPECT_EQ(drawn[1], QPointF(17.9, 15.5));
    EXPECT_EQ(f.window.Chart(6)->Points(2).size(), 2u);
}

TEST(SamplesPage, GridEditsGoToTheTableAndANonNumberIsRefused) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    f.window.Pages()->SetCurrentPage(page);
    QApplication::processEvents();
    QTableView* grid = page->Grid();

    QTest::mouseClick(f.Find<QToolButton>("nbInsert"), Qt::LeftButton);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Types into a cell of the first row as a user would. A failed assertion in here leaves only
    // the lambda, not the whole test.
    const auto typeInto = [&](int column, const QString& text) {
        grid->setCurrentIndex(grid->model()->index(0, column));
        grid->edit(grid->currentIndex());
        // The opened editor takes the keyboard focus, which is how the test gets hold of it. This
        // needs the samples page to be in front.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the grid hands the text over from its event loop
    };
    typeInto(0, QStringLiteral("Q-17"));
    typeInto(4, QStringLiteral("18.25"));
    typeInto(5, QStringLiteral("abc"));
    EXPECT_EQ(f.messages.errors.size(), 1);
    EXPECT_TRUE(f.messages.errors.front().contains(QStringLiteral("abc")))
        << f.messages.errors.join("").toStdString();
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QString())
        << "the old (empty) value stays";
    QTest::mouseClick(f.Find<QToolButton>("nbPost"), Qt::LeftButton);

    const SampleRecord& row = f.window.Table().Records().at(0);
    EXPECT_EQ(row.Sample_No, "Q-17");
    EXPECT_EQ(row.Pb206Pb204, 18.25);
    // A refused number leaves the field without a value, which is different from a stored zero.
    EXPECT_FALSE(row.Pb207Pb204.has_value());

    // A value still being typed when the window closes is part of the saved store.
    typeInto(1, QString());
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // The cell is opened again and "Y" typed without Return, so the text exists only in the editor
    // when the window closes.
    grid->edit(grid->currentIndex());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Y"));
    f.window.close();
    // Read from disk and not from the window's table, so it proves that closing took over the open
    // text and then saved.
    const std::vector<SampleRecord> saved = LoadSampleStore(StoreOf(f));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Show, "Y");
    EXPECT_EQ(saved[0].Pb206Pb204, 18.25);
}

// A refused number keeps its cell open with the text as typed, whichever key ended the typing,
// so that the user can correct it; the corrected text then goes to the table.
TEST(SamplesPage, ARefusedNumberStaysInItsCellForCorrection) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    f.window.Pages()->SetCurrentPage(page);
    QApplication::processEvents();
    QTableView* grid = page->Grid();
    QTest::mouseClick(f.Find<QToolButton>("nbInsert"), Qt::LeftButton);
    ASSERT_EQ(grid->model()->rowCount(), 1);

    // Tab is included because it normally moves on to the next cell, while the two Enter keys only
    // end the typing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter}) {
        f.messages.errors.clear();
        grid->setCurrentIndex(grid->model()->index(0, 5));
        grid->edit(grid->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("15,6x"));
        QTest::keyClick(editor, key);
        // The hand-over runs from the event loop and may queue further events, so they are
        // processed twice before the cell is checked.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(f.messages.errors.size(), 1) << key;
        // The current cell must not have moved, not even for Tab, or the reopened text would be in
        // a cell the user has left.
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 5)) << key;
        // The grid keeps an open editor as the cell's widget.
        auto* open = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 5)));
        ASSERT_NE(open, nullptr) << key;
        EXPECT_EQ(QApplication::focusWidget(), open) << key;
        EXPECT_EQ(open->text(), QStringLiteral("15,6x")) << key;
        // The cursor stands behind the five characters of "15,6x", so typing goes on at the end of
        // the text.
        EXPECT_EQ(open->cursorPosition(), 5) << key;
        EXPECT_FALSE(f.window.Table().Records().at(0).Pb207Pb204.has_value());
        // Leave the cell without a change for the next key.
        QTest::keyClick(open, Qt::Key_Escape);
        QApplication::processEvents();
    }

    // A navigator button waits while the refused text is open: the row is not posted.
    grid->setCurrentIndex(grid->model()->index(0, 5));
    grid->edit(grid->currentIndex());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // Cleared so that the count below belongs to the click alone.
    f.messages.errors.clear();
    QTest::mouseClick(f.Find<QToolButton>("nbPost"), Qt::LeftButton);
    QApplication::processEvents();
    // One message for one click: the refusal must not be reported a second time by the post
    // itself.
    EXPECT_EQ(f.messages.errors.size(), 1);
    auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("abc"));

    // Corrected, the value is taken and the row posts.
    open->selectAll();
    // The text is selected, so these keys replace "abc"; otherwise they would be added to it.
    QTest::keyClicks(open, QStringLiteral("15.6"));
    QTest::keyClick(open, Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(f.Find<QToolButton>("nbPost"), Qt::LeftButton);
    // Still the one message from the refused attempt, as neither the corrected value nor the post
    // added another.
    EXPECT_EQ(f.messages.errors.size(), 1);
    EXPECT_EQ(f.window.Table().Records().at(0).Pb207Pb204, 15.6);
    // No widget in the cell means that its editor has closed, unlike after a refusal.
    EXPECT_EQ(grid->indexWidget(grid->model()->index(0, 5)), nullptr);
}

// The real message box takes the focus from the editor while it is up; the text survives that
// too.
TEST(SamplesPage, ARefusedNumberSurvivesAModalMessage) {
    // Records the text like its base class and then runs a real modal dialog, so the editor loses
    // the focus in the middle of the refusal. The plain recorder returns at once and cannot show
    // that.
    class ModalMessages : public RecordingMessages {
      public:
        void Error(const QString& text) override {
            RecordingMessages::Error(text);
            QDialog box;
            // Gives the dialog a control that can hold the focus.
            auto* ok = new QPushButton(QStringLiteral("OK"), &box);
            QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
            // Closes the box after 50 ms, since nobody is there to press the button and exec would
            // block for good. With the box as context, the timer cannot fire on a dialog that is
            // already gone.
            QTimer::singleShot(50, &box, &QDialog::accept);
            box.exec();
        }
    };
    QTemporaryDir appData;
    ModalMessages messages;
    // The window is built by hand because it needs this test's own messages. It is declared after
    // the folder and the messages, so it is destroyed before them.
    MainWindowOptions options;
    options.messages = &messages;
    options.appDataFolder = appData.path().toStdString();
    MainWindow window(options);
    window.show();
    window.activateWindow();
    // Focus moves as it does for a user only in an active window, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SamplesPage* page = window.Samples();
    window.Pages()->SetCurrentPage(page);
    QTableView* grid = page->Grid();
    window.findChild<QToolButton*>(QStringLiteral("nbInsert"))->click();
    grid->setCurrentIndex(grid->model()->index(0, 4));
    grid->edit(grid->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClicks(editor, QStringLiteral("18..2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Longer than the 50 ms of the box, so that it has closed and the focus has returned before
    // the checks.
    QTest::qWait(200);
    // Losing the focus to the box must not hand the text over again, which would bring up a second
    // message.
    EXPECT_EQ(messages.errors.size(), 1) << messages.errors.join('\n').toStdString();
    auto* open = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 4)));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("18..2"));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 4));
    // The editor has the window's focus, which it gets back as the box closes.
    EXPECT_EQ(window.focusWidget(), open);
}

TEST(SamplesPage, NavigatorMovesDeletesAndCancels) {
    WindowFixture f;
    f.window.Table().ReplaceRecords({Sample("1", "Y", 18, 15, 38), Sample("2", "Y", 19, 15.5, 39),
                                     Sample("3", "Y", 20, 15.6, 40)});
    SamplesPage* page = f.window.Samples();
    // The records were put into the table directly, behind the page's back, so the grid has to be
    // told to show them.
    page->Refresh();
    f.window.Pages()->SetCurrentPage(page);
    const auto click = [&](const char* name) {
        QTest::mouseClick(f.Find<QToolButton>(name), Qt::LeftButton);
    };
    click("nbLast");
    // The table keeps its own current row, and each move has to bring both it and the grid's
    // selection to the same place.
    EXPECT_EQ(f.window.Table().CurrentRow(), 2u);
    EXPECT_EQ(page->Grid()->currentIndex().row(), 2);
    click("nbPrior");
    EXPECT_EQ(page->Grid()->currentIndex().row(), 1);
    click("nbDelete");
    EXPECT_EQ(page->Grid()->model()->rowCount(), 2);
    // Deleting the middle row of "1", "2", "3" leaves "3" at index 1.
    EXPECT_EQ(f.window.Table().Records()[1].Sample_No, "3");
    click("nbInsert");
    EXPECT_EQ(page->Grid()->model()->rowCount(), 3);
    // The inserted row was never posted, so cancelling takes it away again: the count goes from 2
    // to 3 and back to 2.
    click("nbCancel");
    EXPECT_EQ(page->Grid()->model()->rowCount(), 2);
    click("nbFirst");
    EXPECT_EQ(page->Grid()->currentIndex().row(), 0);
}

TEST(StartAndClose, ExitWritesTheSettingsWithThePlaceButTheCloseBoxDoesNot) {
    QTemporaryDir appData;
    const SettingsPaths paths(appData.path().toStdString());
    RecordingMessages messages;
    MainWindowOptions options;
    options.messages = &messages;
    options.appDataFolder = appData.path().toStdString();
    {
        // The block destroys the first window before the next one starts on the same folder, as in
        // separate sessions.
        MainWindow window(options);
        window.show();
        QApplication::processEvents();
        window.resize(1000, 760);
        window.close();  // the close box
    }
    EXPECT_FALSE(std::filesystem::exists(paths.IniFilename()));
    {
        MainWindow window(options);
        window.show();
        QApplication::processEvents();
        // Differs from the first session's size, so a saved 1010 can only come from this one.
        window.resize(1010, 770);
        QApplication::processEvents();
        // Leaves through the menu action, the way out that is expected to write the settings file.
        window.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
        EXPECT_FALSE(window.isVisible());
    }
    ASSERT_TRUE(std::filesystem::exists(paths.IniFilename()));
    const Settings settings = ReadSettings(paths);
    EXPECT_EQ(settings.ini.Get("Window", "Width"), "1010");
    // Both closes saved the (empty) sample store.
    EXPECT_TRUE(std::filesystem::exists(SampleStorePath(settings)));
    // Never shown: the size is checked as the constructor leaves it.
    MainWindow again(options);
    // The next start takes the remembered size, brought within the screen.
    const QSize remembered(std::stoi(*settings.ini.Get("Window", "Width")),
                           std::stoi(*settings.ini.Get("Window", "Height")));
    // boundedTo limits width and height separately: 1010 by 770 on a screen with 1024 by 740
    // available becomes 1010 by 740.
    EXPECT_EQ(again.size(),
              remembered.boundedTo(QGuiApplication::primaryScreen()->availableSize()));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
}

TEST(StartAndClose, AnUnreadableStoreIsKeptAndTheUserIsTold) {
    QTemporaryDir appData;
    RecordingMessages messages;
    MainWindowOptions options;
    options.messages = &messages;
    options.appDataFolder = appData.path().toStdString();
    // The path is worked out before any window exists, because the damaged file has to be in place
    // when the window starts and loads its store.
    const std::filesystem::path store =
        SampleStorePath(ReadSettings(SettingsPaths(appData.path().toStdString())));
    std::filesystem::create_directories(store.parent_path());
    {
        // The inner block closes the file, so the text is on disk before the window reads it.
        QFile file(QString::fromStdString(store.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a sample store");
    }
    MainWindow window(options);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(messages.warnings.size(), 1);
    // The program starts with an empty table instead of giving up or keeping half-read rows.
    EXPECT_EQ(window.Table().RowCount(), 0u);
    // Closing saves the empty table as the store, the moment at which the damaged content would be
    // lost if it had not been set aside.
    window.close();
    // The damaged file was kept under another name in the same folder.
    int kept = 0;
    // Looks through the whole folder by content, so the test does not depend on the name the kept
    // file was given.
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
        QFile file(QString::fromStdString(entry.path().string()));
        file.open(QIODevice::ReadOnly);
        // The comparison adds 1 for a file with exactly the damaged text and 0 for any other, such
        // as the newly saved store.
        kept += file.readAll() == "this is not a sample store";
    }
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace vandrel::test
