#pragma once

#include <qcustomplot.h>

// A legend entry with a check box in front of it: ticked while its series is shown. A click on
// the entry shows or hides the series (the chart page does the switching).
namespace vandrel {

class CheckableLegendItem : public QCPPlottableLegendItem {
    Q_OBJECT
  public:
    CheckableLegendItem(QCPLegend* parent, QCPAbstractPlottable* plottable);

  protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

  private:
    int BoxSize() const;
};

}  // namespace vandrel
