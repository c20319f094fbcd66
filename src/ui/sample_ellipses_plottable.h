// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <qcustomplot.h>

#include "model/error_ellipse.h"

// The error ellipses of the samples on a chart as one plottable, each traced as a closed outline
// in chart coordinates. One plottable for all of them keeps a chart with many samples as quick to
// lay out and paint as one with a few, and gives them one legend entry that shows or hides them
// all.
namespace vandrel {

class SampleEllipsesPlottable : public QCPAbstractPlottable {
  public:
    SampleEllipsesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis);

    using Shapes = std::vector<EllipseShape>;
    using Outlines = std::vector<std::vector<EllipsePoint>>;
    void SetEllipses(Shapes ellipses);
    // The ellipses worked out by `source` when they are first needed (drawn, measured or asked
    // for): a chart off the screen after a run need not trace thousands of them until its page
    // is shown.
    void SetEllipses(std::function<Shapes()> source);
    const Shapes& Ellipses() const;
    // Each ellipse's closed outline of kEllipseSegments + 1 points, as drawn at full detail.
    Outlines OutlinesOf() const;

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
    // Takes the ellipses of a source not yet asked for.
    void TakeFromSource() const;
    // Keeps the ellipses with their extents.
    void Keep(Shapes ellipses) const;

    mutable std::function<Shapes()> m_source;
    mutable Shapes m_ellipses;
    mutable std::vector<Bounds> m_bounds;  // one for each ellipse
};

}  // namespace vandrel
