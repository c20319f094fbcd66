// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "model/control_captions.h"

namespace vandrel {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A page tab as assistive technology expects one: the page-tab role, selected while its page is
// shown, and "switch" as its action.
class PageTabAccessible : public QAccessibleWidget {
  public:
    explicit PageTabAccessible(QWidget* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return Button()->text().remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction()) {
            Button()->click();
        }
    }

  private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* PageTabFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QToolButton") &&
        object->objectName() == QLatin1String("pageTab")) {
        return new PageTabAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void ReportPageTabsAsPageTabs() {
    static const bool installed = [] {
        QAccessible::installFactory(PageTabFactory);
        return true;
    }();
    (void)installed;
}

void NameDefinitionControls(QWidget& window) {
    // One walk over the widgets, not one per control: the window holds hundreds.
    QHash<QString, QWidget*> byName;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !byName.contains(widget->objectName())) {
            byName.insert(widget->objectName(), widget);
        }
    }
    for (const ControlCaption& control : ControlCaptions()) {
        if (QWidget* widget = byName.value(FromUtf8(control.name))) {
            widget->setAccessibleName(FromUtf8(control.caption));
            widget->setAccessibleDescription(FromUtf8(control.group));
        }
    }
    // A label names the first field to its right in its grid row.
    for (QGridLayout* grid : window.findChildren<QGridLayout*>()) {
        for (int i = 0; i < grid->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
            if (label == nullptr) {
                continue;
            }
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            for (int c = column + columnSpan; c < grid->columnCount(); ++c) {
                QLayoutItem* item = grid->itemAtPosition(row, c);
                if (auto* field = item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr) {
                    label->setBuddy(field);
                    break;
                }
            }
        }
    }
    // In a row of widgets (the title), the field that follows its label.
    for (QBoxLayout* row : window.findChildren<QBoxLayout*>()) {
        for (int i = 0; i + 1 < row->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(row->itemAt(i)->widget());
            auto* field = qobject_cast<QLineEdit*>(row->itemAt(i + 1)->widget());
            if (label != nullptr && field != nullptr) {
                label->setBuddy(field);
            }
        }
    }
}

void NameIconButtons(QWidget& window) {
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->accessibleName().isEmpty() &&
            (button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty())) {
            QString tip = button->toolTip().isEmpty() ? button->text() : button->toolTip();
            // Qt's own button at a tool bar's end, which shows the buttons that do not fit a
            // narrow window, has neither.
            if (tip.isEmpty() && button->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                tip = QCoreApplication::translate("vandrel::ScreenReader", "More tools");
            }
            button->setAccessibleName(tip.remove(QLatin1Char('&')));
        }
    }
}

}  // namespace vandrel
