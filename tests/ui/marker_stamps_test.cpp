// SPDX-License-Identifier: GPL-3.0-or-later
// Markers drawn from stamps must look like the markers QCustomPlot draws as paths: in the same
// place, of the same shape and colours, at any scale; and every output that needs the paths
// (vector files, printouts, anything rotated) must still get them.
#include "ui/marker_stamps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

#include <qcustomplot.h>
#include <QPicture>

namespace vandrel::test {
namespace {

QPainterPath Hexagon() {
    QPainterPath hexagon;
    for (int k = 0; k < 6; ++k) {
        const double angle = M_PI / 3.0 * k;
        const QPointF corner(0.5 * std::cos(angle), 0.5 * std::sin(angle));
        k == 0 ? hexagon.moveTo(corner) : hexagon.lineTo(corner);
    }
    hexagon.closeSubpath();
    return hexagon;
}

// A plot of markers scattered between pixels, in a graph or a curve, stamped or not.
std::unique_ptr<QCustomPlot> PlotOf(const QCPScatterStyle& style, bool curve, bool stamped) {
    auto plot = std::make_unique<QCustomPlot>();
    plot->resize(400, 300);
    plot->xAxis->setRange(0, 1);
    plot->yAxis->setRange(0, 1);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0.02, 0.98);
    QVector<double> x;
    QVector<double> y;
    for (int i = 0; i < 200; ++i) {
        x.push_back(place(random));
        y.push_back(place(random));
    }
    const auto dress = [&](auto* markers) {
        markers->setLineStyle(std::remove_pointer_t<decltype(markers)>::lsNone);
        markers->setPen(QPen(Qt::darkGreen));
        markers->setScatterStyle(style);
        markers->setData(x, y);
    };
    if (curve) {
        dress(stamped ? new StampedCurve(plot->xAxis, plot->yAxis)
                      : new QCPCurve(plot->xAxis, plot->yAxis));
    } else {
        dress(stamped ? new StampedGraph(plot->xAxis, plot->yAxis)
                      : new QCPGraph(plot->xAxis, plot->yAxis));
    }
    return plot;
}

struct Difference {
    int largest = 0;  // of one colour channel
    int large = 0;    // pixels with a channel that differs by more than 40 of 255
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, channel);
            d.large += channel > 40 ? 1 : 0;
        }
    }
    return d;
}

TEST(MarkerStamps, LookLikeThePathsTheyStandFor) {
    const struct {
        const char* what;
        QCPScatterStyle style;
    } looks[] = {
        {"outlined circle",
         QCPScatterStyle(QCPScatterStyle::ssCircle, QColor(0, 90, 200), Qt::NoBrush, 6)},
        {"filled square",
         QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(Qt::transparent), QBrush(Qt::red), 5)},
        {"diamond in the series' pen", QCPScatterStyle(QCPScatterStyle::ssDiamond, 8)},
        {"rimmed hexagon",
         QCPScatterStyle(Hexagon(), QPen(QColor(60, 60, 0), 1.5), QBrush(Qt::yellow), 10)},
    };
    for (const auto& look : looks) {
        for (const bool curve : {false, true}) {
            // The screen, a high-resolution screen, and a picture saved at another scale.
            for (const double scale : {1.0, 2.0, 1.5}) {
                const auto image = [&](bool stamped) {
                    return PlotOf(look.style, curve, stamped)
                        ->toPixmap(400, 300, scale)
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
                };
                const QImage stamped = image(true);
                const QImage paths = image(false);
                ASSERT_EQ(stamped.size(), paths.size());
                // A sixteenth of a pixel shades an edge pixel a little differently; a marker half
                // a pixel off, cut off, or in another colour changes whole edge pixels.
                const Difference d = Compare(stamped, paths);
                const std::string where = std::string(look.what) + (curve ? " on a curve" : "") +
                                          " at scale " + std::to_string(scale);
                EXPECT_LE(d.largest, 40) << where;
                EXPECT_EQ(d.large, 0) << where;
            }
        }
    }
}

TEST(MarkerStamps, LookLikeThePathsOnAHighResolutionScreen) {
    // The screen's buffers of a display with twice the pixels each way: a device pixel ratio,
    // not a scale of the painter.
    const QCPScatterStyle hexagon(Hexagon(), QPen(QColor(60, 60, 0), 1.5), QBrush(Qt::yellow), 10);
    QVector<QPointF> points;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(8, 192);
    for (int i = 0; i < 40; ++i) {
        const double x = place(random);
        points.push_back({x, place(random)});
    }
    const auto image = [&](bool stamped) {
        QPixmap buffer(400, 400);
        buffer.setDevicePixelRatio(2.0);
        buffer.fill(Qt::white);
        QCPPainter painter(&buffer);
        painter.setAntialiasing(true);
        if (stamped) {
            MarkerStamps stamps;
            EXPECT_TRUE(stamps.Draw(&painter, points, hexagon, QPen(Qt::black)));
        } else {
            hexagon.applyTo(&painter, QPen(Qt::black));
            for (const QPointF& point : points) {
                hexagon.drawShape(&painter, point);
            }
        }
        painter.end();
        return buffer.toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage paths = image(false);
    ASSERT_NE(paths.pixel(qRound(points[0].x() * 2), qRound(points[0].y() * 2)),
              qRgb(255, 255, 255))
        << "a marker where the first point is";
    const Difference d = Compare(image(true), paths);
    EXPECT_LE(d.largest, 40);
    EXPECT_EQ(d.large, 0);
}

TEST(MarkerStamps, OutputsThatNeedPathsGetThem) {
    const QCPScatterStyle circle(QCPScatterStyle::ssCircle, Qt::blue, Qt::white, 6);
    const QVector<QPointF> points{{10.25, 20.5}, {30.75, 40.0}};
    const auto stampsDrawn = [&](QPaintDevice& device, const QCPScatterStyle& style,
                                 const auto& prepare) {
        QCPPainter painter(&device);
        painter.setAntialiasing(true);
        prepare(painter);
        MarkerStamps stamps;
        return stamps.Draw(&painter, points, style, QPen(Qt::black));
    };
    const auto nothing = [](QCPPainter&) {};
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPicture picture;
    EXPECT_TRUE(stampsDrawn(image, circle, nothing));
    EXPECT_TRUE(stampsDrawn(image, circle, [](QCPPainter& p) { p.scale(2, 2); }));
    EXPECT_FALSE(stampsDrawn(image, circle, [](QCPPainter& p) {
        p.setMode(QCPPainter::pmVectorized);
    })) << "a vector export";
    EXPECT_FALSE(stampsDrawn(picture, circle, nothing)) << "a recorded drawing";
    EXPECT_FALSE(stampsDrawn(image, circle, [](QCPPainter& p) { p.rotate(30); }));
    EXPECT_FALSE(stampsDrawn(image, circle, [](QCPPainter& p) { p.scale(2, 3); }));
    EXPECT_FALSE(stampsDrawn(image, circle, [](QCPPainter& p) { p.setAntialiasing(false); }));
    EXPECT_FALSE(stampsDrawn(image, QCPScatterStyle(QCPScatterStyle::ssCross, 7), nothing))
        << "a marker of bare lines";
    EXPECT_FALSE(stampsDrawn(image, QCPScatterStyle(QCPScatterStyle::ssNone), nothing));
}

}  // namespace
}  // namespace vandrel::test
