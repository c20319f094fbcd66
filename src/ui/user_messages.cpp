// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace vandrel {

void MessageBoxMessages::Warning(const QString& text) {
    QMessageBox::warning(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void MessageBoxMessages::Error(const QString& text) {
    QMessageBox::critical(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void MessageBoxMessages::Plain(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

}  // namespace vandrel
