// SPDX-License-Identifier: GPL-3.0-or-later
#include "marker_stamps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPaintEngine>

#include "banded_painting.h"

namespace vandrel {
namespace {

// Shapes drawn as outlined areas. Shapes drawn as bare lines (crosses, plus signs, stars) are
// left to the paths: Qt draws thin straight lines by a method whose pixels jump between
// neighbours as a line moves by a fraction of a pixel, which no stamp made at another fraction
// can match.
bool IsArea(QCPScatterStyle::ScatterShape shape) {
    switch (shape) {
        case QCPScatterStyle::ssCircle:
        case QCPScatterStyle::ssDisc:
        case QCPScatterStyle::ssSquare:
        case QCPScatterStyle::ssDiamond:
        case QCPScatterStyle::ssTriangle:
        case QCPScatterStyle::ssTriangleInverted:
        case QCPScatterStyle::ssCustom:
            return true;
        default:
            return false;
    }
}

}  // namespace

QRect MarkerClipRect(const QRect& plotArea, const QCPScatterStyle& style, const QPen& seriesPen) {
    double half = style.size() / 2.0;
    if (style.shape() == QCPScatterStyle::ssCustom) {
        // A custom path is drawn at size / 6 per unit of its coordinates.
        const QRectF bounds = style.customPath().boundingRect();
        const double extent = std::max({std::abs(bounds.left()), std::abs(bounds.right()),
                                        std::abs(bounds.top()), std::abs(bounds.bottom())});
        half = std::max(half, extent * style.size() / 6.0);
    }
    const double outline = std::max(style.pen().widthF(), seriesPen.widthF());
    const int reach = static_cast<int>(std::ceil(half + outline + 1.0));
    return plotArea.adjusted(-reach, -reach, reach, reach);
}

bool MarkerStamps::Look::operator==(const Look& other) const {
    return shape == other.shape && size == other.size && pen == other.pen && brush == other.brush &&
           path == other.path && seriesPen == other.seriesPen && scale == other.scale &&
           modes == other.modes;
}

void MarkerStamps::Make(const Look& look, const QCPScatterStyle& style) {
    // Room for the marker, its outline and the antialiased edge, on both sides of the centre,
    // plus the pixel a phase may move it by.
    const double reach =
        (look.size + std::max(look.pen.widthF(), look.seriesPen.widthF()) + 2.0) * look.scale / 2.0;
    m_centre = static_cast<int>(std::ceil(reach)) + 1;
    const int side = 2 * m_centre + 2;
    m_pictures.clear();
    for (int phaseY = 0; phaseY < kPhases; ++phaseY) {
        for (int phaseX = 0; phaseX < kPhases; ++phaseX) {
            QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QCPPainter painter(&picture);
            painter.setModes(look.modes);
            painter.setAntialiasing(true);
            // Replaces the half-pixel shift that antialiasing adds: the centre is placed exactly.
            painter.setWorldTransform(QTransform(look.scale, 0, 0, look.scale,
                                                 m_centre + static_cast<double>(phaseX) / kPhases,
                                                 m_centre + static_cast<double>(phaseY) / kPhases));
            style.applyTo(&painter, look.seriesPen);
            style.drawShape(&painter, 0.0, 0.0);
            painter.end();
            m_pictures.push_back(std::move(picture));
        }
    }
    m_look = look;
}

bool MarkerStamps::Draw(QCPPainter* painter, const QVector<QPointF>& points,
                        const QCPScatterStyle& style, const QPen& seriesPen) {
    if (!IsArea(style.shape()) || !painter->antialiasing() ||
        painter->modes().testFlag(QCPPainter::pmVectorized) || painter->paintEngine() == nullptr ||
        painter->paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0) {
        return false;
    }
    const Look look{style.shape(),      style.size(), style.pen(),  style.brush(),
                    style.customPath(), seriesPen,    device.m11(), painter->modes()};
    painter->save();
    // From here on in the device's own pixels, which the pictures were made in.
    const qreal ratio = painter->device()->devicePixelRatio();
    painter->setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    if (!painter->deviceTransform().isIdentity()) {
        painter->restore();
        return false;
    }
    if (!m_look || !(*m_look == look)) {
        Make(look, style);
    }
    // Far outside any picture a chart is drawn on; also keeps the pixel numbers in range.
    constexpr double kFar = 1e6;
    struct Placed {
        QPoint corner;
        const QImage* picture;
    };
    std::vector<Placed> placed;
    std::vector<double> rows;
    placed.reserve(static_cast<std::size_t>(points.size()));
    rows.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& point : points) {
        const QPointF at = device.map(point);
        if (!(std::abs(at.x()) < kFar && std::abs(at.y()) < kFar)) {
            continue;
        }
        // The nearest phase: the picture moved by whole pixels, the rest made at the phase.
        const double stepsX = std::floor(at.x() * kPhases + 0.5);
        const double stepsY = std::floor(at.y() * kPhases + 0.5);
        const double pixelX = std::floor(stepsX / kPhases);
        const double pixelY = std::floor(stepsY / kPhases);
        const auto phase = static_cast<std::size_t>((stepsY - pixelY * kPhases) * kPhases +
                                                    (stepsX - pixelX * kPhases));
        placed.push_back(
            {QPoint(static_cast<int>(pixelX) - m_centre, static_cast<int>(pixelY) - m_centre),
             &m_pictures[phase]});
        rows.push_back(pixelY);
    }
    const int side = m_pictures.front().height();
    const auto stamp = [&](QPainter& band, const QRectF& bandRows) {
        for (const Placed& p : placed) {
            if (p.corner.y() + side >= bandRows.top() && p.corner.y() <= bandRows.bottom()) {
                band.drawImage(p.corner, *p.picture);
            }
        }
    };
    if (!PaintInBands(*painter, BandsFor(placed.size()), rows, stamp)) {
        for (const Placed& p : placed) {
            painter->drawImage(p.corner, *p.picture);
        }
    }
    painter->restore();
    return true;
}

}  // namespace vandrel
