// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkable_legend_item.h"

namespace vandrel {

// Draws a legend entry with a check box to the left of the plain QCustomPlot entry, and asks the
// layout for the extra width this takes. The tick is read from the series' visibility at each
// drawing, so no second state has to be kept in step. With the box switched off, drawing and size
// both fall back to the base class.
CheckableLegendItem::CheckableLegendItem(QCPLegend* parent, QCPAbstractPlottable* plottable)
    : QCPPlottableLegendItem(parent, plottable) {}

int CheckableLegendItem::BoxSize() const {
    return QFontMetrics(getFont()).height() - 2;
}

void CheckableLegendItem::draw(QCPPainter* painter) {
    if (mPlottable == nullptr) {
        return;
    }
    if (!m_checkBoxShown) {
        QCPPlottableLegendItem::draw(painter);
        return;
    }
    const int box = BoxSize();
    // Centred on the entry's height, so a taller icon does not push the box off the middle.
    const QRect boxRect(mRect.left(), mRect.center().y() - box / 2, box, box);
    painter->save();
    painter->setPen(QPen(QColor(80, 80, 80), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(boxRect);
    if (mPlottable->visible()) {
        painter->setPen(QPen(Qt::black, 1.6));
        const QPointF a(boxRect.left() + box * 0.2, boxRect.top() + box * 0.55);
        const QPointF b(boxRect.left() + box * 0.42, boxRect.top() + box * 0.78);
        const QPointF c(boxRect.left() + box * 0.82, boxRect.top() + box * 0.22);
        painter->drawLine(a, b);
        painter->drawLine(b, c);
    }
    painter->restore();
    // The base class draws icon and text into mRect: lend it the part right of the box.
    const QRect whole = mRect;
    mRect.setLeft(mRect.left() + box + mParentLegend->iconTextPadding());
    QCPPlottableLegendItem::draw(painter);
    // The full rectangle goes back because hit tests use it too: a click on the box must still
    // count as one on the entry.
    mRect = whole;
}

QSize CheckableLegendItem::minimumOuterSizeHint() const {
    QSize size = QCPPlottableLegendItem::minimumOuterSizeHint();
    if (!m_checkBoxShown) {
        return size;
    }
    // The same sum by which draw() moves the text: a box of 14 with a padding of 7 widens the
    // entry by 21.
    size.rwidth() += BoxSize() + mParentLegend->iconTextPadding();
    return size;
}

}  // namespace vandrel
