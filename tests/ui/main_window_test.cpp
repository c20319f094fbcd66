// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <qcustomplot.h>
#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include "model/model_controller.h"

#include "ui/chart_page.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Widgets and actions are looked up by object name, so a renamed object fails here even when the
// window looks the same.
TEST(MainWindow, OpensWithItsCaptionToolBarMenusAndStatusPanels) {
    WindowFixture f;
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("U-Th-Pb isotope mobility modelling"));

    const std::pair<const char*, const char*> tools[] = {
        {"ExitBtn", "Exit"},
        {"sbFileOpen", "Open parameter file"},
        {"sbFileSave", "Save parameter file"},
        {"sbFileSaveSTRAVON", "Save model results in STRAVON file"},
        {"sbCalculate", "Calculate model"},
    };
    // Starts below zero so that a first button at x = 0 passes; after that each button must stand
    // to the right of the one before it.
    int previousX = -1;
    for (const auto& [name, tip] : tools) {
        auto* button = f.Find<QToolButton>(name);
        // Ends the test before the null pointer would be used in the lines below.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip));
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_EQ(button->size(), QSize(25, 25)) << name;
        EXPECT_GT(button->x(), previousX) << name << " is out of order";
        previousX = button->x();
    }

    QStringList titles;
    // The actions of the menu bar come in the order shown, so the comparison checks the order of
    // the titles as well as their text.
    for (QAction* action : f.window.menuBar()->actions()) {
        titles << action->text();
    }
    // The fit of the model stands beside Calculate, a title that opens its dialog.
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Calculate", "Fi&t model to samples...",
                                   "&View", "&Styles", "&Help"}));
    QAction* calculate = f.Find<QAction>("Calculate1");
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(calculate->menu(), nullptr) << "Calculate is a command, not a menu";
    QStringList fileEntries;
    for (QAction* action : f.Find<QMenu>("File1")->actions()) {
        // A separator is written as "-", which puts the grouping of the entries under test too.
        fileEntries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(fileEntries, QStringList({"&Open", "Open &Recent", "&Save", "Save as &Stravon file",
                                        "Export results as CS&V...", "-", "Open sessio&n...",
                                        "S&ave session...", "-", "&Import sample data", "-",
                                        "&Print graph", "&Export graph", "-", "E&xit"}));
    // Compared with Qt's standard key, whose sequence depends on the platform, and not with fixed
    // letters.
    EXPECT_EQ(f.Find<QAction>("Exit1")->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(f.Find<QMenu>("Styles1")->actions().front()->text(), QStringLiteral("Windows"));
    QStringList helpEntries;
    for (QAction* action : f.Find<QMenu>("Help1")->actions()) {
        helpEntries << action->text();
    }
    EXPECT_EQ(helpEntries, QStringList({"&User guide", "&About"}));
    EXPECT_EQ(f.Find<QAction>("Userguide1")->shortcut(), QKeySequence(QKeySequence::HelpContents));

    const int widths[] = {80, 600, 50};
    for (int i = 0; i < 3; ++i) {
        // The panels are named StatusPanel0 to StatusPanel2. The Latin-1 bytes are a temporary
        // that lives until the end of this statement, long enough for the lookup.
        auto* panel = f.Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->width(), widths[i]);
    }
}

TEST(MainWindow, PagesComeInOrderAndOnlyTheAgeChartsShowBeforeARun) {
    WindowFixture f;
    PageControl* pages = f.window.Pages();
    const QStringList captions = {"Definition",
                                  "238U/204Pb-206Pb/204Pb",
                                  "Uranogenic Pb",
                                  "Thorogenic Pb",
                                  "238U/204Pb (1) vs 238U/204Pb (2)",
                                  "232Th/238U (1) vs 232Th/238U (2)",
                                  "238U/204Pb (1) vs 238U/204Pb (apparent)",
                                  "Samples",
                                  "204Pb/206Pb - 207Pb/206Pb",
                                  "207Pb/206Pb - 208Pb/206Pb",
                                  "232Th/238U - 208Pb*/206Pb*",
                                  "206Pb/204Pb - 208Pb/206Pb",
                                  "Age vs 206Pb/204Pb",
                                  "Age vs 232Th/238U",
                                  "Age vs 208Pb/204Pb"};
    // Must hold before the loop, which indexes the captions by page number.
    ASSERT_EQ(pages->Count(), captions.size());
    for (int i = 0; i < pages->Count(); ++i) {
        EXPECT_EQ(pages->Tab(i)->text(), captions[i]);
    }
    // The pages are also tied to their object names at two positions, one chart page and the
    // samples page.
    EXPECT_EQ(pages->Page(2)->objectName(), QStringLiteral("TabUranogenic"));
    EXPECT_EQ(pages->Page(7)->objectName(), QStringLiteral("tsSamples"));
    EXPECT_EQ(pages->CurrentPage(), f.window.Definition());
    // An empty run title shows that no model has been calculated yet.
    EXPECT_TRUE(f.window.Controller().runTitle.empty());

    // Charts count from 1 and pages from 0. The 13 charts, Definition and Samples make 15 pages.
    // Only charts 11 to 13, the age charts, show before a run.
    for (int n = 1; n <= 13; ++n) {
        EXPECT_EQ(f.window.Chart(n)->IsChartVisible(), n > 10) << "chart " << n;
    }
    // Choosing a chart page before the first run shows a blank page.
    QTest::mouseClick(pages->Tab(2), Qt::LeftButton);
    EXPECT_EQ(pages->CurrentIndex(), 2);
    // isVisible is true only when the parents are visible too, so the tab is clicked first;
    // otherwise a hidden page would explain the result.
    EXPECT_FALSE(f.window.Chart(2)->Plot()->isVisible());
    QTest::mouseClick(pages->Tab(13), Qt::LeftButton);
    // Page 13 holds chart 12, because Definition at 0 and Samples at 7 both come before it. It is
    // one of the age charts, so its plot shows.
    EXPECT_TRUE(f.window.Chart(12)->Plot()->isVisible());
}

TEST(MainWindow, TabsWrapIntoRowsThatShowEveryCaptionWhole) {
    WindowFixture f;
    PageControl* pages = f.window.Pages();
    // Counts the rows as the number of different tops among the tabs. Each call also checks the
    // width and right edge of every tab, so both window sizes are covered.
    const auto rows = [&] {
        QSet<int> tops;
        for (int i = 0; i < pages->Count(); ++i) {
            QAbstractButton* tab = pages->Tab(i);
            // A tab narrower than its size hint would cut its caption.
            EXPECT_GE(tab->width(), tab->sizeHint().width()) << tab->text().toStdString();
            EXPECT_LE(tab->geometry().right(), pages->width()) << tab->text().toStdString();
            tops.insert(tab->y());
        }
        return tops.size();
    };
    const int designRows = rows();
    EXPECT_GT(designRows, 1);
    f.window.resize(2400, 800);
    // Lets the pending resize and layout events run before the tabs are measured again.
    QApplication::processEvents();
    EXPECT_LT(rows(), designRows);
    // The page area starts below the last row of tabs.
    QAbstractButton* last = pages->Tab(pages->Count() - 1);
    // mapTo gives the page's top in the coordinates of the page control, where it can be compared
    // with the tab.
    EXPECT_GE(f.window.Definition()->mapTo(pages, QPoint(0, 0)).y(), last->geometry().bottom());
}

// A mnemonic letter: the character after a single "&".
QChar MnemonicOf(const QString& text) {
    // Stops one short of the end, so text[i + 1] exists and a "&" at the very end counts for
    // nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                // In upper case, so that letters differing only in case count as the same key:
                // "E&xit" gives X.
                return text[i + 1].toUpper();
            }
            // Steps over the second half of "&&", a literal ampersand. In "A && &B" the pair at 2
            // and 3 is passed and the "&" at 5 gives B.
            ++i;
        }
    }
    // A null character means that the text has no mnemonic; the caller leaves such entries out.
    return QChar();
}

TEST(MainWindow, EveryMenuGivesEachEntryAMnemonicOfItsOwn) {
    WindowFixture f;
    // The titles of the menu bar form a group of their own, beside the entries of each menu.
    std::vector<QList<QAction*>> menus{f.window.menuBar()->actions()};
    // findChildren searches the whole tree below the menu bar, so submenus parented there are
    // included.
    for (QMenu* menu : f.window.menuBar()->findChildren<QMenu*>()) {
        menus.push_back(menu->actions());
    }
    for (const QList<QAction*>& entries : menus) {
        // A new map for each menu, since a letter has to be unique only within its menu: "&Edit"
        // in the bar and "&Export graph" under File may both use E.
        std::map<QChar, QStringList> byLetter;
        for (const QAction* entry : entries) {
            const QChar letter = MnemonicOf(entry->text());
            if (!entry->isSeparator() && !letter.isNull()) {
                byLetter[letter] << entry->text();
            }
        }
        for (const auto& [letter, texts] : byLetter) {
            // The File menu's "&Save" and "Save as &Stravon file" keep the letters their
            // definition gives them; no other entry may share a letter.
            if (texts == QStringList({"&Save", "Save as &Stravon file"})) {
                // The pair must match exactly and in menu order; a third entry on S would make a
                // longer list and fail below.
                continue;
            }
            EXPECT_EQ(texts.size(), 1) << texts.join(", ").toStdString();
        }
    }
}

TEST(MainWindow, APlaceOffTheScreenIsMovedAndShrunkOntoIt) {
    // FitOnScreen works on rectangles alone, so no window is needed. Each one is given as left,
    // top, width and height.
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect saved, fitted;
    };
    // A place too far right or down moves back just enough: 1280 − 951 = 329 and 800 − 700 = 100.
    // Negative positions become 0. A size above the screen's is cut to 1280 × 800, which leaves
    // only the corner as its place.
    const Case cases[] = {
        {{100, 100, 951, 700}, {100, 100, 951, 700}},   // on the screen: unchanged
        {{900, 500, 951, 700}, {329, 100, 951, 700}},   // off the right and bottom
        {{-300, -40, 951, 700}, {0, 0, 951, 700}},      // off the left and top
        {{200, 50, 2000, 1200}, {0, 0, 1280, 800}},     // larger than the screen
        {{1700, 900, 951, 700}, {329, 100, 951, 700}},  // saved at twice the scaling
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOnScreen(c.saved, screen), c.fitted);
    }
    // A screen that does not begin at 0: the left edge moves from 10 to 1280, while the top and
    // the size already fit and stay.
    EXPECT_EQ(FitOnScreen({10, 10, 400, 300}, QRect(1280, 0, 1920, 1080)),
              QRect(1280, 10, 400, 300));
}

TEST(MainWindow, ExitClosesTheWindow) {
    WindowFixture f;
    QTest::mouseClick(f.Find<QToolButton>("ExitBtn"), Qt::LeftButton);
    // Read straight after the click, with no events processed between, so the button must close
    // the window at once.
    EXPECT_FALSE(f.window.isVisible());
}

}  // namespace
}  // namespace vandrel::test
