// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vandrel {

// The static QMessageBox call runs its own modal loop and returns only once the box is closed.
void MessageBoxMessages::Warning(const QString& text) {
    QMessageBox::warning(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void MessageBoxMessages::Error(const QString& text) {
    QMessageBox::critical(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void MessageBoxMessages::Plain(const QString& text) {
    // QMessageBox has no static call for a box without an icon, so this one is built by hand.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

// Cancel is never put in the button list, so indexOf finds no match for it and gives -1. With two
// answers, clicking the second returns 1.
int MessageBoxMessages::Choose(const QString& text, const QStringList& answers) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> buttons;
    for (const QString& answer : answers) {
        buttons << box.addButton(answer, QMessageBox::AcceptRole);
    }
    box.addButton(QMessageBox::Cancel);
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

}  // namespace vandrel
