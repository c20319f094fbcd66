// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <qcustomplot.h>
#include <QLocale>
#include <QString>

#include "plots/chart_catalog.h"

// How the catalogue's looks become QCustomPlot pens, markers and tickers.
namespace vandrel {

QColor ToColor(Rgb rgb);

// The pen of a line series (and of a marker's outline).
QPen SeriesPen(const SeriesDef& def);

// The marker of a point series; QCPScatterStyle::ssNone for lines.
QCPScatterStyle SeriesMarker(const SeriesDef& def);

// Gives a curve or graph the pen and marker of its series.
void DressSeries(QCPAbstractPlottable* plottable, const SeriesDef& def);

// Gives an axis its title, direction and ticks, and the range it shows before a run.
void DressAxis(QCPAxis* axis, const AxisDef& def);

// Gives the legend its font and frame, and with `beside` stands it to the right of the chart.
void DressLegend(QCustomPlot& plot, bool beside);

// A value written with a numeric picture such as "#,##0.##" or "#,##0.00;(#,##0.00)": "," asks
// for grouping, the places after "." give the decimals ("0" always written, "#" only when
// needed), a second section after ";" is the form of negative values, other characters are
// literal. The separators are the locale's.
QString FormatWithPicture(double value, std::string_view picture, const QLocale& locale);

// Ticks at a fixed step (labels thinned so that they stay readable when there are many), or
// labels written with a picture, or both.
class CatalogTicker : public QCPAxisTicker {
  public:
    CatalogTicker(double step, std::string_view picture);

  protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

  private:
    double m_step;
    std::string_view m_picture;
};

}  // namespace vandrel
