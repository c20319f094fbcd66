// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <qcustomplot.h>

#include "model/error_ellipse.h"

// The error ellipses of the samples on a chart as one plottable: each a closed outline in chart
// coordinates. One plottable for all of them keeps a chart with many samples as quick to lay out
// and paint as one with a few, and gives them one legend entry that shows or hides them all.
namespace vandrel {

class SampleEllipsesPlottable : public QCPAbstractPlottable {
  public:
    SampleEllipsesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void SetEllipses(std::vector<std::vector<EllipsePoint>> ellipses);
    const std::vector<std::vector<EllipsePoint>>& Ellipses() const { return m_ellipses; }

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

  protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

  private:
    // Each ellipse's extent, worked out once: every drawing and every range asked for needs it.
    struct Bounds {
        double minX, maxX, minY, maxY;
    };
    std::vector<std::vector<EllipsePoint>> m_ellipses;
    std::vector<Bounds> m_bounds;  // one for each ellipse
};

}  // namespace vandrel
