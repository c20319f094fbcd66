// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QMenu;

namespace vandrel {

// File > Open Recent: the latest parameter files and sessions, numbered for the keyboard, each
// with its whole path as a tip; "Clear list" empties it.
class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    explicit RecentFilesMenu(QMenu* menu);

    void Show(const std::vector<std::string>& files);
    QMenu* Menu() const { return m_menu; }

  signals:
    void Chosen(const QString& fileName);
    void Cleared();

  private:
    QMenu* m_menu;
};

}  // namespace vandrel
