#include "sample_ellipses_plottable.h"

namespace vandrel {

SampleEllipsesPlottable::SampleEllipsesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
    setBrush(Qt::NoBrush);
}

void SampleEllipsesPlottable::SetEllipses(std::vector<std::vector<EllipsePoint>> ellipses) {
    m_ellipses = std::move(ellipses);
}

double SampleEllipsesPlottable::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;  // never selected: the samples' own markers answer the mouse
}

QCPRange SampleEllipsesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    QCPRange range;
    foundRange = false;
    for (const auto& ellipse : m_ellipses) {
        for (const EllipsePoint& p : ellipse) {
            range = foundRange ? QCPRange(std::min(range.lower, p.x), std::max(range.upper, p.x))
                               : QCPRange(p.x, p.x);
            foundRange = true;
        }
    }
    return range;
}

QCPRange SampleEllipsesPlottable::getValueRange(bool& foundRange, QCP::SignDomain,
                                                const QCPRange&) const {
    QCPRange range;
    foundRange = false;
    for (const auto& ellipse : m_ellipses) {
        for (const EllipsePoint& p : ellipse) {
            range = foundRange ? QCPRange(std::min(range.lower, p.y), std::max(range.upper, p.y))
                               : QCPRange(p.y, p.y);
            foundRange = true;
        }
    }
    return range;
}

void SampleEllipsesPlottable::draw(QCPPainter* painter) {
    QCPAxis* x = keyAxis();
    QCPAxis* y = valueAxis();
    if (x == nullptr || y == nullptr) {
        return;
    }
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    const QCPRange shownX = x->range();
    const QCPRange shownY = y->range();
    QPolygonF outline;
    for (const auto& ellipse : m_ellipses) {
        if (ellipse.empty()) {
            continue;
        }
        // An ellipse wholly outside the view costs nothing but this test.
        double minX = ellipse.front().x, maxX = minX, minY = ellipse.front().y, maxY = minY;
        for (const EllipsePoint& p : ellipse) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX < shownX.lower || minX > shownX.upper || maxY < shownY.lower ||
            minY > shownY.upper) {
            continue;
        }
        outline.resize(static_cast<qsizetype>(ellipse.size()));
        for (std::size_t i = 0; i < ellipse.size(); ++i) {
            outline[static_cast<qsizetype>(i)] =
                QPointF(x->coordToPixel(ellipse[i].x), y->coordToPixel(ellipse[i].y));
        }
        painter->drawPolyline(outline);
    }
}

void SampleEllipsesPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(rect.center(), rect.width() * 0.35, rect.height() * 0.4);
}

}  // namespace vandrel
