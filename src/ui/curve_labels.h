// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <qcustomplot.h>

#include "chart_page.h"
#include "model/growth_model.h"
#include "model/reference_model.h"

// Ages written along the reference growth curve of the Pb-Pb charts, so that a reader can tell
// at a glance how old a composition on the curve is.
namespace vandrel {

inline constexpr double kAgeLabelStep = 500.0;  // Ma

// The labels of one chart for a curve drawn from today back to `oldest` Ma; none for charts that
// do not plot two Pb ratios against each other.
std::vector<CurveLabel> ReferenceAgeLabels(ChartId chart, const ReferenceModel& model,
                                           double oldest);

// The charts of two Pb ratios, on which growth curves are drawn, and where a composition lands on
// one of them; false where it cannot be drawn (206Pb/204Pb not above 0).
bool ShowsGrowthCurve(ChartId chart);
bool PointOnChart(ChartId chart, const PbComposition& c, double& x, double& y);

// The labels of a growth model's curve as the reference curve has them: every 500 Ma from today
// back to its start.
std::vector<CurveLabel> GrowthModelAgeLabels(ChartId chart, const GrowthModel& model);

// Draws the labels over the chart's series: a short tick across the curve at each age and the
// age beside it on the outer side of the bend, worked out anew at every replot so that they
// follow zooming, panning and resizing. A label that would cover another, a tick, or reach
// beyond the axis rect is left out.
class CurveLabelLayer : public QCPLayerable {
    Q_OBJECT
  public:
    explicit CurveLabelLayer(QCustomPlot* plot);

    void SetLabels(std::vector<CurveLabel> labels);
    const std::vector<CurveLabel>& Labels() const { return m_labels; }

    struct Placed {
        QPointF tick;    // the age on the curve, in pixels
        QPointF normal;  // unit vector across the curve, towards the label
        QRectF rect;     // where the text goes
        QString text;
    };
    // The labels that fit at the axes' present ranges, in age order.
    std::vector<Placed> Place() const;
    QFont Font() const;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

  private:
    std::vector<CurveLabel> m_labels;
};

}  // namespace vandrel
