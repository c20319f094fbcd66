// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_curve_overlay.h"

#include <algorithm>

#include <qcustomplot.h>

#include "chart_page.h"
#include "curve_labels.h"
#include "model/growth_curves.h"
#include "plots/chart_palette.h"

namespace vandrel {
namespace {

// The built-in models and the user's; each keeps its curve, and so its place in the legend.
constexpr std::size_t kSlots = 7;

// The curve is drawn through its composition every 10 Ma, fine enough to look smooth.
constexpr double kCurveStep = 10.0;

// Keeps a fixed set of curves on one chart page and refills them from the growth models on offer.
// The constructor adds the curves empty; each Show then walks all the slots, fills those to be
// drawn and empties the rest. A model's slot is its position in the offered list and also picks
// its pen, so reordering that list changes the looks.
QPen GrowthCurvePen(std::size_t slot, ChartPalette palette) {
    const GrowthCurveLook look = GrowthCurveLookOf(slot, palette);
    QPen pen(QColor(look.colour.r, look.colour.g, look.colour.b), 1.5);
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine};
    // The remainder keeps the index within the five styles: pattern 5 starts again at the solid
    // line.
    pen.setStyle(kStyles[static_cast<std::size_t>(look.dashPattern) % std::size(kStyles)]);
    return pen;
}

}  // namespace

GrowthCurveOverlay::GrowthCurveOverlay(ChartPage& page, ChartId chart)
    : QObject(&page), m_page(page), m_chart(chart) {
    QCustomPlot* plot = page.Plot();
    for (std::size_t i = 0; i < kSlots; ++i) {
        // The plot of the two axes takes ownership of the curve; m_curves only borrows the
        // pointer.
        auto* curve = new QCPCurve(plot->xAxis, plot->yAxis);
        curve->setLineStyle(QCPCurve::lsLine);
        curve->setSelectable(QCP::stNone);
        page.AddWindowSeries(curve, false);
        m_curves.push_back(curve);
    }
}

QCPCurve* GrowthCurveOverlay::Curve(std::size_t slot) const {
    return slot < m_curves.size() ? m_curves[slot] : nullptr;
}

void GrowthCurveOverlay::Show(const std::vector<GrowthModel>& offered,
                              const std::vector<std::string>& drawn) {
    std::vector<CurveLabel> labels;
    for (std::size_t slot = 0; slot < m_curves.size(); ++slot) {
        QCPCurve* curve = m_curves[slot];
        const bool shown = slot < offered.size() && ShowsGrowthCurve(m_chart) &&
                           std::find(drawn.begin(), drawn.end(), offered[slot].id) != drawn.end();
        // Cleared whether shown or not, so a model unticked since the last call loses its old
        // points.
        curve->data()->clear();
        if (shown) {
            const GrowthModel& model = offered[slot];
            curve->setName(QString::fromStdString(model.name));
            curve->setPen(GrowthCurvePen(slot, m_page.Palette()));
            QVector<QCPCurveData> data;
            for (const GrowthCurveAge& point : GrowthCurvePoints(model, kCurveStep)) {
                double x = 0, y = 0;
                if (PointOnChart(m_chart, point.pb, x, y)) {
                    // The curve parameter is the number of points kept so far, so it runs 0, 1, 2
                    // without gaps even when PointOnChart turns a composition down. That rising
                    // order is what lets set() below take the data as already sorted.
                    data.append(QCPCurveData(static_cast<double>(data.size()), x, y));
                }
            }
            curve->data()->set(data, true);
            const std::vector<CurveLabel> ages = GrowthModelAgeLabels(m_chart, model);
            labels.insert(labels.end(), ages.begin(), ages.end());
        }
        m_page.SetWindowSeriesListed(curve, shown);
    }
    m_page.SetGrowthCurveLabels(labels);
    m_page.RequestReplot();
}

}  // namespace vandrel
