// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QGroupBox>

#include "samples/sample_model.h"

class QPushButton;
class QTableWidget;

// The Samples page's box "Isochron": every figure the last run's sample isochrons report, with
// more digits than the charts show, in a read-only list that copies as tab-separated lines; and
// the button that opens the isochron settings.
namespace vandrel {

class IsochronBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit IsochronBox(QWidget* parent = nullptr);

    // The figures of the reports; none: the samples are not on the charts.
    void ShowReports(const std::optional<SampleIsochronReports>& reports);

    QTableWidget* Figures() const { return m_figures; }
    QPushButton* CopyButton() const { return m_copy; }
    QPushButton* SettingsButton() const { return m_settings; }

  signals:
    void SettingsRequested();

  public slots:
    // Every figure, or the selected ones, to the clipboard as "name<TAB>value" lines.
    void CopyFigures();

  private:
    QTableWidget* m_figures = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_settings = nullptr;
};

}  // namespace vandrel
