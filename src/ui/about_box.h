// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include <QDialog>

class QLabel;

// The About box: the program's icon, name, version, a notice and what the program is for.
namespace vandrel {

// The four numbers of the program's version (major, minor, release, build) that the build
// stamps into it; none when it was built without them.
std::optional<std::array<int, 4>> ProgramVersion();

// "Version " and a blank before the numbers joined by "."; "Version " alone without a version.
QString VersionLine(const std::optional<std::array<int, 4>>& version);

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* Version() const { return m_version; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* m_version = nullptr;
};

}  // namespace vandrel
