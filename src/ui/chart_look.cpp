// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_look.h"

#include "chart_text.h"

#include <algorithm>
#include <cmath>

#include "qt_text.h"

namespace vandrel {
namespace {

// QCustomPlot scales a custom marker path by size / 6, so the path is drawn for size 6.
QPainterPath Hexagon() {
    QPainterPath path;
    // A radius of 3 makes the hexagon 6 wide from corner to corner, matching the size the scaling
    // assumes.
    constexpr double kRadius = 3.0;
    for (int i = 0; i < 6; ++i) {
        // Corners lie 60 degrees apart starting at (3, 0), so the shape points left and right and
        // has flat edges above and below.
        const double angle = M_PI / 3.0 * i;
        const QPointF corner(kRadius * std::cos(angle), kRadius * std::sin(angle));
        if (i == 0) {
            path.moveTo(corner);
        } else {
            path.lineTo(corner);
        }
    }
    path.closeSubpath();
    return path;
}

// Most labels the thinning leaves on one axis.
constexpr int kMaxLabels = 12;
// Above this many steps in the range the fixed step gives way to a multiple of it.
constexpr double kMaxTicks = 400;

}  // namespace

QColor ToColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

QPen SeriesPen(const SeriesDef& def) {
    QPen pen(ToColor(def.color));
    pen.setWidthF(def.lineWidth);
    if (def.dashed) {
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

QCPScatterStyle SeriesMarker(const SeriesDef& def) {
    const QColor color = ToColor(def.color);
    const double size = MarkerDiameter(def.markerSize);
    // A transparent pen, not Qt::NoPen: QCustomPlot replaces "no pen" with the series' pen.
    QPen outline(Qt::transparent);
    if (def.outlined) {
        // An outline without a colour of its own takes the series colour.
        outline = QPen(ToColor(def.outlineColor.value_or(def.color)));
        outline.setWidthF(def.lineWidth);
    }
    const QBrush fill = def.filled ? QBrush(color) : QBrush(Qt::NoBrush);
    // Without a default case, compilers that check enum switches can point out a marker added
    // later but not handled here.
    switch (def.marker) {
        case Marker::Hexagon:
            return QCPScatterStyle(Hexagon(), outline, fill, size);
        case Marker::Circle:
            return QCPScatterStyle(QCPScatterStyle::ssCircle, outline, fill, size);
        case Marker::Square:
            return QCPScatterStyle(QCPScatterStyle::ssSquare, outline, fill, size);
        case Marker::Diamond:
            return QCPScatterStyle(QCPScatterStyle::ssDiamond, outline, fill, size);
        case Marker::None:
            break;
    }
    return QCPScatterStyle(QCPScatterStyle::ssNone);
}

void DressSeries(QCPAbstractPlottable* plottable, const SeriesDef& def) {
    plottable->setPen(SeriesPen(def));
    // The base plottable has a pen but no scatter style, so the marker is set on the concrete
    // type. Other kinds of plottable get the pen alone.
    if (auto* curve = qobject_cast<QCPCurve*>(plottable)) {
        curve->setScatterStyle(SeriesMarker(def));
    } else if (auto* graph = qobject_cast<QCPGraph*>(plottable)) {
        graph->setScatterStyle(SeriesMarker(def));
    }
}

void DressAxis(QCPAxis* axis, const AxisDef& def) {
    axis->setLabel(ChartText(def.title));
    axis->setRangeReversed(def.reversed);
    // With neither a step nor a picture the axis keeps the ticker it already has.
    if (def.tickStep > 0 || !def.labelPicture.empty()) {
        // The ticker stores a view of labelPicture, not a copy, so the characters behind it must
        // outlive the axis.
        axis->setTicker(
            QSharedPointer<QCPAxisTicker>(new CatalogTicker(def.tickStep, def.labelPicture)));
    }
    const double lower = def.fixedMin.value_or(0.0);
    // Without fixed bounds the range is 0 to 5. A fixed minimum of 10 alone gives 10 to 11, so the
    // default upper bound stays above the lower one.
    const double upper = def.fixedMax.value_or(std::max(lower + 1.0, 5.0));
    axis->setRange(lower, upper);
}

void DressLegend(QCustomPlot& plot, bool beside) {
    QCPLegend* legend = plot.legend;
    legend->setVisible(beside);
    QFont font = legend->font();
    // Scales whatever size the legend has now, so a second call on the same plot would shrink it
    // again.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    legend->setFont(font);
    legend->setBrush(QColor(255, 255, 255, 215));
    legend->setBorderPen(QPen(QColor(160, 160, 160)));
    legend->setIconSize(22, 12);
    if (beside) {
        // The legend stands beside the chart, where it hides no point.
        plot.axisRect()->insetLayout()->take(legend);
        auto* side = new QCPLayoutGrid;
        plot.plotLayout()->addElement(0, 1, side);
        // Stretch factors must be above zero; this tiny one leaves the column about as wide as the
        // legend needs and gives the rest to the chart.
        plot.plotLayout()->setColumnStretchFactor(1, 0.001);
        side->addElement(0, 0, legend);
        // The empty element takes the remaining height, which keeps the legend at the top instead
        // of stretched down the side.
        side->addElement(1, 0, new QCPLayoutElement(&plot));
        side->setRowStretchFactor(0, 0.001);
        side->setMargins(QMargins(0, 10, 6, 0));
    }
}

QString FormatWithPicture(double value, std::string_view picture, const QLocale& locale) {
    std::string_view section = picture;
    const std::size_t semicolon = picture.find(';');
    // A negative value without a second section falls through to the first one and keeps its minus
    // sign. Zero uses the first section too.
    const bool negativeSection = value < 0 && semicolon != std::string_view::npos;
    if (semicolon != std::string_view::npos) {
        section = negativeSection ? picture.substr(semicolon + 1) : picture.substr(0, semicolon);
    }
    // Everything from the first to the last placeholder is the number, and what stands around it
    // is literal. With "#,##0.00;(#,##0.00)", -1234.5 picks "(#,##0.00)", splits it into "(",
    // "#,##0.00" and ")", and becomes "(1,234.50)" in an English locale.
    const std::size_t first = section.find_first_of("#0,.");
    const std::size_t last = section.find_last_of("#0,.");
    // A section without placeholders is pure text, and the value does not appear in it.
    if (first == std::string_view::npos) {
        return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
    }
    const std::string_view prefix = section.substr(0, first);
    const std::string_view suffix = section.substr(last + 1);
    const std::string_view number = section.substr(first, last - first + 1);
    const bool grouped = number.find(',') != std::string_view::npos;
    int minDecimals = 0;
    int maxDecimals = 0;
    if (const std::size_t point = number.find('.'); point != std::string_view::npos) {
        for (char c : number.substr(point + 1)) {
            if (c == '0') {
                ++minDecimals;
                ++maxDecimals;
            } else if (c == '#') {
                ++maxDecimals;
            }
        }
    }
    QLocale form(locale);
    form.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // The negative section carries its own sign marks, so its number is written without a sign.
    QString text = form.toString(negativeSection ? -value : value, 'f', maxDecimals);
    const QString point = form.decimalPoint();
    // The number is written with the most decimals, then optional zeros are cut from the end. With
    // "#,##0.##", 1234.5 goes from "1,234.50" to "1,234.5", and 1234 from "1,234.00" to "1,234."
    // and then loses the point as well. The test for a point keeps the cut away from the zeros of
    // a whole number.
    if (maxDecimals > minDecimals && text.contains(point)) {
        int drop = 0;
        while (drop < maxDecimals - minDecimals &&
               text.at(text.size() - 1 - drop) == QLatin1Char('0')) {
            ++drop;
        }
        text.chop(drop);
        if (text.endsWith(point)) {
            text.chop(point.size());
        }
    }
    // Rounding can leave a bare sign: -0.001 with "0.##" becomes "-0.00", is cut to "-0" and ends
    // as "0".
    if (text == QStringLiteral("-0")) {
        text = QStringLiteral("0");
    }
    return QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size())) + text +
           QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

CatalogTicker::CatalogTicker(double step, std::string_view picture)
    : m_step(step), m_picture(picture) {}

double CatalogTicker::getTickStep(const QCPRange& range) {
    if (m_step <= 0) {
        return QCPAxisTicker::getTickStep(range);
    }
    // Zoomed far out, a fixed step would ask for millions of ticks.
    double step = m_step;
    // A step of 0.5 over a range of 5000 would mean 10000 ticks, so it grows to 5 and then to 50,
    // which gives 100. Factors of ten keep the remaining ticks on multiples of the original step.
    while (range.size() / step > kMaxTicks) {
        step *= 10;
    }
    return step;
}

int CatalogTicker::getSubTickCount(double tickStep) {
    // A fixed step gets no minor ticks between its ticks.
    return m_step > 0 ? 0 : QCPAxisTicker::getSubTickCount(tickStep);
}

QString CatalogTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                    int precision) {
    if (m_picture.empty()) {
        return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
    }
    // Pictures use the application's default locale; the locale, format and precision handed in by
    // the axis are ignored on this path.
    return FormatWithPicture(tick, m_picture, QLocale());
}

QVector<QString> CatalogTicker::createLabelVector(const QVector<double>& ticks,
                                                  const QLocale& locale, QChar formatChar,
                                                  int precision) {
    // The base class calls getTickLabel for each tick, so pictures are already applied before
    // labels are thinned.
    QVector<QString> labels =
        QCPAxisTicker::createLabelVector(ticks, locale, formatChar, precision);
    if (m_step <= 0 || ticks.size() <= kMaxLabels) {
        return labels;
    }
    // Label every stride-th step, counted from zero so that labels fall on round values.
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : m_step;
    long long stride = 1;
    for (long long factor : {2LL, 5LL, 10LL, 20LL, 50LL, 100LL}) {
        // With 61 ticks, strides 1 and 2 leave 61 and 30, both too many; stride 5 gives 61 / 5 =
        // 12 and the search ends there.
        if (ticks.size() / stride <= kMaxLabels) {
            break;
        }
        stride = factor;
    }
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        // Rounding absorbs floating-point error, so a tick just off 0.3 at step 0.1 still counts
        // as 3. At step 0.5 and stride 5, the tick at 10 is number 20 and keeps its label, while
        // 10.5 is number 21 and loses it.
        const long long n = std::llround(ticks[i] / step);
        if (n % stride != 0) {
            // The text is cleared, not removed: labels must stay parallel to ticks, and the tick
            // mark itself is still drawn.
            labels[i].clear();
        }
    }
    return labels;
}

}  // namespace vandrel
