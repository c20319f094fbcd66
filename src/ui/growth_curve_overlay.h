// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "model/growth_model.h"
#include "plots/chart_catalog.h"

class QCPCurve;

// The growth curves the user ticks in View > Growth curves, drawn on a chart of two Pb ratios
// beside the run's reference curve ("Model"): one curve per model in a colour of its own, with
// the model's name in the legend and its ages every 500 Ma as the reference curve has them. The
// run's series, their ranges and what the runner reports stay as they are.
namespace vandrel {

class ChartPage;

class GrowthCurveOverlay : public QObject {
    Q_OBJECT
  public:
    GrowthCurveOverlay(ChartPage& page, ChartId chart);

    // Draws the offered models whose ids are in `drawn`, each in the look of its place among
    // the offered ones in the page's palette; the others leave the chart and its legend.
    void Show(const std::vector<GrowthModel>& offered, const std::vector<std::string>& drawn);

    // The curve of the model at this place among the offered ones; null beyond them.
    QCPCurve* Curve(std::size_t slot) const;

  private:
    ChartPage& m_page;
    ChartId m_chart;
    std::vector<QCPCurve*> m_curves;
};

}  // namespace vandrel
