// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_group_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>

namespace vandrel {
namespace {

// Turns arrow keys on a group's buttons into clicks and keeps the Tab stop on the checked button.
// The filter makes a step of -1 or 1 from the key, and Move clicks the next usable button. That
// click toggles the group, whose signal leads to FollowCheckedButton. Filters are installed once,
// so the buttons must be in the group beforehand.
class RadioGroupKeys : public QObject {
  public:
    explicit RadioGroupKeys(QButtonGroup& group) : QObject(&group), m_group(group) {
        for (QAbstractButton* button : group.buttons()) {
            button->installEventFilter(this);
        }
        connect(&group, &QButtonGroup::buttonToggled, this, [this] { FollowCheckedButton(); });
        FollowCheckedButton();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                step = -1;
                break;
            case Qt::Key_Down:
            case Qt::Key_Right:
                step = 1;
                break;
            default:
                return QObject::eventFilter(watched, event);
        }
        // Arrows on the numeric keypad carry the keypad flag and still count; with Shift, Ctrl or
        // Alt held the key is left to the button.
        if (key->modifiers() & ~Qt::KeypadModifier) {
            return QObject::eventFilter(watched, event);
        }
        Move(static_cast<QAbstractButton*>(watched), step);
        return true;
    }

  private:
    void FollowCheckedButton() {
        const QAbstractButton* checked = m_group.checkedButton();
        for (QAbstractButton* button : m_group.buttons()) {
            button->setFocusPolicy(checked == nullptr || button == checked ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
        }
    }

    void Move(QAbstractButton* from, int step) {
        const QList<QAbstractButton*> buttons = m_group.buttons();
        const auto count = buttons.size();
        const auto start = buttons.indexOf(from);
        for (qsizetype i = 1; i < count; ++i) {
            // The remainder of a negative number is negative in C++, hence the added count: from
            // button 0 of 4 with step -1, -1 becomes 3, the last button. Stopping before i reaches
            // count keeps the search from coming back to its start.
            QAbstractButton* next = buttons[((start + step * i) % count + count) % count];
            if (next->isEnabled() && !next->isHidden()) {
                // Clicked as the mouse clicks it, so that the page follows the new choice.
                next->click();
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    QButtonGroup& m_group;
};

}  // namespace

void GiveRadioGroupKeys(QButtonGroup& group) {
    // The group is the object's parent and deletes it, so no pointer is kept here.
    new RadioGroupKeys(group);
}

}  // namespace vandrel
