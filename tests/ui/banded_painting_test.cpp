// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing in bands on several threads must give the picture drawing on one thread gives, to the
// bit, wherever the outlines and markers lie (across band edges, the clip's edges and the
// image's edges, at a high-resolution screen's scale); and every painter whose picture could
// differ must be refused, so that its caller draws by itself.
#include "ui/banded_painting.h"
#include "ui/sample_ellipses_plottable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <qcustomplot.h>
#include <QImage>
#include <QPainterPath>
#include <QPicture>
#include <QPolygonF>

namespace vandrel::test {
namespace {

// A small antialiased ring, as a marker's stamp is.
QImage Ring() {
    QImage ring(13, 13, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this the corners around the ring would differ
    // from one run to the next.
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 30, 30), 1.5));
    painter.setBrush(QColor(250, 220, 0, 140));
    // The fractional centre leaves partly covered pixels all round. With half the pen, the ring
    // reaches 6.3 + 4.4 + 0.75 = 11.45 across and 6.6 + 4.1 + 0.75 = 11.45 down, so the 13 x 13
    // image does not cut it.
    painter.drawEllipse(QPointF(6.3, 6.6), 4.4, 4.1);
    return ring;
}

// Outlines and stamps strewn over and beyond a 400 x 300 picture, overlapping each other.
struct Scene {
    std::vector<QPolygonF> outlines;
    std::vector<QPoint> stamps;
    // Holds the outlines' rows first, then the stamps'; PaintInBands gets them along with the
    // number of bands.
    std::vector<double> rows;  // the middle row of each outline and stamp
};

// The seed fixes the scene, so a failing case can be drawn again. Centres lie from row -30 down to
// clusterRows, which must therefore be above -30: 330 covers the picture and overshoots it by 30,
// while 40 crowds everything at the top.
Scene Strewn(unsigned seed, double clusterRows) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> across(-30.0, 430.0);
    std::uniform_real_distribution<double> down(-30.0, clusterRows);
    std::uniform_real_distribution<double> size(0.3, 70.0);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    Scene scene;
    for (int i = 0; i < 1500; ++i) {
        const QPointF centre(across(random), down(random));
        const double a = size(random);
        const double b = size(random) / 3.0;
        const double tilt = turn(random);
        QPolygonF outline;
        // Runs to 24 inclusive, giving 25 points 15 degrees apart. The last falls back on the
        // first, which closes the outline, since drawPolyline adds no closing line.
        for (int k = 0; k <= 24; ++k) {
            const double t = 6.283185307179586 * k / 24.0;
            // A point of an ellipse with half axes a and b, turned by tilt about the centre. With
            // no tilt, k = 0 gives centre + (a, 0) and k = 6, a quarter turn, gives centre + (0,
            // b).
            outline << centre +
                           QPointF(
                               a * std::cos(t) * std::cos(tilt) - b * std::sin(t) * std::sin(tilt),
                               a * std::cos(t) * std::sin(tilt) + b * std::sin(t) * std::cos(tilt));
        }
        scene.outlines.push_back(outline);
        scene.rows.push_back(centre.y());
    }
    for (int i = 0; i < 2000; ++i) {
        const QPoint corner(static_cast<int>(across(random)), static_cast<int>(down(random)));
        scene.stamps.push_back(corner);
        // Row 6 is the middle of the ring's 13 rows, 0 to 12.
        scene.rows.push_back(corner.y() + 6.0);
    }
    return scene;
}

// Skips what lies outside the given rows but keeps the order of the rest, outlines before stamps.
// The colours are translucent and the items overlap, so another order would give other pixels. An
// item that reaches into two ranges is drawn for both.
void Draw(QPainter& painter, const Scene& scene, const QImage& ring, const QRectF& rows) {
    for (const QPolygonF& outline : scene.outlines) {
        const QRectF bounds = outline.boundingRect();
        // The margin of 3 allows for the pen's width and its soft edge, which boundingRect leaves
        // out. An outline ending at row 97.5 is still drawn for rows starting at 100, as 100.5 >=
        // 100.
        if (bounds.bottom() + 3.0 >= rows.top() && bounds.top() - 3.0 <= rows.bottom()) {
            painter.drawPolyline(outline);
        }
    }
    for (const QPoint& corner : scene.stamps) {
        // A stamp needs no margin, as its image's height already includes the soft edge. One with
        // its corner at row 87 ends at 87 + 13 = 100 and is still drawn for rows starting at 100.
        if (corner.y() + ring.height() >= rows.top() && corner.y() <= rows.bottom()) {
            painter.drawImage(corner, ring);
        }
    }
}

// A painter reads a clip through the transformation in force when it is set, so the order of clip
// and shift decides whether the clip's left edge lies at 17 or at 17.5.
enum class Clip {
    kNone,
    kChart,        // a chart's plot area
    kBeforeShift,  // set, then moved by the half pixel a chart's painter adds for antialiasing
    kAfterShift,   // set on a painter already moved by that half pixel
};

// The picture drawn directly (bands = 1) or in bands.
QImage Painted(const Scene& scene, int bands, double ratio, Clip clip, QImage::Format format) {
    const QImage ring = Ring();
    QImage image(static_cast<int>(400 * ratio), static_cast<int>(300 * ratio), format);
    // Keeps the painter's coordinates at 400 x 300 while the image has more pixels, 600 x 450 at a
    // ratio of 1.5. It has to be set before the painter opens the image.
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(250, 250, 245));
    QPainter painter(&image);
    // Puts something under the scene, so that the bands must blend with what the image already
    // holds and not just with an even background.
    painter.fillRect(QRectF(100, 50, 120, 90), QColor(0, 120, 0, 90));
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(20, 80, 200, 170));
    pen.setCosmetic(true);  // a pixel wide at any scale
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect plotArea(17, 23, 300, 211);
    if (clip == Clip::kChart || clip == Clip::kBeforeShift) {
        painter.setClipRect(plotArea);
    }
    if (clip == Clip::kBeforeShift || clip == Clip::kAfterShift) {
        painter.translate(0.5, 0.5);
    }
    if (clip == Clip::kAfterShift) {
        painter.setClipRect(plotArea);
    }
    EXPECT_TRUE(DrawsThinLines(painter));
    // Far larger than the scene, so that Draw skips nothing when it makes the reference picture.
    const QRectF everything(-1e6, -1e6, 2e6, 2e6);
    if (bands == 1) {
        Draw(painter, scene, ring, everything);
    } else {
        // The bands may run this function on several threads at once, so it only reads the scene
        // and the ring and draws with the painter it is handed.
        const bool banded = PaintInBands(
            painter, bands, scene.rows,
            [&](QPainter& band, const QRectF& rows) { Draw(band, scene, ring, rows); });
        EXPECT_TRUE(banded);
    }
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
}

// For each case one scene is drawn directly, without PaintInBands, as the reference, and then in
// 2, 3 and 7 bands, which makes 24 comparisons over the eight cases.
TEST(BandedPainting, GivesThePictureOneThreadGives) {
    const struct {
        const char* what;
        double ratio;
        Clip clip;
        QImage::Format format;
        double clusterRows;  // things strewn down to this row: bands of very different heights
    } cases[] = {
        {"a chart's clip", 1.0, Clip::kChart, QImage::Format_ARGB32_Premultiplied, 330.0},
        {"no clip", 1.0, Clip::kNone, QImage::Format_ARGB32_Premultiplied, 330.0},
        {"clipped, then shifted", 1.0, Clip::kBeforeShift, QImage::Format_ARGB32_Premultiplied,
         330.0},
        {"shifted, then clipped", 1.0, Clip::kAfterShift, QImage::Format_ARGB32_Premultiplied,
         330.0},
        {"a screen with twice the pixels", 2.0, Clip::kChart, QImage::Format_ARGB32_Premultiplied,
         330.0},
        {"a picture saved at 1.5 times", 1.5, Clip::kAfterShift,
         QImage::Format_ARGB32_Premultiplied, 330.0},
        {"an opaque image", 1.0, Clip::kChart, QImage::Format_RGB32, 330.0},
        {"everything near the top", 1.0, Clip::kChart, QImage::Format_ARGB32_Premultiplied, 40.0},
    };
    for (const auto& c : cases) {
        // The same seed throughout means that cases with equal clusterRows share one scene and
        // differ only in how the painter is set up.
        const Scene scene = Strewn(11, c.clusterRows);
        const QImage one = Painted(scene, 1, c.ratio, c.clip, c.format);
        for (const int bands : {2, 3, 7}) {
            const QImage banded = Painted(scene, bands, c.ratio, c.clip, c.format);
            EXPECT_TRUE(banded == one) << c.what << ", " << bands << " bands";
        }
    }
}

TEST(BandedPainting, RefusesPaintersWhosePictureCouldDiffer) {
    const std::vector<double> rows{1, 50, 90};
    const auto banded = [&](QPaintDevice& device, const auto& prepare, int bands = 2) {
        QPainter painter(&device);
        prepare(painter);
        bool drawn = false;
        const bool taken =
            PaintInBands(painter, bands, rows, [&](QPainter&, const QRectF&) { drawn = true; });
        // A refusal must come before anything is drawn: the caller then draws by itself, and
        // translucent items painted twice would come out darker.
        EXPECT_EQ(taken, drawn);
        return taken;
    };
    const auto nothing = [](QPainter&) {};
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QImage packed(100, 100, QImage::Format_RGB888);
    QPicture picture;
    // Shifts and even scalings, whole or fractional, must be accepted; the refusals follow from
    // the single band on.
    EXPECT_TRUE(banded(image, nothing));
    EXPECT_TRUE(banded(image, [](QPainter& p) { p.scale(2, 2); }));
    EXPECT_TRUE(banded(image, [](QPainter& p) { p.translate(3, -4); }));
    EXPECT_TRUE(banded(image, [](QPainter& p) { p.scale(1.5, 1.5); }));
    EXPECT_TRUE(banded(image, [](QPainter& p) { p.translate(0.5, 0.5); }));
    EXPECT_FALSE(banded(image, nothing, 1)) << "one band";
    EXPECT_FALSE(banded(image, [](QPainter& p) { p.setClipRect(0, 0, 100, 1); }))
        << "a clip one row high";
    EXPECT_FALSE(banded(image, [](QPainter& p) { p.scale(-1, 1); })) << "mirrored";
    EXPECT_FALSE(banded(image, [](QPainter& p) { p.shear(0.2, 0); }));
    EXPECT_FALSE(banded(image, [](QPainter& p) { p.rotate(30); }));
    EXPECT_FALSE(banded(image, [](QPainter& p) {
        QPainterPath round;
        round.addEllipse(10, 10, 60, 60);
        p.setClipPath(round);
    })) << "a clip of another shape";
    EXPECT_FALSE(banded(packed, nothing)) << "another pixel format";
    EXPECT_FALSE(banded(picture, nothing)) << "a recorded drawing";

    // What counts is the width on the image, which is the pen's width times the scale unless the
    // pen is cosmetic. The image serves only as a device here; nothing is drawn on it.
    const auto thin = [&](const QPen& pen, double scale) {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setPen(pen);
        return DrawsThinLines(painter);
    };
    QPen cosmetic(Qt::black, 1);
    cosmetic.setCosmetic(true);
    EXPECT_TRUE(thin(QPen(Qt::black, 1), 1));
    // Qt draws a pen of width 0 one pixel wide at any scale, so doubling the scale does not
    // matter.
    EXPECT_TRUE(thin(QPen(Qt::black, 0), 2));
    EXPECT_TRUE(thin(cosmetic, 2));
    EXPECT_FALSE(thin(QPen(Qt::black, 1), 2)) << "two pixels wide on the image";
    EXPECT_FALSE(thin(QPen(Qt::black, 1.5), 1));
    // One pixel wide, yet refused for its dashes.
    EXPECT_FALSE(thin(QPen(Qt::black, 1, Qt::DashLine), 1));
}

// A chart of many samples' ellipses drawn into an image (in bands, on a machine with more than
// one processor) against the same chart recorded and played back onto an image, which draws the
// recorded outlines one by one.
TEST(BandedPainting, DrawsAChartsEllipsesAsOneByOne) {
    QCustomPlot plot;
    plot.resize(500, 400);
    plot.xAxis->setRange(10, 20);
    plot.yAxis->setRange(12, 17);
    // The plot takes ownership of a plottable made on its axes, so the test does not delete it.
    auto* ellipses = new SampleEllipsesPlottable(plot.xAxis, plot.yAxis);
    ellipses->setPen(QPen(QColor(0, 0, 160, 200)));
    std::mt19937 random(5);
    // Centres reach beyond the axis ranges on all sides, so that some ellipses are cut by the edge
    // of the plot area.
    std::uniform_real_distribution<double> x(9.5, 20.5);
    std::uniform_real_distribution<double> y(11.8, 17.2);
    std::uniform_real_distribution<double> radius(0.005, 0.4);
    // Staying within 0.95 of zero keeps 1 - r * r positive, so no ellipse collapses into a line:
    // at 0.95 the root below is still about 0.31.
    std::uniform_real_distribution<double> correlation(-0.95, 0.95);
    SampleEllipsesPlottable::Shapes shapes;
    for (int i = 0; i < 3000; ++i) {
        const double r = correlation(random);
        // The last value is derived from the correlation and must match it: 0.6 goes with 0.8.
        shapes.push_back(
            {x(random), y(random), radius(random), radius(random), r, std::sqrt(1 - r * r)});
    }
    ellipses->SetEllipses(shapes);
    const auto blank = [] {
        QImage image(500, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    QImage drawn = blank();
    {
        QCPPainter painter(&drawn);
        plot.toPainter(&painter, 500, 400);
    }
    QPicture recording;
    {
        // The block ends this painter, and with it the recording, before the picture is played.
        QCPPainter painter(&recording);
        plot.toPainter(&painter, 500, 400);
    }
    QImage played = blank();
    {
        QPainter painter(&played);
        recording.play(&painter);
    }
    // Without this check a chart that draws nothing would pass, as two blank images are equal.
    ASSERT_NE(drawn, blank()) << "the chart draws something";
    EXPECT_TRUE(drawn == played);
}

}  // namespace
}  // namespace vandrel::test
