// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_ellipses_plottable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#include "banded_painting.h"

namespace vandrel {

SampleEllipsesPlottable::SampleEllipsesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
    setBrush(Qt::NoBrush);
}

void SampleEllipsesPlottable::SetEllipses(std::function<Shapes()> source) {
    m_source = std::move(source);
    m_ellipses.clear();
    m_bounds.clear();
}

const SampleEllipsesPlottable::Shapes& SampleEllipsesPlottable::Ellipses() const {
    TakeFromSource();
    return m_ellipses;
}

SampleEllipsesPlottable::Outlines SampleEllipsesPlottable::OutlinesOf() const {
    TakeFromSource();
    Outlines outlines;
    outlines.reserve(m_ellipses.size());
    for (const EllipseShape& ellipse : m_ellipses) {
        outlines.push_back(OutlineOf(ellipse));
    }
    return outlines;
}

void SampleEllipsesPlottable::TakeFromSource() const {
    if (m_source) {
        // Cleared first, so that the ellipses are taken once even if working them out throws.
        const std::function<Shapes()> source = std::exchange(m_source, nullptr);
        Keep(source());
    }
}

void SampleEllipsesPlottable::SetEllipses(Shapes ellipses) {
    m_source = nullptr;
    Keep(std::move(ellipses));
}

namespace {

// The least and greatest of a value over the steps of the circle.
struct Extremes {
    double least, greatest;
};

template <typename Value>
Extremes OverTheCircle(Value value) {
    const auto& circle = StandardCircle();
    Extremes e{value(circle[0]), value(circle[0])};
    for (const EllipsePoint& unit : circle) {
        e.least = std::min(e.least, value(unit));
        e.greatest = std::max(e.greatest, value(unit));
    }
    return e;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

void SampleEllipsesPlottable::Keep(Shapes ellipses) const {
    m_ellipses = std::move(ellipses);
    m_bounds.clear();
    m_bounds.reserve(m_ellipses.size());
    // A point is x + rx c and y + ry (r c + sqrt(1 - r^2) s) for the cosine c and sine s of its
    // step, and rx, ry >= 0: rounding keeps order, so the outline's least and greatest x and y
    // are those of the least and greatest c and r c + sqrt(1 - r^2) s, bit for bit. The second
    // depends on the correlation alone, which samples with the page's errors share: tracing all
    // the points of each ellipse for its extent cost as much as drawing it.
    static const Extremes cosines = OverTheCircle([](const EllipsePoint& unit) { return unit.x; });
    std::optional<EllipseShape> last;
    Extremes turns{0, 0};
    for (const EllipseShape& ellipse : m_ellipses) {
        if (!last || !SameBits(ellipse.correlation, last->correlation) ||
            !SameBits(ellipse.rest, last->rest)) {
            turns = OverTheCircle([&ellipse](const EllipsePoint& unit) {
                return ellipse.correlation * unit.x + ellipse.rest * unit.y;
            });
            last = ellipse;
        }
        m_bounds.push_back(
            {ellipse.x + ellipse.rx * cosines.least, ellipse.x + ellipse.rx * cosines.greatest,
             ellipse.y + ellipse.ry * turns.least, ellipse.y + ellipse.ry * turns.greatest});
    }
}

double SampleEllipsesPlottable::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;  // never selected: the samples' own markers answer the mouse
}

QCPRange SampleEllipsesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    TakeFromSource();
    QCPRange range;
    foundRange = false;
    for (const Bounds& b : m_bounds) {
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
    for (const Bounds& b : m_bounds) {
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
    // The ellipses in view, and the pixel row of each one's middle.
    std::vector<std::size_t> shown;
    std::vector<double> middleRows;
    for (std::size_t e = 0; e < m_ellipses.size(); ++e) {
        // An ellipse wholly outside the view costs nothing but this test.
        const auto [minX, maxX, minY, maxY] = m_bounds[e];
        if (maxX < shownX.lower || minX > shownX.upper || maxY < shownY.lower ||
            minY > shownY.upper) {
            continue;
        }
        shown.push_back(e);
        middleRows.push_back((pixelY(minY) + pixelY(maxY)) / 2.0);
    }
    // An antialiased outline shades a pixel beyond its points, and its pen's width.
    const double reach = 2.0 + pen().widthF();
    const auto drawOutlines = [&](QPainter& band, const QRectF& rows) {
        QPolygonF outline;
        constexpr std::size_t points = kEllipseSegments + 1;
        for (const std::size_t e : shown) {
            const auto [minX, maxX, minY, maxY] = m_bounds[e];
            const double top = pixelY(maxY);
            const double bottom = pixelY(minY);
            if (std::max(top, bottom) + reach < rows.top() ||
                std::min(top, bottom) - reach > rows.bottom()) {
                continue;
            }
            const std::size_t stride =
                Stride(points, std::fabs(pixelX(maxX) - pixelX(minX)), std::fabs(bottom - top));
            // The last point closes the outline; it is a multiple of the stride from the first.
            outline.resize(static_cast<qsizetype>((points - 1) / stride + 1));
            for (std::size_t i = 0, k = 0; i < points; i += stride, ++k) {
                const EllipsePoint p = PointOf(m_ellipses[e], i);
                outline[static_cast<qsizetype>(k)] = QPointF(pixelX(p.x), pixelY(p.y));
            }
            band.drawPolyline(outline);
        }
    };
    if (!DrawsThinLines(*painter) ||
        !PaintInBands(*painter, BandsFor(shown.size()), middleRows, drawOutlines)) {
        const double everywhere = std::numeric_limits<double>::max();
        drawOutlines(*painter, QRectF(QPointF(-everywhere / 2, -everywhere / 2),
                                      QPointF(everywhere / 2, everywhere / 2)));
    }
}

void SampleEllipsesPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(rect.center(), rect.width() * 0.35, rect.height() * 0.4);
}

}  // namespace vandrel
