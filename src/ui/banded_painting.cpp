// SPDX-License-Identifier: GPL-3.0-or-later
#include "banded_painting.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <QImage>
#include <QPaintEngine>
#include <QRegion>

namespace vandrel {

namespace {

// Below this many things per band a thread costs more to start than it saves.
constexpr std::size_t kItemsPerBand = 400;
constexpr int kMostBands = 4;

// The image a painter writes into, its clip there in image pixels, the mapping from the
// painter's coordinates to image pixels, and what the painter draws with; taken once, before
// the bands' threads start.
struct Target {
    const QImage* image;
    QRect clip;
    QTransform transform;
    QPainter::RenderHints hints;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    double opacity;
    QPainter::CompositionMode composition;
};

std::optional<Target> TargetOf(const QPainter& painter) {
    QPaintEngine* engine = painter.isActive() ? painter.paintEngine() : nullptr;
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        return std::nullopt;
    }
    // A pixmap on the raster engine is painted through the image it keeps.
    const QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return std::nullopt;
    }
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied &&
        image->format() != QImage::Format_RGB32) {
        return std::nullopt;
    }
    // Scales and shifts keep a rectangle a rectangle; the bands' painters map as this one does.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || !(transform.m11() > 0) ||
        !(transform.m22() > 0)) {
        return std::nullopt;
    }
    QRect clip = image->rect();
    if (painter.hasClipping()) {
        if (painter.clipRegion().rectCount() != 1) {
            return std::nullopt;  // clipped to a shape, not a rectangle
        }
        // The raster engine keeps a rectangular clip as the pixels its corners round to.
        const QRectF onImage = transform.mapRect(painter.clipBoundingRect());
        const QPoint first(qRound(onImage.left()), qRound(onImage.top()));
        const QPoint after(qRound(onImage.right()), qRound(onImage.bottom()));
        clip &= QRect(first, QSize(after.x() - first.x(), after.y() - first.y()));
    }
    return Target{image,
                  clip,
                  transform,
                  painter.renderHints(),
                  painter.pen(),
                  painter.brush(),
                  painter.brushOrigin(),
                  painter.opacity(),
                  painter.compositionMode()};
}

// The first row of each band and, last, the row after the clip: the bands hold about as many of
// the rows given as each other, and none is empty.
std::vector<int> BandEdges(const QRect& clip, int bands, std::span<const double> rows) {
    std::vector<double> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> edges{clip.top()};
    const int end = clip.top() + clip.height();
    for (int b = 1; b < bands; ++b) {
        int edge = clip.top() + clip.height() * b / bands;
        if (!sorted.empty()) {
            const double split = sorted[sorted.size() * static_cast<std::size_t>(b) /
                                        static_cast<std::size_t>(bands)];
            edge = std::isfinite(split) ? static_cast<int>(std::clamp(
                                              std::floor(split), static_cast<double>(clip.top()),
                                              static_cast<double>(end)))
                                        : edge;
        }
        edges.push_back(std::clamp(edge, edges.back() + 1, end - (bands - b)));
    }
    edges.push_back(end);
    return edges;
}

void DrawBand(const Target& target, const QRect& rows, const BandDrawing& draw) {
    // Another image over the same memory: its painter writes where the first one does.
    const QImage& image = *target.image;
    QImage canvas(const_cast<uchar*>(image.constBits()), image.width(), image.height(),
                  image.bytesPerLine(), image.format());
    QPainter band(&canvas);
    band.setRenderHints(band.renderHints(), false);
    band.setRenderHints(target.hints, true);
    band.setClipRect(rows);  // in the image's pixels, before the transformation is set
    band.setWorldTransform(target.transform);
    band.setPen(target.pen);
    band.setBrush(target.brush);
    band.setBrushOrigin(target.brushOrigin);
    band.setOpacity(target.opacity);
    band.setCompositionMode(target.composition);
    draw(band, target.transform.inverted().mapRect(QRectF(rows)));
}

}  // namespace

int BandsFor(std::size_t items) {
    const auto threads =
        static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<std::size_t>(std::min(threads, items / kItemsPerBand), 1,
                                                    static_cast<std::size_t>(kMostBands)));
}

bool DrawsThinLines(const QPainter& painter) {
    const QPen& pen = painter.pen();
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    const double width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale;
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && width <= 1;
}

bool PaintInBands(QPainter& painter, int bands, std::span<const double> itemRows,
                  const BandDrawing& draw) {
    const std::optional<Target> target = TargetOf(painter);
    if (bands < 2 || !target || target->clip.isEmpty()) {
        return false;
    }
    bands = std::min(bands, target->clip.height());
    if (bands < 2) {
        return false;
    }
    std::vector<double> rows;
    rows.reserve(itemRows.size());
    for (const double y : itemRows) {
        rows.push_back(target->transform.m22() * y + target->transform.dy());
    }
    const std::vector<int> edges = BandEdges(target->clip, bands, rows);
    const auto rowsOf = [&](int b) {
        return QRect(target->clip.left(), edges[b], target->clip.width(), edges[b + 1] - edges[b]);
    };
    std::vector<std::future<void>> others;
    for (int b = 0; b + 1 < bands; ++b) {
        try {
            others.push_back(
                std::async(std::launch::async, [&, b] { DrawBand(*target, rowsOf(b), draw); }));
        } catch (const std::system_error&) {
            // No thread to be had: the band is drawn here, the picture is the same.
            DrawBand(*target, rowsOf(b), draw);
        }
    }
    DrawBand(*target, rowsOf(bands - 1), draw);
    for (std::future<void>& other : others) {
        other.get();
    }
    return true;
}

}  // namespace vandrel
