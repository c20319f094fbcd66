// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard alone: the pages, the tabs and the radio groups.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "model/page_fields.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// A window that has the keyboard, as the user's window does.
struct KeyboardWindow : WindowFixture {
    PageControl* pages = window.Pages();

    KeyboardWindow() {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A key pressed wherever the focus is.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : static_cast<QWidget*>(pages), key, modifiers);
        QApplication::processEvents();
    }
};

TEST(PageKeys, CtrlTabAndCtrlPageKeysStepThroughThePagesFromAnywhereAndWrapAround) {
    KeyboardWindow w;
    const int last = w.pages->Count() - 1;
    // From a field of the Definition page.
    w.Find<QLineEdit>("eT1")->setFocus();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        // What a keyboard sends for Shift+Tab.
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, last},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
    };
    for (const Step& step : steps) {
        w.Press(step.key, step.modifiers);
        EXPECT_EQ(w.pages->CurrentIndex(), step.page) << step.key;
    }
    // From the sample grid, which takes Tab for its cells.
    w.pages->SetCurrentPage(w.window.Samples());
    w.window.Samples()->Grid()->setFocus();
    const int samples = w.pages->CurrentIndex();
    w.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.pages->CurrentIndex(), samples + 1);
    w.Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w.pages->CurrentIndex(), samples);
}

// On a chart page nothing takes the keyboard but the page's tab: the focus is there, seen, and a
// Space on it keeps the page.
TEST(PageKeys, OnAChartPageTheFocusIsOnItsTabAndSpaceKeepsThePage) {
    KeyboardWindow w;
    w.Find<QLineEdit>("eT1")->setFocus();
    w.Press(Qt::Key_Tab, Qt::ControlModifier);
    w.Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w.pages->CurrentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.pages->Tab(2));
    w.Press(Qt::Key_Space);
    EXPECT_EQ(w.pages->CurrentIndex(), 2);
    // A tab chosen with the mouse takes the focus too.
    QTest::mouseClick(w.pages->Tab(5), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.pages->Tab(5));
    w.Press(Qt::Key_Space);
    EXPECT_EQ(w.pages->CurrentIndex(), 5);
}

TEST(PageKeys, ArrowsOnTheFocusedTabMoveToTheNeighbouringPages) {
    KeyboardWindow w;
    w.pages->Tab(0)->setFocus(Qt::TabFocusReason);
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Right, 1},
                                             {Qt::Key_Right, 2},
                                             {Qt::Key_Left, 1},
                                             {Qt::Key_Down, 2},
                                             {Qt::Key_Up, 1},
                                             {Qt::Key_Home, 0},
                                             {Qt::Key_Left, 0},
                                             {Qt::Key_End, w.pages->Count() - 1},
                                             {Qt::Key_Right, w.pages->Count() - 1}};
    for (const auto& [key, page] : steps) {
        w.Press(key);
        EXPECT_EQ(w.pages->CurrentIndex(), page) << key;
        EXPECT_EQ(QApplication::focusWidget(), w.pages->Tab(page)) << key;
    }
}

// The tab row is one stop of the Tab key, at the page shown, as a tab bar is; a focused tab
// looks different from the same tab without the focus.
TEST(PageKeys, TabReachesTheCurrentTabOnlyAndItsFocusShows) {
    KeyboardWindow w;
    w.pages->SetCurrentIndex(3);
    QAbstractButton* tab = w.pages->Tab(3);
    w.Find<QLineEdit>("eT1")->setFocus();  // hidden now; the focus is outside the tabs
    QApplication::processEvents();
    const QImage plain = tab->grab().toImage();
    std::set<QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        w.Press(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (int i = 0; i < w.pages->Count(); ++i) {
        EXPECT_EQ(reached.count(w.pages->Tab(i)), i == 3 ? 1u : 0u) << "tab " << i;
    }
    tab->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(tab->grab().toImage(), plain) << "the focus is not seen";
}

// The buttons the Tab key reaches on the Definition page, from its tab round to it again.
std::vector<QWidget*> TabStops(const KeyboardWindow& w) {
    std::vector<QWidget*> stops;
    QAbstractButton* start = w.pages->Tab(0);
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
        w.Press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == start) {
            break;
        }
        stops.push_back(focus);
    }
    return stops;
}

bool Reaches(const std::vector<QWidget*>& stops, QWidget* widget) {
    return std::find(stops.begin(), stops.end(), widget) != stops.end();
}

TEST(RadioKeys, TabReachesTheCheckedButtonOfEachGroupOnly) {
    KeyboardWindow w;
    const auto button = [&](std::string_view name) {
        return w.window.Definition()->findChild<QRadioButton*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    };
    const auto check = [&] {
        const std::vector<QWidget*> stops = TabStops(w);
        EXPECT_TRUE(Reaches(stops, w.Find<QLineEdit>("eT1"))) << "the walk went round the page";
        for (auto group : {std::span<const std::string_view>(kStartModeGroup),
                           std::span<const std::string_view>(kReferenceGroup),
                           std::span<const std::string_view>(kMuModeGroup),
                           std::span<const std::string_view>(kChangeModeGroup)}) {
            for (std::string_view name : group) {
                EXPECT_EQ(Reaches(stops, button(name)), button(name)->isChecked()) << name;
            }
        }
    };
    ASSERT_TRUE(button(kTwoStage)->isChecked());
    check();
    // Checked by the mouse, and by the program (as a parameter file or session does).
    w.Choose("rbSingleStage");
    ASSERT_TRUE(button(kSingleStage)->isChecked());
    w.window.Definition()->SetChecked(kSteppedChange, true);
    check();
}

TEST(RadioKeys, ArrowsMoveWithinTheGroupAndChooseTheButton) {
    KeyboardWindow w;
    auto* single = w.Find<QRadioButton>("rbSingleStage");
    auto* twoStage = w.Find<QRadioButton>("rbTwoStage");
    twoStage->setFocus(Qt::TabFocusReason);
    w.Press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), single);
    EXPECT_TRUE(single->isChecked());
    w.Press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), twoStage);
    EXPECT_TRUE(twoStage->isChecked());

    // Three buttons: round from the last to the first.
    auto* inverse = w.Find<QRadioButton>("rbInverseSteppedChange");
    inverse->setFocus(Qt::TabFocusReason);
    inverse->click();
    w.Press(Qt::Key_Right);
    EXPECT_TRUE(w.Find<QRadioButton>("rbRandomChange")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.Find<QRadioButton>("rbRandomChange"));
}

}  // namespace
}  // namespace vandrel::test
