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

}  // namespace vandrel
