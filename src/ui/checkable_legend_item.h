// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

// A legend entry with a check box in front of it: ticked while its series is shown. A click on
// the entry shows or hides the series (the chart page does the switching).
namespace vandrel {

class CheckableLegendItem : public QCPPlottableLegendItem {
    Q_OBJECT
  public:
    CheckableLegendItem(QCPLegend* parent, QCPAbstractPlottable* plottable);

    // Pictures and printouts show the plain entry: a check box means nothing on paper.
    void SetCheckBoxShown(bool shown) { m_checkBoxShown = shown; }

  protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

  private:
    int BoxSize() const;

    bool m_checkBoxShown = true;
};

}  // namespace vandrel
