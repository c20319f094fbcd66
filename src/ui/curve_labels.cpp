// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_labels.h"

#include <cmath>

#include "plots/label_placement.h"

namespace vandrel {
namespace {

// The curve's direction and bend at an age are read from the curve this far either side.
constexpr double kNeighbourAge = 25.0;  // Ma
// Far more labels than any chart has room for; an absurd age cannot ask for millions.
constexpr int kMostLabels = 24;
constexpr double kTickHalfLength = 3.0;  // pixels either side of the curve
// The tick reaches 3 pixels from the curve and the label keeps 2 more clear of it, 5 in all;
// draw() measures against this to tell a label that was moved out.
constexpr double kLabelGap = kTickHalfLength + 2.0;

}  // namespace

// Must name the same charts as PointOnChart handles: its default case would take any other chart
// for Pb64Pb86 and give plausible but wrong points.
bool ShowsGrowthCurve(ChartId chart) {
    using enum ChartId;
    return chart == Uranogenic || chart == Thorogenic || chart == Inverse || chart == Pb76Pb86 ||
           chart == Pb64Pb86;
}

// Turns a composition into the chart's coordinates. With r64 = 20 and r74 = 16, the Inverse chart
// gets x = 1/20 = 0.05 and y = 16/20 = 0.8. x and y are written even when the result is false, so
// callers must check it before using them.
bool PointOnChart(ChartId chart, const PbComposition& c, double& x, double& y) {
    const double a = c.r64, b = c.r74, d = c.r84;
    switch (chart) {
        case ChartId::Uranogenic:
            x = a;
            y = b;
            break;
        case ChartId::Thorogenic:
            x = a;
            y = d;
            break;
        case ChartId::Inverse:
            x = 1.0 / a;
            y = b / a;
            break;
        case ChartId::Pb76Pb86:
            x = b / a;
            y = d / a;
            break;
        default:  // ChartId::Pb64Pb86
            x = a;
            y = d / a;
            break;
    }
    // A point lands only where the curve itself can be drawn.
    return a > 0 && std::isfinite(x) && std::isfinite(y);
}

namespace {

// Every marker drawn in the axis rect, as the square it covers: the labels keep off them.
template <typename Plottable>
void AddMarkers(const Plottable& plottable, const QRect& area, std::vector<PixelRect>& rects) {
    // Curves and graphs each have their own scatterStyle() and data() with no common base for
    // them, which is why this is a template.
    const QCPScatterStyle& style = plottable.scatterStyle();
    if (style.isNone() || !plottable.visible()) {
        return;
    }
    // The outline's width adds to the marker: size 6 with a pen of 1 covers a square of 8 pixels.
    const double size = style.size() + style.pen().widthF() + 1;
    // Widened by one marker, so that one centred just outside the axes but reaching into them
    // still keeps labels away.
    const QRectF near = QRectF(area).adjusted(-size, -size, size, size);
    QCPAxis* x = plottable.keyAxis();
    QCPAxis* y = plottable.valueAxis();
    for (auto it = plottable.data()->constBegin(); it != plottable.data()->constEnd(); ++it) {
        // mainKey() is the horizontal coordinate for both kinds; a curve's data are sorted by a
        // separate parameter.
        const QPointF p(x->coordToPixel(it->mainKey()), y->coordToPixel(it->mainValue()));
        if (near.contains(p)) {
            rects.push_back({p.x() - size / 2, p.y() - size / 2, size, size});
        }
    }
}

std::vector<PixelRect> MarkerRects(QCustomPlot& plot, const QRect& area) {
    std::vector<PixelRect> rects;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        QCPAbstractPlottable* plottable = plot.plottable(i);
        if (const auto* curve = qobject_cast<const QCPCurve*>(plottable)) {
            AddMarkers(*curve, area, rects);
        } else if (const auto* graph = qobject_cast<const QCPGraph*>(plottable)) {
            AddMarkers(*graph, area, rects);
        }
    }
    return rects;
}

}  // namespace

namespace {

// Makes a label at age 0 and at each further step up to and including the oldest age, 24 at most.
// Ages are multiplied out from the index, so rounding does not build up. An age whose point or
// either neighbour cannot be placed is left out, and the loop goes on with the next. A negative or
// NaN oldest age gives no labels.
template <typename CompositionAtAge>
std::vector<CurveLabel> AgeLabels(ChartId chart, double oldest, const CompositionAtAge& at) {
    std::vector<CurveLabel> labels;
    if (!ShowsGrowthCurve(chart)) {
        return labels;
    }
    for (int i = 0; i < kMostLabels && i * kAgeLabelStep <= oldest; ++i) {
        const double t = i * kAgeLabelStep;
        CurveLabel label;
        // Younger and older neighbours; today's has one in the future, where the same growth
        // law carries the curve on.
        if (PointOnChart(chart, at(t), label.x, label.y) &&
            PointOnChart(chart, at(t - kNeighbourAge), label.beforeX, label.beforeY) &&
            PointOnChart(chart, at(t + kNeighbourAge), label.afterX, label.afterY)) {
            label.text = QStringLiteral("%1 Ma").arg(t, 0, 'f', 0);
            labels.push_back(std::move(label));
        }
    }
    return labels;
}

}  // namespace

std::vector<CurveLabel> ReferenceAgeLabels(ChartId chart, const ReferenceModel& model,
                                           double oldest) {
    // The lambda holds the model by reference, which is fine as AgeLabels calls it only before
    // returning.
    return AgeLabels(chart, oldest, [&](double t) { return ModelCompositionAt(model, t); });
}

// The first stage's start serves as the oldest age, so the model must have at least one stage,
// even for a chart that shows no growth curve.
std::vector<CurveLabel> GrowthModelAgeLabels(ChartId chart, const GrowthModel& model) {
    return AgeLabels(chart, model.stages.front().start,
                     [&](double t) { return CompositionAt(model, t); });
}

CurveLabelLayer::CurveLabelLayer(QCustomPlot* plot) : QCPLayerable(plot) {
    setAntialiased(true);
}

// Only stores the labels; they appear at the next replot, which the caller has to ask for.
void CurveLabelLayer::SetLabels(std::vector<CurveLabel> labels) {
    m_labels = std::move(labels);
}

// Place() measures with this font and draw() writes with it; if the two differed, texts would no
// longer fit their rectangles. A plot font of 10 points gives 8.5.
QFont CurveLabelLayer::Font() const {
    QFont font = mParentPlot->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// Worked out afresh at each call, since zooming, resizing or new markers change which labels fit.
// Requests, places and m_labels share one index, so an entry may not be dropped from one of them
// alone.
std::vector<CurveLabelLayer::Placed> CurveLabelLayer::Place() const {
    std::vector<Placed> placed;
    QCPAxisRect* axisRect = mParentPlot->axisRect();
    if (m_labels.empty() || axisRect == nullptr) {
        return placed;
    }
    QCPAxis* xAxis = axisRect->axis(QCPAxis::atBottom);
    QCPAxis* yAxis = axisRect->axis(QCPAxis::atLeft);
    const QFontMetricsF metrics(Font());
    // Neighbours are converted to pixels too: the curve's direction on the screen depends on the
    // axis scales, and pixel y runs downwards.
    const auto pixel = [&](double x, double y) {
        return PixelPoint{xAxis->coordToPixel(x), yAxis->coordToPixel(y)};
    };
    std::vector<CurveLabelRequest> requests;
    requests.reserve(m_labels.size());
    for (const CurveLabel& label : m_labels) {
        // Two spare pixels of width keep the text from touching its rectangle's sides.
        const QSizeF size = metrics.size(Qt::TextSingleLine, label.text) + QSizeF(2, 0);
        requests.push_back({pixel(label.beforeX, label.beforeY), pixel(label.x, label.y),
                            pixel(label.afterX, label.afterY), size.width(), size.height()});
    }
    const QRect area = axisRect->rect();
    const std::vector<PixelRect> markers = MarkerRects(*mParentPlot, area);
    const auto places = PlaceCurveLabels(requests, markers,
                                         PixelRect{double(area.left()), double(area.top()),
                                                   double(area.width()), double(area.height())},
                                         kLabelGap);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A label without a place is skipped, tick and all.
        if (!places[i]) {
            continue;
        }
        const PixelPoint n = OuterNormal(requests[i]);
        const PixelRect& r = *places[i];
        placed.push_back({QPointF(requests[i].at.x, requests[i].at.y), QPointF(n.x, n.y),
                          QRectF(r.left, r.top, r.width, r.height), m_labels[i].text});
    }
    return placed;
}

void CurveLabelLayer::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    // Follows the plot's antialiasing settings for items, which can override this layer's own
    // flag.
    applyAntialiasingHint(painter, mAntialiased, QCP::aeItems);
}

// Keeps ticks and connecting lines inside the axes when a labelled point lies at or beyond their
// edge.
QRect CurveLabelLayer::clipRect() const {
    QCPAxisRect* axisRect = mParentPlot->axisRect();
    return axisRect != nullptr ? axisRect->rect() : QCPLayerable::clipRect();
}

void CurveLabelLayer::draw(QCPPainter* painter) {
    const QColor ink(60, 60, 60);
    painter->setFont(Font());
    for (const Placed& label : Place()) {
        painter->setPen(QPen(ink, 1.2));
        const QPointF across = label.normal * kTickHalfLength;
        painter->drawLine(label.tick - across, label.tick + across);
        // A label moved out past the markers is tied to its tick by a thin line.
        const QPointF n = label.normal;
        const QPointF centre = label.rect.center() - label.tick;
        // Distance from the tick to the label's near side along the normal: the centre's distance
        // less half the rectangle's extent in that direction. With a normal straight up and a
        // label 40 by 12 centred 30 pixels above the tick, it is 30 - 6 = 24.
        const double edge =
            centre.x() * n.x() + centre.y() * n.y() -
            (label.rect.width() / 2 * std::abs(n.x()) + label.rect.height() / 2 * std::abs(n.y()));
        // Half a pixel of tolerance keeps rounding from giving a label at the normal gap a line.
        // For an edge of 24, the line runs from the tick's end at 3 to 23, one pixel short of the
        // label.
        if (edge > kLabelGap + 0.5) {
            painter->setPen(QPen(ink, 0.8));
            painter->drawLine(label.tick + across, label.tick + n * (edge - 1));
        }
        painter->setPen(ink);
        painter->drawText(label.rect, Qt::AlignCenter, label.text);
    }
}

}  // namespace vandrel
