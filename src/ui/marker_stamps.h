// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include <qcustomplot.h>
#include <QImage>

// Markers drawn from small pictures made once per style, instead of each one as an antialiased
// path: a run puts thousands of circles and hexagons on a chart, and stroking them one by one
// was most of the time from the click on Calculate to the chart on the screen.
namespace vandrel {

// The pictures of one series' marker, each made at one of kPhases x kPhases positions between
// pixels, so that every marker lands within a sixteenth of a pixel of where its path would be
// drawn; no colour channel of a pixel then differs by more than about an eighth of its range. Only
// raster outputs without rotation or shear take them; vector outputs (PDF, SVG, printouts) and
// anything unusual draw the paths as QCustomPlot does.
class MarkerStamps {
  public:
    static constexpr int kPhases = 8;

    // Draws the markers at the points (device-independent pixels of the painter) and returns
    // true, or draws nothing and returns false when the painter needs the paths.
    bool Draw(QCPPainter* painter, const QVector<QPointF>& points, const QCPScatterStyle& style,
              const QPen& seriesPen);

  private:
    struct Look {
        QCPScatterStyle::ScatterShape shape;
        double size;
        QPen pen;
        QBrush brush;
        QPainterPath path;
        QPen seriesPen;
        double scale;
        QCPPainter::PainterModes modes;
        bool operator==(const Look& other) const;
    };
    void Make(const Look& look, const QCPScatterStyle& style);

    std::optional<Look> m_look;  // the look the pictures show
    std::vector<QImage> m_pictures;
    int m_centre = 0;  // the pixel of a picture that holds the marker's centre (phase 0)
};

// The plot area widened by a marker's reach (its half size, outline and antialiased edge), so
// that a marker centred on an axis end is drawn whole, not cut in half at the axis line.
QRect MarkerClipRect(const QRect& plotArea, const QCPScatterStyle& style, const QPen& seriesPen);

// A graph or a curve whose markers are drawn from stamps, whole also on the axis ends.
template <typename Plottable>
class Stamped : public Plottable {
  public:
    using Plottable::Plottable;

  protected:
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& points,
                         const QCPScatterStyle& style) const override {
        painter->save();
        // The chart clips its series at the plot area, as QCPLayer does; the markers only
        // beyond it by their own reach.
        painter->setClipRect(MarkerClipRect(this->clipRect().translated(0, -1), style, this->mPen));
        this->applyScattersAntialiasingHint(painter);
        if (!m_stamps.Draw(painter, points, style, this->mPen)) {
            Plottable::drawScatterPlot(painter, points, style);
        }
        painter->restore();
    }

  private:
    mutable MarkerStamps m_stamps;
};

using StampedGraph = Stamped<QCPGraph>;
using StampedCurve = Stamped<QCPCurve>;

}  // namespace vandrel
