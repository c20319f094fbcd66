// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_ellipses_plottable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vandrel {

SampleEllipsesPlottable::SampleEllipsesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
    setBrush(Qt::NoBrush);
}

void SampleEllipsesPlottable::SetEllipses(std::function<Outlines()> source) {
    m_source = std::move(source);
    m_ellipses.clear();
    m_bounds.clear();
}

const SampleEllipsesPlottable::Outlines& SampleEllipsesPlottable::Ellipses() const {
    TakeFromSource();
    return m_ellipses;
}

void SampleEllipsesPlottable::TakeFromSource() const {
    if (m_source) {
        // Cleared first, so that the outlines are traced once even if tracing them throws.
        const std::function<Outlines()> source = std::exchange(m_source, nullptr);
        Keep(source());
    }
}

void SampleEllipsesPlottable::SetEllipses(Outlines ellipses) {
    m_source = nullptr;
    Keep(std::move(ellipses));
}

void SampleEllipsesPlottable::Keep(Outlines ellipses) const {
    m_ellipses = std::move(ellipses);
    m_bounds.clear();
    m_bounds.reserve(m_ellipses.size());
    for (const auto& ellipse : m_ellipses) {
        Bounds b{0, 0, 0, 0};
        if (!ellipse.empty()) {
            b = {ellipse.front().x, ellipse.front().x, ellipse.front().y, ellipse.front().y};
        }
        for (const EllipsePoint& p : ellipse) {
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxY = std::max(b.maxY, p.y);
        }
        m_bounds.push_back(b);
    }
}

double SampleEllipsesPlottable::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;  // never selected: the samples' own markers answer the mouse
}

QCPRange SampleEllipsesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    TakeFromSource();
    QCPRange range;
    foundRange = false;
    for (std::size_t i = 0; i < m_ellipses.size(); ++i) {
        if (m_ellipses[i].empty()) {
            continue;
        }
        const Bounds& b = m_bounds[i];
        range = foundRange ? QCPRange(std::min(range.lower, b.minX), std::max(range.upper, b.maxX))
                           : QCPRange(b.minX, b.maxX);
        foundRange = true;
    }
    return range;
}

QCPRange SampleEllipsesPlottable::getValueRange(bool& foundRange, QCP::SignDomain,
                                                const QCPRange&) const {
    TakeFromSource();
    QCPRange range;
    foundRange = false;
    for (std::size_t i = 0; i < m_ellipses.size(); ++i) {
        if (m_ellipses[i].empty()) {
            continue;
        }
        const Bounds& b = m_bounds[i];
        range = foundRange ? QCPRange(std::min(range.lower, b.minY), std::max(range.upper, b.maxY))
                           : QCPRange(b.minY, b.maxY);
        foundRange = true;
    }
    return range;
}

namespace {

// pixel = offset + factor x coordinate on a linear axis; nullopt on a logarithmic one.
struct LinearMap {
    double offset = 0, factor = 0;
    double operator()(double coordinate) const { return offset + factor * coordinate; }
};

std::optional<LinearMap> LinearMapOf(const QCPAxis& axis) {
    if (axis.scaleType() != QCPAxis::stLinear) {
        return std::nullopt;
    }
    const QCPRange range = axis.range();
    const double lower = axis.coordToPixel(range.lower);
    const double upper = axis.coordToPixel(range.upper);
    if (!(range.size() > 0)) {
        return std::nullopt;
    }
    const double factor = (upper - lower) / range.size();
    return LinearMap{lower - factor * range.lower, factor};
}

// Every how many points of an outline of `points` points are drawn, for an ellipse spanning
// about `width` by `height` pixels: about a segment for every 2 pixels of its circumference, at
// least 12. Small ellipses need few of their points to look smooth, and thousands of samples
// drew 72 segments for ellipses a few pixels wide.
std::size_t Stride(std::size_t points, double width, double height) {
    const std::size_t segments = points - 1;
    const double wanted = std::max(12.0, std::numbers::pi * (width + height) / 2.0 / 2.0);
    // The largest divisor of the segments that leaves at least that many, looked for downwards
    // from segments / wanted (at most a twelfth of them): trying every divisor for each of
    // thousands of ellipses cost as much as drawing them.
    for (auto stride = static_cast<std::size_t>(static_cast<double>(segments) / wanted);
         stride >= 2; --stride) {
        if (segments % stride == 0 && static_cast<double>(segments / stride) >= wanted) {
            return stride;
        }
    }
    return 1;
}

}  // namespace

void SampleEllipsesPlottable::draw(QCPPainter* painter) {
    QCPAxis* x = keyAxis();
    QCPAxis* y = valueAxis();
    if (x == nullptr || y == nullptr) {
        return;
    }
    TakeFromSource();
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    const QCPRange shownX = x->range();
    const QCPRange shownY = y->range();
    const std::optional<LinearMap> mapX = LinearMapOf(*x);
    const std::optional<LinearMap> mapY = LinearMapOf(*y);
    const auto pixelX = [&](double v) { return mapX ? (*mapX)(v) : x->coordToPixel(v); };
    const auto pixelY = [&](double v) { return mapY ? (*mapY)(v) : y->coordToPixel(v); };
    QPolygonF outline;
    for (std::size_t e = 0; e < m_ellipses.size(); ++e) {
        const auto& ellipse = m_ellipses[e];
        if (ellipse.size() < 2) {
            continue;
        }
        // An ellipse wholly outside the view costs nothing but this test.
        const auto [minX, maxX, minY, maxY] = m_bounds[e];
        if (maxX < shownX.lower || minX > shownX.upper || maxY < shownY.lower ||
            minY > shownY.upper) {
            continue;
        }
        const std::size_t stride = Stride(ellipse.size(), std::fabs(pixelX(maxX) - pixelX(minX)),
                                          std::fabs(pixelY(maxY) - pixelY(minY)));
        // The last point closes the outline; it is a multiple of the stride away from the first.
        outline.resize(static_cast<qsizetype>((ellipse.size() - 1) / stride + 1));
        for (std::size_t i = 0, k = 0; i < ellipse.size(); i += stride, ++k) {
            outline[static_cast<qsizetype>(k)] =
                QPointF(pixelX(ellipse[i].x), pixelY(ellipse[i].y));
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
