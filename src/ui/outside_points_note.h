// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

// A chart's axes may be fixed by the design or the user (the age axes end at 4580 Ma,
// "Age vs 232Th/238U" shows 2.0 to 4.5, a zoom shows a part), so points can lie beyond them.
// This note in the chart's bottom right corner says how many, so that none is hidden silently.
namespace vandrel {

// The markers of the chart's shown point series whose centres lie outside the axes by more than
// half a pixel (one on the axis line is drawn there, whole).
int PointsOutsideAxes(QCustomPlot& plot);

// "1 point outside the axes", "12 points outside the axes".
QString OutsidePointsText(int count);

// The note, counted afresh whenever the chart is drawn (on the screen, in pictures and
// printouts); nothing is drawn while every point is inside.
class OutsidePointsNote : public QCPItemText {
    Q_OBJECT
  public:
    explicit OutsidePointsNote(QCustomPlot* plot);

  protected:
    void draw(QCPPainter* painter) override;
};

}  // namespace vandrel
