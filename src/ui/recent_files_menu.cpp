// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_files_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace vandrel {

// Fills the menu it is given from a list of paths and reports the user's choice by signals. It
// keeps no list: "Clear list" only emits Cleared, and the entries stay until Show is called again.
RecentFilesMenu::RecentFilesMenu(QMenu* menu) : QObject(menu), m_menu(menu) {
    m_menu->setToolTipsVisible(true);
}

void RecentFilesMenu::Show(const std::vector<std::string>& files) {
    m_menu->clear();
    int number = 0;
    for (const std::string& file : files) {
        ++number;
        const QString path = QString::fromStdString(file);
        // &1 to &9, then 1&0, as desktop programs number their recent files.
        const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
        QString name = QFileInfo(path).fileName();
        // Qt reads a single ampersand as a shortcut mark, so "A&B.txt" is passed as "A&&B.txt" to
        // be shown correctly.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* entry = m_menu->addAction(key + QLatin1Char(' ') + name);
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        entry->setToolTip(path);
        entry->setStatusTip(path);
        // The path is captured by value, because the entry outlives this loop and may outlive the
        // caller's list.
        connect(entry, &QAction::triggered, this, [this, path] { emit Chosen(path); });
    }
    if (files.empty()) {
        QAction* none = m_menu->addAction(tr("No recent files"));
        none->setEnabled(false);
    }
    m_menu->addSeparator();
    QAction* clear = m_menu->addAction(tr("&Clear list"));
    clear->setObjectName(QStringLiteral("ClearRecentFiles1"));
    clear->setEnabled(!files.empty());
    connect(clear, &QAction::triggered, this, &RecentFilesMenu::Cleared);
}

}  // namespace vandrel
