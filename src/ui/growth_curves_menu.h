// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;

// View > Growth curves: a check item per growth model on offer; a ticked one is drawn on the
// charts of two Pb ratios beside the reference curve.
namespace vandrel {

class GrowthModelChoice;

class GrowthCurvesMenu : public QObject {
    Q_OBJECT
  public:
    GrowthCurvesMenu(QMenu& view, GrowthModelChoice& models);

    QMenu* Menu() const { return m_menu; }

  private:
    void Fill();

    QMenu* m_menu = nullptr;
    GrowthModelChoice& m_models;
};

}  // namespace vandrel
