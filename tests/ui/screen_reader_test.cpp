// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window through Qt's accessibility interfaces, the same tree
// the AT-SPI bridge exports on Linux.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <qcustomplot.h>
#include "ui/chart_page.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString NameOf(QObject* object) {
    QAccessibleInterface* face = Accessible(object);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST(ScreenReader, FieldsAreNamedByTheirLabelsAndNotByTheirGroup) {
    WindowFixture f;
    const std::pair<const char*, const char*> named[] = {
        {"eT1", "T1 (Ma)"},
        {"eFromMu", "238U/204Pb  range for T1 to T2, From"},
        {"eToMu", "238U/204Pb  range for T1 to T2, To"},
        {"eR64_0s2", "206Pb/204Pb, Source 2"},
        {"eR_Coeff8", "Error correlation (208Pb/204Pb)"},
        {"rbSteppedChange", "Stepwise"},
    };
    for (const auto& [control, name] : named) {
        EXPECT_EQ(NameOf(f.Find<QWidget>(control)), QString::fromUtf8(name)) << control;
    }
    // Every field of the page has a name of its own, never its group's title; a field beside its
    // row's label has that label as its buddy (a click on the label, or its mnemonic, reaches it).
    for (QLineEdit* field : f.window.Definition()->findChildren<QLineEdit*>()) {
        const QString name = NameOf(field);
        EXPECT_FALSE(name.isEmpty()) << field->objectName().toStdString();
        if (auto* group = qobject_cast<QGroupBox*>(field->parentWidget())) {
            EXPECT_NE(name, group->title()) << field->objectName().toStdString();
        }
    }
    for (const char* field : {"eT1", "eR64_0s1", "e64Min", "eT2", "eWeight6", "eTitle"}) {
        bool buddied = false;
        for (QLabel* label : f.window.Definition()->findChildren<QLabel*>()) {
            buddied = buddied || label->buddy() == f.Find<QWidget>(field);
        }
        EXPECT_TRUE(buddied) << field;
    }
    EXPECT_EQ(NameOf(f.Find<QWidget>("eTitle")), QStringLiteral("Title"));
}

TEST(ScreenReader, PageTabsArePageTabsAndTheChosenOneIsSelected) {
    WindowFixture f;
    PageControl* pages = f.window.Pages();
    for (int i = 0; i < pages->Count(); ++i) {
        QAccessibleInterface* tab = Accessible(pages->Tab(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(tab->text(QAccessible::Name), pages->Tab(i)->text().remove(QLatin1Char('&')));
        EXPECT_EQ(tab->state().selected, i == pages->CurrentIndex()) << i;
    }
    // The tab's action shows its page, as a click does.
    QAccessibleInterface* third = Accessible(pages->Tab(2));
    ASSERT_NE(third->actionInterface(), nullptr);
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pages->CurrentIndex(), 2);
    EXPECT_TRUE(third->state().selected);
}

TEST(ScreenReader, IconButtonsAndChartsHaveNames) {
    WindowFixture f;
    for (QToolButton* button : f.window.findChildren<QToolButton*>()) {
        if (button->objectName() == QLatin1String("pageTab") || !button->isVisibleTo(&f.window)) {
            continue;
        }
        EXPECT_FALSE(NameOf(button).isEmpty())
            << button->objectName().toStdString() << " " << button->toolTip().toStdString();
    }
    EXPECT_EQ(NameOf(f.Find<QWidget>("sbCalculate")), QStringLiteral("Calculate model"));
    // Each tool bar's button for what does not fit, hidden until the window is narrow, is named
    // too (the AT-SPI tree lists it while it is hidden). A chart's tool bar is made when its page
    // is first shown.
    EXPECT_EQ(f.window.findChildren<QToolBar*>().size(), 1) << "the charts' bars come later";
    for (int chart = 1; chart <= 13; ++chart) {
        f.window.Chart(chart)->ToolBar();
    }
    const QList<QToolBar*> bars = f.window.findChildren<QToolBar*>();
    EXPECT_EQ(bars.size(), 14) << "the window's tool bar and one per chart";
    for (QToolBar* bar : bars) {
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(more, nullptr) << bar->objectName().toStdString();
        EXPECT_EQ(NameOf(more), QStringLiteral("More tools"));
    }
    for (int chart = 1; chart <= 13; ++chart) {
        EXPECT_EQ(
            NameOf(f.window.Chart(chart)->Plot()),
            QString::fromUtf8(f.window.Chart(chart)->Def().caption.data(),
                              static_cast<qsizetype>(f.window.Chart(chart)->Def().caption.size())));
    }
}

// A chart page's tool buttons, made when the page is first shown, are there and named on every
// chart, as the window names its other icon buttons.
TEST(ScreenReader, EachChartsToolButtonsAreThereAndNamedOnceItsPageIsShown) {
    WindowFixture f;
    f.window.Calculate();  // shows the charts hidden until a run
    const QStringList tools = {QStringLiteral("Zoom in"),
                               QStringLiteral("Zoom out"),
                               QStringLiteral("Zoom to a rectangle"),
                               QStringLiteral("Pan"),
                               QStringLiteral("Back to the ranges of the run"),
                               QStringLiteral("Copy to the clipboard"),
                               QStringLiteral("Copy data"),
                               QStringLiteral("Save as PNG, SVG or PDF"),
                               QStringLiteral("Print preview")};
    for (int chart = 1; chart <= 13; ++chart) {
        ChartPage* page = f.window.Chart(chart);
        f.window.Pages()->SetCurrentPage(page);
        QApplication::processEvents();
        QStringList names;
        for (QToolButton* button : page->ToolBar()->findChildren<QToolButton*>()) {
            if (button->isVisibleTo(&f.window)) {
                names << NameOf(button);
            }
        }
        EXPECT_EQ(names, tools) << "chart " << chart;
        // A screen reader meets the tools before the chart, as the eye does.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(page);
        ASSERT_NE(item, nullptr);
        ASSERT_GE(item->childCount(), 2);
        EXPECT_EQ(item->child(0)->object(), page->ToolBar()) << "chart " << chart;
        EXPECT_EQ(item->child(1)->object(), page->Plot()) << "chart " << chart;
    }
}

}  // namespace
}  // namespace vandrel::test
