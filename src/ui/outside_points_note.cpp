// SPDX-License-Identifier: GPL-3.0-or-later
#include "outside_points_note.h"

#include <cmath>

#include <QCoreApplication>

namespace vandrel {
namespace {

// Half a pixel: closer than that a marker's centre is drawn on the axis line itself.
constexpr double kOnAxis = 0.5;

// Key and value pixels are compared with an area built from the same two axes, so the test also
// holds when the key axis is the vertical one. It is a template because curves and graphs keep
// different point types that share mainKey and mainValue.
template <typename Container>
int CountOutside(const Container& data, const QCPAxis& x, const QCPAxis& y, const QRectF& area) {
    int count = 0;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const double px = x.coordToPixel(it->mainKey());
        const double py = y.coordToPixel(it->mainValue());
        if (!std::isfinite(px) || !std::isfinite(py)) {
            continue;  // not drawn anywhere, so not hidden by the axes either
        }
        // With the left edge at pixel 100, a centre at 99.5 still counts as on the axis and one at
        // 99.4 as outside.
        if (px < area.left() - kOnAxis || px > area.right() + kOnAxis ||
            py < area.top() - kOnAxis || py > area.bottom() + kOnAxis) {
            ++count;
        }
    }
    return count;
}

}  // namespace

// A point that appears in two visible series counts twice, since each series is counted by itself.
int PointsOutsideAxes(QCustomPlot& plot) {
    int count = 0;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        const QCPAbstractPlottable* plottable = plot.plottable(i);
        if (!plottable->visible() || plottable->keyAxis() == nullptr ||
            plottable->valueAxis() == nullptr) {
            continue;
        }
        const QCPAxis& x = *plottable->keyAxis();
        const QCPAxis& y = *plottable->valueAxis();
        // The plot area in pixels, as the axes map their ends (reversed or not).
        const QCPRange xr = x.range();
        const QCPRange yr = y.range();
        // Pixel rows grow downwards, so the lower value may give the larger number, say 300
        // against 20 for the upper. Without normalized() the top would then be 300 and the bottom
        // 20, and every point would count as outside.
        const QRectF area = QRectF(QPointF(x.coordToPixel(xr.lower), y.coordToPixel(yr.lower)),
                                   QPointF(x.coordToPixel(xr.upper), y.coordToPixel(yr.upper)))
                                .normalized();
        // Only series with markers count; one drawn as a bare line adds nothing, nor does any
        // other kind of plottable.
        if (const auto* curve = qobject_cast<const QCPCurve*>(plottable)) {
            if (!curve->scatterStyle().isNone()) {
                count += CountOutside(*curve->data(), x, y, area);
            }
        } else if (const auto* graph = qobject_cast<const QCPGraph*>(plottable)) {
            if (!graph->scatterStyle().isNone()) {
                count += CountOutside(*graph->data(), x, y, area);
            }
        }
    }
    return count;
}

QString OutsidePointsText(int count) {
    return count == 1 ? QCoreApplication::translate("vandrel::OutsidePointsNote",
                                                    "1 point outside the axes")
                      : QCoreApplication::translate("vandrel::OutsidePointsNote",
                                                    "%1 points outside the axes")
                            .arg(count);
}

// The plot owns the item once it is constructed, so it must be made with new and not deleted
// separately.
OutsidePointsNote::OutsidePointsNote(QCustomPlot* plot) : QCPItemText(plot) {
    setObjectName(QStringLiteral("OutsidePoints"));
    // The corner of the whole chart, below the legend and right of the x axis' title.
    position->setType(QCPItemPosition::ptViewportRatio);
    position->setCoords(1.0, 1.0);
    setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    setPadding(QMargins(4, 2, 6, 4));
    setColor(QColor(150, 30, 30));
    // The corner lies outside the axis rect, and clipping to that rect would cut the text away.
    setClipToAxisRect(false);
    setSelectable(false);
    if (plot->layer(QStringLiteral("legend")) != nullptr) {
        setLayer(QStringLiteral("legend"));
    }
}

// Counting again at each draw keeps the note in step with the current ranges, data and visibility.
// The text is set before the base class draws it, and is emptied when nothing is outside.
void OutsidePointsNote::draw(QCPPainter* painter) {
    const int count = PointsOutsideAxes(*parentPlot());
    setText(count > 0 ? OutsidePointsText(count) : QString());
    if (count > 0) {
        QCPItemText::draw(painter);
    }
}

}  // namespace vandrel
