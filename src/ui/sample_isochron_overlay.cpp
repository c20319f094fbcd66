// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_isochron_overlay.h"

#include "chart_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <qcustomplot.h>
#include <QCoreApplication>

#include "chart_page.h"
#include "model/decay_constants.h"
#include "model/growth_intersections.h"
#include "model/isochron_report.h"
#include "plots/chart_catalog.h"
#include "sample_ellipses_plottable.h"
#include "samples/model_value_text.h"
#include "samples/sample_isochron_text.h"

namespace vandrel {
namespace {

// The ellipses lie beneath every series, so that no marker is hidden by an outline.
constexpr const char* kEllipseLayer = "sampleEllipses";

QColor SamplesColour(const ChartPage& page) {
    const QCPAbstractPlottable* samples = page.Series(IndexOf(StandardSeries::Samples));
    return samples->pen().color();
}

}  // namespace

SampleIsochronOverlay::SampleIsochronOverlay(ChartPage& page, IsochronChart kind)
    : QObject(&page), m_page(page), m_kind(kind) {
    QCustomPlot* plot = page.Plot();
    const QColor colour = SamplesColour(page);

    if (plot->layer(QString::fromLatin1(kEllipseLayer)) == nullptr) {
        plot->addLayer(QString::fromLatin1(kEllipseLayer), plot->layer(QStringLiteral("main")),
                       QCustomPlot::limBelow);
    }
    m_ellipses = new SampleEllipsesPlottable(plot->xAxis, plot->yAxis);
    m_ellipses->setLayer(QString::fromLatin1(kEllipseLayer));
    NameSeries(*m_ellipses, kSampleEllipsesTitle);
    m_ellipses->setPen(QPen(colour, 1));

    // Created after the chart's own series, so drawn after them.
    m_line = plot->addGraph();
    NameSeries(*m_line, kSampleIsochronTitle);
    QPen linePen(colour.darker(130), 1.5, Qt::DashLine);
    m_line->setPen(linePen);
    m_line->setLineStyle(QCPGraph::lsLine);
    m_line->setSelectable(QCP::stNone);
    // Shown or hidden by the user alone, with its legend check box, as the ellipses are: without
    // a fit the line has no points and draws nothing.
    m_line->setVisible(true);

    page.AddWindowSeries(m_line);
    page.AddWindowSeries(m_ellipses);

    m_text = new QCPItemText(plot);
    m_text->position->setType(QCPItemPosition::ptAxisRectRatio);
    m_text->position->setCoords(0.015, 0.02);
    m_text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextAlignment(Qt::AlignLeft);
    m_text->setPadding(QMargins(6, 4, 6, 4));
    m_text->setBrush(QColor(255, 255, 255, 225));
    m_text->setPen(QPen(QColor(160, 160, 160)));
    m_text->setColor(QColor(30, 30, 30));
    m_text->setClipToAxisRect(true);
    m_text->setSelectable(false);
    m_text->setVisible(false);

    // The line spans whatever part of the chart is in view, after a zoom or a pan too.
    connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [this] { DrawAcrossView(); });
    page.SetPointNames(IndexOf(StandardSeries::Samples),
                       [this](std::size_t point) { return SampleToolTip(point); });
}

void SampleIsochronOverlay::Show(std::shared_ptr<const std::vector<ShownSample>> shown,
                                 std::vector<EllipseShape> ellipses, const ModelParameters& params,
                                 const SampleIsochronReports& reports,
                                 const IsochronSettings& settings) {
    const bool uranogenic = m_kind == IsochronChart::Uranogenic;
    const bool anyEllipse = !ellipses.empty();
    // Their extents are found when the chart is drawn or looked at: of the two charts only one
    // is on the screen after a run.
    m_ellipses->SetEllipses(
        [ellipses = std::move(ellipses)]() mutable { return std::move(ellipses); });
    // The tool tips' model ages are worked out when a point is hovered: solving them for
    // thousands of samples at every run cost more than drawing them.
    m_shownRows = std::move(shown);
    m_reference = params.referenceModel;

    m_fit.reset();
    if (uranogenic && reports.report207) {
        m_fit.emplace(reports.report207->fit.slope, reports.report207->fit.intercept);
    } else if (!uranogenic && reports.report208) {
        m_fit.emplace(reports.report208->fit.slope, reports.report208->fit.intercept);
    }
    SetTextOf(reports, settings);
    DrawAcrossView();
    m_page.SetWindowSeriesListed(m_line, !m_line->data()->isEmpty());
    m_page.SetWindowSeriesListed(m_ellipses, anyEllipse);
    m_shown = true;
    m_page.RequestReplot();
}

void SampleIsochronOverlay::SetTextOf(const SampleIsochronReports& reports,
                                      const IsochronSettings& settings) {
    m_isochronText =
        m_kind == IsochronChart::Uranogenic
            ? UranogenicIsochronText(reports.report207, settings, TranslatedIsochronPhrases())
            : ThorogenicIsochronText(reports.report208, reports.report207, settings,
                                     TranslatedIsochronPhrases());
    ShowIsochronText();
}

void SampleIsochronOverlay::ShowText(const SampleIsochronReports& reports,
                                     const IsochronSettings& settings) {
    if (!m_shown) {
        return;
    }
    SetTextOf(reports, settings);
    m_page.RequestReplot();
}

void SampleIsochronOverlay::Clear() {
    // A run without samples clears an overlay that holds nothing: drawing the chart once more
    // for it would double the time from the click to the charts.
    if (!m_shown) {
        return;
    }
    m_shown = false;
    m_fit.reset();
    m_shownRows.reset();
    m_isochronText.clear();
    m_ellipses->SetEllipses(SampleEllipsesPlottable::Shapes{});
    m_line->data()->clear();
    m_text->setText(QString());
    m_text->setVisible(false);
    m_page.SetWindowSeriesListed(m_line, false);
    m_page.SetWindowSeriesListed(m_ellipses, false);
    m_page.RequestReplot();
}

void SampleIsochronOverlay::ShowIsochronText() {
    QString text = QString::fromStdString(m_isochronText);
    if (m_growth && !text.isEmpty()) {
        text += QLatin1Char('\n') +
                tr("Model ages against %1").arg(QString::fromStdString(m_growth->name));
    }
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

void SampleIsochronOverlay::SetGrowthModel(const std::optional<GrowthModel>& model) {
    m_growth = model;
    if (m_shown) {
        ShowIsochronText();
        m_page.RequestReplot();
    }
}

void SampleIsochronOverlay::DrawAcrossView() {
    if (!m_fit) {
        m_line->data()->clear();
        return;
    }
    const QCPRange view = m_page.Plot()->xAxis->range();
    const auto [slope, intercept] = *m_fit;
    const double y0 = intercept + slope * view.lower;
    const double y1 = intercept + slope * view.upper;
    if (!std::isfinite(y0) || !std::isfinite(y1)) {
        m_line->data()->clear();
        return;
    }
    m_line->setData({view.lower, view.upper}, {y0, y1}, true);
}

QString SampleIsochronOverlay::SampleToolTip(std::size_t point) const {
    if (m_shownRows == nullptr || point >= m_shownRows->size()) {
        return {};
    }
    const ShownSample& sample = (*m_shownRows)[point];
    SampleRecord row;
    row.Pb206Pb204 = sample.pb206Pb204;
    row.Pb207Pb204 = sample.pb207Pb204;
    row.Pb208Pb204 = sample.pb208Pb204;
    const std::vector<PbModelValues> values =
        m_growth ? ComputeModelValues(std::span(&row, 1), *m_growth)
                 : ComputeModelValues(std::span(&row, 1), ReferenceModelFor(m_reference));
    const QString decimal = QLocale().decimalPoint();
    const char separator = decimal.size() == 1 && decimal.at(0).unicode() < 0x80
                               ? static_cast<char>(decimal.at(0).unicode())
                               : '.';
    const QString name = QString::fromStdString(sample.name);
    // The grid's digits, never grouped.
    const QString age =
        values.front().age
            ? QCoreApplication::translate("vandrel::SampleOverlays", "model age %1 Ma")
                  .arg(QString::fromStdString(
                      ModelValueText(ModelValueKind::Age, *values.front().age, separator)))
            : QCoreApplication::translate("vandrel::SampleOverlays", "no model age");
    if (m_growth) {
        return tr("Sample %1, %2 against %3")
            .arg(name, age, QString::fromStdString(m_growth->name));
    }
    return QCoreApplication::translate("vandrel::SampleOverlays", "Sample %1, %2").arg(name, age);
}

SampleOverlays::SampleOverlays(ChartPage& uranogenic, ChartPage& thorogenic)
    : m_uranogenic(uranogenic, IsochronChart::Uranogenic),
      m_thorogenic(thorogenic, IsochronChart::Thorogenic) {}

void SampleOverlays::AfterRun(bool samplesDrawn, std::span<const SampleRecord> rows,
                              const ModelParameters& params) {
    if (!samplesDrawn || rows.empty()) {
        Clear();
        return;
    }
    // One pass over the table for both charts: the shown samples for the tool tips and their
    // ellipses. The tool tips need a sample's number and three ratios, not a copy of all its
    // fields, which for 20,000 shown rows was 5 MB written at every run.
    const RatioErrors errors = RatioErrorsOf(params);
    auto shown = std::make_shared<std::vector<ShownSample>>();
    std::vector<EllipseShape> uranogenicEllipses;
    std::vector<EllipseShape> thorogenicEllipses;
    for (const SampleRecord& row : rows) {
        if (!IsShownOnCharts(row)) {
            continue;
        }
        shown->push_back({row.Sample_No, row.Pb206Pb204, row.Pb207Pb204, row.Pb208Pb204});
        if (const std::optional<EllipseShape> ellipse = UranogenicEllipseShape(row, errors)) {
            uranogenicEllipses.push_back(*ellipse);
        }
        if (const std::optional<EllipseShape> ellipse = ThorogenicEllipseShape(row, errors)) {
            thorogenicEllipses.push_back(*ellipse);
        }
    }
    // The isochrons take the shown rows only.
    m_isochronPoints.emplace(UranogenicIsochronPoints(rows, errors),
                             ThorogenicIsochronPoints(rows, errors));
    m_reference = params.referenceModel;
    Report();
    m_uranogenic.Show(shown, std::move(uranogenicEllipses), params, *m_reports, m_settings);
    m_thorogenic.Show(std::move(shown), std::move(thorogenicEllipses), params, *m_reports,
                      m_settings);
    if (m_reportsChanged) {
        m_reportsChanged();
    }
}

void SampleOverlays::Report() {
    // As ReportSampleIsochrons states them, from the points kept: the isochrons meet the curve
    // of the model the sample ages are taken against, and the 208 isochron's Th/U is at the 207
    // isochron's age.
    const GrowthCurve curve = m_growth ? UranogenicGrowthCurve(*m_growth)
                                       : UranogenicGrowthCurve(ReferenceModelFor(m_reference));
    SampleIsochronReports reports;
    reports.report207 = ReportIsochron207(m_isochronPoints->first, kProgramDecayConstants, &curve);
    std::optional<double> age;
    if (reports.report207) {
        age = reports.report207->age;
    }
    reports.report208 = ReportIsochron208(m_isochronPoints->second, age);
    m_reports = std::move(reports);
}

void SampleOverlays::SetGrowthModel(const std::optional<GrowthModel>& model) {
    m_growth = model;
    m_uranogenic.SetGrowthModel(model);
    m_thorogenic.SetGrowthModel(model);
    if (m_reports && m_isochronPoints) {
        Report();
        SetIsochronSettings(m_settings);
        if (m_reportsChanged) {
            m_reportsChanged();
        }
    }
}

void SampleOverlays::Clear() {
    m_uranogenic.Clear();
    m_thorogenic.Clear();
    m_isochronPoints.reset();
    if (m_reports) {
        m_reports.reset();
        if (m_reportsChanged) {
            m_reportsChanged();
        }
    }
}

void SampleOverlays::SetIsochronSettings(const IsochronSettings& settings) {
    m_settings = settings;
    if (m_reports) {
        m_uranogenic.ShowText(*m_reports, settings);
        m_thorogenic.ShowText(*m_reports, settings);
    }
}

}  // namespace vandrel
