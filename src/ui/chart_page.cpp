// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_page.h"

#include "chart_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <qcustomplot.h>
#include <QActionGroup>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "chart_look.h"
#include "chart_output.h"
#include "checkable_legend_item.h"
#include "curve_labels.h"
#include "marker_stamps.h"
#include "outside_points_note.h"
#include "qt_text.h"
#include "screen_reader_names.h"
#include "tool_icons.h"

namespace vandrel {
namespace {

// How close (in pixels) the mouse must come to a point for its tool tip.
constexpr double kHoverDistance = 8.0;

// The points of a QCPCurve or QCPGraph in the order in which they are stored.
template <typename Container>
std::vector<QPointF> StoredPoints(const Container& data) {
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(data.size()));
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        points.emplace_back(it->mainKey(), it->mainValue());
    }
    return points;
}

QString Number(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);  // "4580", as the grid writes numbers
    return locale.toString(value, 'g', 6);
}

}  // namespace

std::vector<QPointF> PlottablePoints(const QCPAbstractPlottable* plottable) {
    if (const auto* curve = qobject_cast<const QCPCurve*>(plottable)) {
        return StoredPoints(*curve->data());
    }
    if (const auto* graph = qobject_cast<const QCPGraph*>(plottable)) {
        return StoredPoints(*graph->data());
    }
    return {};
}

ChartPage::ChartPage(const ChartDef& def, UserMessages& messages, FileDialogs& dialogs,
                     QWidget* parent)
    : QWidget(parent), m_def(def), m_messages(messages), m_dialogs(dialogs) {
    if (!def.pageName.empty()) {
        setObjectName(Q(def.pageName));
    } else {
        setObjectName(QStringLiteral("tsChart%1").arg(def.number));
    }
    m_plot = new QCustomPlot(this);
    // QCustomPlot asks to be drawn once it is made; a chart nobody sees yet is drawn when its
    // page is first shown (or into a picture or printout, which draw it afresh in any case).
    QCoreApplication::removePostedEvents(m_plot, QEvent::MetaCall);
    m_replotPending = true;
    m_plot->setObjectName(QStringLiteral("Chart%1").arg(def.number));
    m_plot->setAutoAddPlottableToLegend(false);
    m_plot->setMouseTracking(true);
    m_plot->setInteractions(QCP::iRangeZoom);
    m_plot->setNoAntialiasingOnDrag(true);
    BuildSeries();
    DressAxis(m_plot->xAxis, m_def.x);
    DressAxis(m_plot->yAxis, m_def.y);
    BuildTools();
    // Created after the series, so the ages are written over the lines and markers.
    m_labels = new CurveLabelLayer(m_plot);
    new OutsidePointsNote(m_plot);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_plot, 1);

    connect(m_plot, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(item)) {
                    ToggleSeries(*entry);
                }
            });
    connect(m_plot, &QCustomPlot::mouseMove, this, &ChartPage::OnMouseMove);
    // Any replot (a resize, a zoom, the one asked for) brings the chart up to date.
    connect(m_plot, &QCustomPlot::afterReplot, this, [this] { m_replotPending = false; });
    m_plot->installEventFilter(this);
    // The margins of the automatic ends are pixels: a chart first laid out after its run (it
    // was hidden until then) or resized works them out again, unless the user moved the view.
    connect(m_plot, &QCustomPlot::afterLayout, this, [this] {
        if (m_plot->axisRect()->size() != m_rangedSize && AtHome()) {
            LayOutHomeRanges();
            // The ticks were laid out for the old ranges before this: lay them out again, so
            // that the drawing that follows puts every tick of the new ranges.
            m_plot->axisRect()->update(QCPLayoutElement::upPreparation);
        }
    });
    if (def.Id() == ChartId::Mu64) {
        // A double click brings the chart's proportional printing back.
        connect(m_plot, &QCustomPlot::mouseDoubleClick, this, [this] { m_proportional = true; });
    }
    SetChartVisible(!def.hiddenUntilRun);
}

void ChartPage::BuildSeries() {
    DressLegend(*m_plot, m_def.legend);
    QCPLegend* legend = m_plot->legend;

    for (const SeriesDef& def : m_def.series) {
        QCPAbstractPlottable* plottable = nullptr;
        const bool line = def.kind == SeriesKind::Line;
        if (def.keepsAddOrder) {
            // A curve keeps its points in the order they were added; a graph sorts them by x.
            auto* curve = new StampedCurve(m_plot->xAxis, m_plot->yAxis);
            curve->setLineStyle(line ? QCPCurve::lsLine : QCPCurve::lsNone);
            plottable = curve;
        } else {
            auto* graph = new StampedGraph(m_plot->xAxis, m_plot->yAxis);
            graph->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
            plottable = graph;
        }
        NameSeries(*plottable, def.title);
        DressSeries(plottable, def);
        plottable->setSelectable(QCP::stNone);
        plottable->setVisible(def.drawn);
        if (def.inLegend && def.drawn && m_def.legend) {
            legend->addItem(new CheckableLegendItem(legend, plottable));
        }
        m_series.push_back({def, plottable});
    }
}

void ChartPage::SetPalette(ChartPalette palette) {
    m_palette = palette;
    for (const SeriesSlot& slot : m_series) {
        DressSeries(slot.plottable, InPalette(slot.def, palette));
    }
    RequestReplot();
}

void ChartPage::BuildTools() {
    const auto add = [this](ToolIcon icon, const QString& name, const QString& tip) {
        auto* action = new QAction(tip, this);
        action->setObjectName(name);
        action->setToolTip(tip);
        m_tools.push_back({action, icon});
        return action;
    };
    connect(add(ToolIcon::ZoomIn, QStringLiteral("actZoomIn"), tr("Zoom in")), &QAction::triggered,
            this, [this] { ZoomBy(0.8); });
    connect(add(ToolIcon::ZoomOut, QStringLiteral("actZoomOut"), tr("Zoom out")),
            &QAction::triggered, this, [this] { ZoomBy(1.25); });
    QAction* zoomRect =
        add(ToolIcon::ZoomRect, QStringLiteral("actZoomRect"), tr("Zoom to a rectangle"));
    QAction* pan = add(ToolIcon::Pan, QStringLiteral("actPan"), tr("Pan"));
    auto* modes = new QActionGroup(this);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* mode : {zoomRect, pan}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    connect(zoomRect, &QAction::toggled, this,
            [this](bool on) { m_plot->setSelectionRectMode(on ? QCP::srmZoom : QCP::srmNone); });
    connect(pan, &QAction::toggled, this,
            [this](bool on) { m_plot->setInteraction(QCP::iRangeDrag, on); });
    connect(add(ToolIcon::Reset, QStringLiteral("actReset"), tr("Back to the ranges of the run")),
            &QAction::triggered, this, &ChartPage::ResetRanges);
    m_tools.push_back({});  // a separator
    connect(add(ToolIcon::Copy, QStringLiteral("actCopy"), tr("Copy to the clipboard")),
            &QAction::triggered, this, [this] { CopyChartPicture(*this); });
    // The numbers behind the picture, ready to paste into a spreadsheet.
    connect(add(ToolIcon::CopyData, QStringLiteral("actCopyData"), tr("Copy data")),
            &QAction::triggered, this, [this] { CopyChartData(*this); });
    connect(add(ToolIcon::Save, QStringLiteral("actSave"), tr("Save as PNG, SVG or PDF")),
            &QAction::triggered, this, [this] { SaveChartAs(*this, m_dialogs, m_messages); });
    connect(add(ToolIcon::Print, QStringLiteral("actPrint"), tr("Print preview")),
            &QAction::triggered, this, [this] { ShowPrintPreview(*this, m_messages); });
}

void ChartPage::AddToolButtons() {
    if (m_toolBar != nullptr) {
        return;
    }
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ChartTools%1").arg(m_def.number));
    m_toolBar->setIconSize(QSize(18, 18));
    // Dark styles give these buttons a light tile: the icons are drawn in dark ink.
    m_toolBar->setProperty("chartTools", true);
    m_toolBar->setVisible(m_chartVisible);
    for (const Tool& tool : m_tools) {
        if (tool.action != nullptr) {
            tool.action->setIcon(MakeToolIcon(tool.icon));
            m_toolBar->addAction(tool.action);
        } else {
            m_toolBar->addSeparator();
        }
    }
    NameIconButtons(*m_toolBar);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_toolBar);
    // Made after the chart, it would come after it in the page's children, which is the order a
    // screen reader walks: the tools above the chart come first.
    m_toolBar->stackUnder(m_plot);
}

QToolBar* ChartPage::ToolBar() {
    AddToolButtons();
    return m_toolBar;
}

void ChartPage::setVisible(bool visible) {
    // Before the page is laid out for showing: it appears with its tools, and the chart is laid
    // out and drawn once, at the size it keeps.
    if (visible) {
        AddToolButtons();
    }
    QWidget::setVisible(visible);
}

void ChartPage::showEvent(QShowEvent* event) {
    // Shown with the window, not by a call of its own: laid out again with the tools.
    AddToolButtons();
    QWidget::showEvent(event);
}

QCPAbstractPlottable* ChartPage::Series(int index) const {
    for (const SeriesSlot& slot : m_series) {
        if (slot.def.index == index) {
            return slot.plottable;
        }
    }
    throw std::out_of_range("Chart " + std::to_string(m_def.number) + " has no series " +
                            std::to_string(index));
}

std::vector<QPointF> ChartPage::Points(int series) const {
    return PlottablePoints(Series(series));
}

void ChartPage::ClearSeries() {
    for (const SeriesSlot& slot : m_series) {
        if (auto* curve = qobject_cast<QCPCurve*>(slot.plottable)) {
            curve->data()->clear();
        } else if (auto* graph = qobject_cast<QCPGraph*>(slot.plottable)) {
            graph->data()->clear();
        }
    }
    SetCurveLabels({});
}

void ChartPage::SetSeriesData(int series, QVector<double> x, QVector<double> y) {
    QCPAbstractPlottable* plottable = Series(series);
    if (auto* curve = qobject_cast<QCPCurve*>(plottable)) {
        QVector<QCPCurveData> data;
        data.reserve(x.size());
        for (qsizetype i = 0; i < x.size(); ++i) {
            data.append(QCPCurveData(static_cast<double>(i), x[i], y[i]));
        }
        curve->data()->set(data, true);
    } else if (auto* graph = qobject_cast<QCPGraph*>(plottable)) {
        graph->setData(x, y, false);
    }
}

void ChartPage::SetCurveLabels(const std::vector<CurveLabel>& labels) {
    m_referenceLabels = labels;
    std::vector<CurveLabel> all = m_referenceLabels;
    all.insert(all.end(), m_growthLabels.begin(), m_growthLabels.end());
    m_labels->SetLabels(std::move(all));
}

void ChartPage::SetGrowthCurveLabels(const std::vector<CurveLabel>& labels) {
    m_growthLabels = labels;
    SetCurveLabels(m_referenceLabels);
}

int ChartPage::CurveLabelCount() const {
    return static_cast<int>(m_labels->Labels().size());
}

std::vector<std::pair<QString, QRectF>> ChartPage::PlacedCurveLabels() const {
    std::vector<std::pair<QString, QRectF>> placed;
    for (const CurveLabelLayer::Placed& label : m_labels->Place()) {
        placed.emplace_back(label.text, label.rect);
    }
    return placed;
}

void ChartPage::SetAxisFixed(Axis axis, double min, double max) {
    (axis == Axis::X ? m_xMode : m_yMode) = AxisSetting{true, min, max};
}

void ChartPage::SetAxisAuto(Axis axis) {
    (axis == Axis::X ? m_xMode : m_yMode) = AxisSetting{};
}

void ChartPage::ApplyRange(QCPAxis* axis, const AxisDef& def, const AxisSetting& setting,
                           bool keys) {
    AxisLayout layout;
    layout.setting = setting;
    layout.current = {axis->range().lower, axis->range().upper};
    layout.pixels = keys ? m_plot->axisRect()->width() : m_plot->axisRect()->height();
    layout.marginPixels = AutoMarginPixels(m_def);
    bool found = false;
    QCPRange data;
    for (const SeriesSlot& slot : m_series) {
        bool has = false;
        const QCPRange r =
            keys ? slot.plottable->getKeyRange(has) : slot.plottable->getValueRange(has);
        if (has) {
            if (found) {
                data.expand(r);
            } else {
                data = r;
            }
            found = true;
        }
    }
    if (found) {
        layout.data = AxisSpan{data.lower, data.upper};
    }
    const AxisSpan range = LayOutAxis(def, layout);
    axis->setRange(range.lower, range.upper);
}

void ChartPage::LayOutHomeRanges() {
    ApplyRange(m_plot->xAxis, m_def.x, m_xMode, true);
    ApplyRange(m_plot->yAxis, m_def.y, m_yMode, false);
    m_homeX.emplace(m_plot->xAxis->range().lower, m_plot->xAxis->range().upper);
    m_homeY.emplace(m_plot->yAxis->range().lower, m_plot->yAxis->range().upper);
    m_rangedSize = m_plot->axisRect()->size();
}

void ChartPage::ApplyRanges() {
    LayOutHomeRanges();
    RequestReplot();
}

void ChartPage::RequestReplot() {
    m_replotPending = true;
    if (!m_plot->isVisible() || m_replotQueued) {
        return;
    }
    // Posted rather than drawn at once, so that the changes of one act are drawn together. Not
    // QCustomPlot's own queued replot: that draws again even when the chart has been drawn in the
    // meantime (a page shown after a run is laid out and drawn at its size straight away), and
    // the second drawing of thousands of markers would cost as much as the first.
    m_replotQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_replotQueued = false;
            if (m_replotPending && m_plot->isVisible()) {
                m_plot->replot();
            }
        },
        Qt::QueuedConnection);
}

void ChartPage::ToggleSeries(QCPPlottableLegendItem& entry) {
    entry.plottable()->setVisible(!entry.plottable()->visible());
    m_plot->replot();
}

QCPPlottableLegendItem* ChartPage::LegendEntryAt(const QPointF& pos) const {
    const QCPLegend* legend = m_plot->legend;
    if (legend == nullptr || !legend->realVisibility()) {
        return nullptr;
    }
    for (int i = 0; i < legend->itemCount(); ++i) {
        auto* entry = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
        if (entry != nullptr && entry->realVisibility() &&
            QRectF(entry->outerRect()).contains(pos)) {
            return entry;
        }
    }
    return nullptr;
}

bool ChartPage::TakeLegendClick(QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((!press && event->type() != QEvent::MouseButtonRelease) ||
        m_plot->selectionRectMode() == QCP::srmNone) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    QCPPlottableLegendItem* entry = LegendEntryAt(mouse->position());
    if (press) {
        m_legendPress = entry;
        return entry != nullptr;
    }
    // A release belongs to the legend when its press did; a click is both on the same entry.
    const QPointer<QCPAbstractLegendItem> pressed = std::exchange(m_legendPress, nullptr);
    if (pressed.isNull()) {
        return false;
    }
    if (entry != nullptr && pressed.data() == entry) {
        ToggleSeries(*entry);
    }
    return true;
}

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_plot && TakeLegendClick(event)) {
        return true;
    }
    // The show event comes before the chart's first paint: a chart changed while hidden is
    // drawn then, so that what appears is the whole, current chart.
    if (watched == m_plot && event->type() == QEvent::Show && m_replotPending) {
        m_plot->replot();
    }
    return QWidget::eventFilter(watched, event);
}

bool ChartPage::AtHome() const {
    const QCPRange x = m_plot->xAxis->range();
    const QCPRange y = m_plot->yAxis->range();
    return m_homeX && m_homeY && x.lower == m_homeX->first && x.upper == m_homeX->second &&
           y.lower == m_homeY->first && y.upper == m_homeY->second;
}

std::vector<QCPAbstractPlottable*> ChartPage::LegendRoster() const {
    std::vector<QCPAbstractPlottable*> roster;
    if (!m_def.legend) {
        return roster;
    }
    for (const SeriesSlot& slot : m_series) {
        if (slot.def.inLegend && slot.def.drawn) {
            roster.push_back(slot.plottable);
        }
    }
    for (const WindowSeries& series : m_windowSeries) {
        if (series.listed || series.keptWhileUnlisted) {
            roster.push_back(series.plottable);
        }
    }
    return roster;
}

void ChartPage::AddWindowSeries(QCPAbstractPlottable* plottable, bool keptWhileUnlisted) {
    m_windowSeries.push_back({plottable, false, keptWhileUnlisted});
}

void ChartPage::SetWindowSeriesListed(QCPAbstractPlottable* plottable, bool listed) {
    const auto slot =
        std::find_if(m_windowSeries.begin(), m_windowSeries.end(),
                     [plottable](const WindowSeries& s) { return s.plottable == plottable; });
    if (slot == m_windowSeries.end() || slot->listed == listed) {
        return;
    }
    slot->listed = listed;
    if (!m_def.legend) {
        return;
    }
    // The listed ones go back in the order they were added, after the catalogue's entries.
    QCPLegend* legend = m_plot->legend;
    for (const WindowSeries& series : m_windowSeries) {
        if (QCPPlottableLegendItem* entry = legend->itemWithPlottable(series.plottable)) {
            legend->removeItem(entry);
        }
    }
    for (const WindowSeries& series : m_windowSeries) {
        if (series.listed) {
            legend->addItem(new CheckableLegendItem(legend, series.plottable));
        }
    }
    RequestReplot();
}

ChartView ChartPage::View() const {
    ChartView view{.number = m_def.number};
    // Entries not listed for now keep their check boxes in the view too.
    for (const QCPAbstractPlottable* series : LegendRoster()) {
        view.legend.emplace_back(SeriesTitle(*series), series->visible());
    }
    if (m_homeX && m_homeY && !AtHome()) {
        const QCPRange x = m_plot->xAxis->range();
        const QCPRange y = m_plot->yAxis->range();
        view.x.emplace(x.lower, x.upper);
        view.y.emplace(y.lower, y.upper);
    }
    return view;
}

void ChartPage::ShowLegend(const std::vector<std::pair<std::string, bool>>& legend) {
    const std::vector<QCPAbstractPlottable*> roster = LegendRoster();
    // Titles may repeat; each entry of the view ticks the next legend entry of its title.
    std::vector<bool> used(roster.size(), false);
    for (const auto& [title, shown] : legend) {
        for (std::size_t i = 0; i < roster.size(); ++i) {
            if (!used[i] && SeriesTitle(*roster[i]) == title) {
                roster[i]->setVisible(shown);
                used[i] = true;
                break;
            }
        }
    }
    RequestReplot();
}

void ChartPage::ShowRanges(const ChartView& view) {
    if (view.x) {
        m_plot->xAxis->setRange(view.x->first, view.x->second);
    }
    if (view.y) {
        m_plot->yAxis->setRange(view.y->first, view.y->second);
    }
    RequestReplot();
}

void ChartPage::ResetRanges() {
    if (m_homeX) {
        m_plot->xAxis->setRange(m_homeX->first, m_homeX->second);
    }
    if (m_homeY) {
        m_plot->yAxis->setRange(m_homeY->first, m_homeY->second);
    }
    m_plot->replot();
}

void ChartPage::ZoomBy(double factor) {
    m_plot->xAxis->scaleRange(factor);
    m_plot->yAxis->scaleRange(factor);
    m_plot->replot();
}

void ChartPage::SetChartVisible(bool visible) {
    m_chartVisible = visible;
    m_plot->setVisible(visible);
    if (m_toolBar != nullptr) {
        m_toolBar->setVisible(visible);
    }
}

QString ChartPage::ToolTipAt(const QPointF& pos) const {
    double best = kHoverDistance * kHoverDistance;
    QString text;
    for (const SeriesSlot& slot : m_series) {
        if (!slot.plottable->visible()) {
            continue;
        }
        QCPAxis* xAxis = slot.plottable->keyAxis();
        QCPAxis* yAxis = slot.plottable->valueAxis();
        const auto names = m_pointNames.find(slot.def.index);
        const std::vector<QPointF> points = PlottablePoints(slot.plottable);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF& p = points[i];
            const double dx = xAxis->coordToPixel(p.x()) - pos.x();
            const double dy = yAxis->coordToPixel(p.y()) - pos.y();
            const double d = dx * dx + dy * dy;
            if (d <= best) {
                best = d;
                QString title = names != m_pointNames.end() ? names->second(i) : QString();
                if (title.isEmpty()) {
                    title = ChartText(slot.def.title);
                }
                text = QStringLiteral("%1\n%2: %3\n%4: %5")
                           .arg(title, ChartText(m_def.x.title), Number(p.x()),
                                ChartText(m_def.y.title), Number(p.y()));
            }
        }
    }
    return text;
}

void ChartPage::SetPointNames(int series, std::function<QString(std::size_t)> names) {
    m_pointNames[series] = std::move(names);
}

void ChartPage::OnMouseMove(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        return;
    }
    const QString text = ToolTipAt(event->position());
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPosition().toPoint(), text, m_plot);
    }
}

}  // namespace vandrel
