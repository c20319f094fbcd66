#include "chart_page.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <qcustomplot.h>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "chart_image_file.h"
#include "chart_look.h"
#include "checkable_legend_item.h"
#include "command_boundary.h"
#include "curve_labels.h"
#include "file_dialogs.h"
#include "marker_stamps.h"
#include "model/user_error.h"
#include "plots/series_table_text.h"
#include "qt_text.h"
#include "tool_icons.h"
#include "user_messages.h"

namespace vandrel {
namespace {

// How close (in pixels) the mouse must come to a point for its tool tip.
constexpr double kHoverDistance = 8.0;
// Clear space between the outermost marker and the axis line at an automatic end.
constexpr double kMarkerClearance = 2.0;

// The free space an automatic axis end needs so that a marker centred on the last value is
// drawn whole inside the axis rect: the largest marker's half width and outline, and a gap.
int AutoMarginPixels(const ChartDef& chart) {
    double reach = 0;
    for (const SeriesDef& series : chart.series) {
        if (series.marker != Marker::None) {
            const double outline = series.outlined ? series.lineWidth : 0;
            reach = std::max(reach, MarkerDiameter(series.markerSize) / 2 + outline);
        }
    }
    return std::max(chart.innerMargin, static_cast<int>(std::ceil(reach + kMarkerClearance)));
}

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

std::vector<QPointF> PointsOf(const QCPAbstractPlottable* plottable) {
    if (const auto* curve = qobject_cast<const QCPCurve*>(plottable)) {
        return StoredPoints(*curve->data());
    }
    if (const auto* graph = qobject_cast<const QCPGraph*>(plottable)) {
        return StoredPoints(*graph->data());
    }
    return {};
}

QString Number(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);  // "4580", as the grid writes numbers
    return locale.toString(value, 'g', 6);
}

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

ChartPage::ChartPage(const ChartDef& def, UserMessages& messages, FileDialogs& dialogs,
                     QWidget* parent)
    : QWidget(parent), m_def(def), m_messages(messages), m_dialogs(dialogs) {
    if (!def.pageName.empty()) {
        setObjectName(Q(def.pageName));
    } else {
        setObjectName(QStringLiteral("tsChart%1").arg(def.number));
    }
    m_plot = new QCustomPlot(this);
    m_plot->setObjectName(QStringLiteral("Chart%1").arg(def.number));
    m_plot->setAutoAddPlottableToLegend(false);
    m_plot->setMouseTracking(true);
    m_plot->setInteractions(QCP::iRangeZoom);
    m_plot->setNoAntialiasingOnDrag(true);
    BuildSeries();
    BuildAxes();
    BuildToolBar();
    // Created after the series, so the ages are written over the lines and markers.
    m_labels = new CurveLabelLayer(m_plot);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_plot, 1);

    connect(m_plot, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(item)) {
                    entry->plottable()->setVisible(!entry->plottable()->visible());
                    m_plot->replot();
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
            ApplyRange(m_plot->xAxis, m_def.x, m_xMode, true);
            ApplyRange(m_plot->yAxis, m_def.y, m_yMode, false);
            m_homeX.emplace(m_plot->xAxis->range().lower, m_plot->xAxis->range().upper);
            m_homeY.emplace(m_plot->yAxis->range().lower, m_plot->yAxis->range().upper);
            m_rangedSize = m_plot->axisRect()->size();
            // The ticks were laid out for the old ranges before this: lay them out again, so
            // that the drawing that follows puts every tick of the new ranges.
            m_plot->axisRect()->update(QCPLayoutElement::upPreparation);
        }
    });
    if (def.number == 1) {
        // A double click brings the chart's proportional printing back.
        connect(m_plot, &QCustomPlot::mouseDoubleClick, this, [this] { m_proportional = true; });
    }
    SetChartVisible(!def.hiddenUntilRun);
}

void ChartPage::BuildSeries() {
    QCPLegend* legend = m_plot->legend;
    legend->setVisible(m_def.legend);
    QFont font = legend->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    legend->setFont(font);
    legend->setBrush(QColor(255, 255, 255, 215));
    legend->setBorderPen(QPen(QColor(160, 160, 160)));
    legend->setIconSize(22, 12);
    if (m_def.legend) {
        // The legend stands beside the chart, where it hides no point.
        m_plot->axisRect()->insetLayout()->take(legend);
        auto* side = new QCPLayoutGrid;
        m_plot->plotLayout()->addElement(0, 1, side);
        m_plot->plotLayout()->setColumnStretchFactor(1, 0.001);
        side->addElement(0, 0, legend);
        side->addElement(1, 0, new QCPLayoutElement(m_plot));
        side->setRowStretchFactor(0, 0.001);
        side->setMargins(QMargins(0, 10, 6, 0));
    }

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
        plottable->setName(Q(def.title));
        Dress(plottable, def);
        plottable->setSelectable(QCP::stNone);
        plottable->setVisible(def.drawn);
        if (def.inLegend && def.drawn && m_def.legend) {
            legend->addItem(new CheckableLegendItem(legend, plottable));
        }
        m_series.push_back({def, plottable});
    }
}

void ChartPage::Dress(QCPAbstractPlottable* plottable, const SeriesDef& def) {
    plottable->setPen(SeriesPen(def));
    if (auto* curve = qobject_cast<QCPCurve*>(plottable)) {
        curve->setScatterStyle(SeriesMarker(def));
    } else if (auto* graph = qobject_cast<QCPGraph*>(plottable)) {
        graph->setScatterStyle(SeriesMarker(def));
    }
}

void ChartPage::SetPalette(ChartPalette palette) {
    m_palette = palette;
    for (const SeriesSlot& slot : m_series) {
        Dress(slot.plottable, InPalette(slot.def, palette));
    }
    RequestReplot();
}

QString ChartPage::DataText() const {
    // Every visible series in the order drawn, those the window adds ("Sample isochron") too.
    std::vector<std::string> titles;
    titles.reserve(static_cast<std::size_t>(m_plot->plottableCount()));
    std::vector<TitledSeries> shown;
    for (int i = 0; i < m_plot->plottableCount(); ++i) {
        const QCPAbstractPlottable* plottable = m_plot->plottable(i);
        if (!plottable->visible()) {
            continue;
        }
        TitledSeries series{titles.emplace_back(plottable->name().toStdString()), {}};
        for (const QPointF& p : PointsOf(plottable)) {
            series.points.emplace_back(p.x(), p.y());
        }
        if (!series.points.empty()) {
            shown.push_back(std::move(series));
        }
    }
    return QString::fromStdString(SeriesTableText(shown, m_def.x.title, m_def.y.title));
}

void ChartPage::BuildAxes() {
    const auto dress = [](QCPAxis* axis, const AxisDef& def) {
        axis->setLabel(Q(def.title));
        axis->setRangeReversed(def.reversed);
        if (def.tickStep > 0 || !def.labelPicture.empty()) {
            axis->setTicker(
                QSharedPointer<QCPAxisTicker>(new CatalogTicker(def.tickStep, def.labelPicture)));
        }
        const double lower = def.fixedMin.value_or(0.0);
        const double upper = def.fixedMax.value_or(std::max(lower + 1.0, 5.0));
        axis->setRange(lower, upper);
    };
    dress(m_plot->xAxis, m_def.x);
    dress(m_plot->yAxis, m_def.y);
}

void ChartPage::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ChartTools%1").arg(m_def.number));
    m_toolBar->setIconSize(QSize(18, 18));
    // Dark styles give these buttons a light tile: the icons are drawn in dark ink.
    m_toolBar->setProperty("chartTools", true);
    const auto add = [this](ToolIcon icon, const QString& name, const QString& tip) {
        QAction* action = m_toolBar->addAction(MakeToolIcon(icon), tip);
        action->setObjectName(name);
        action->setToolTip(tip);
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
    m_toolBar->addSeparator();
    connect(add(ToolIcon::Copy, QStringLiteral("actCopy"), tr("Copy to the clipboard")),
            &QAction::triggered, this,
            [this] { QApplication::clipboard()->setPixmap(m_plot->toPixmap()); });
    // The numbers behind the picture, ready to paste into a spreadsheet.
    connect(add(ToolIcon::CopyData, QStringLiteral("actCopyData"), tr("Copy data")),
            &QAction::triggered, this, [this] { QApplication::clipboard()->setText(DataText()); });
    connect(add(ToolIcon::Save, QStringLiteral("actSave"), tr("Save as PNG, SVG or PDF")),
            &QAction::triggered, this, &ChartPage::SaveAs);
    connect(add(ToolIcon::Print, QStringLiteral("actPrint"), tr("Print preview")),
            &QAction::triggered, this, &ChartPage::PrintPreview);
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
    return PointsOf(Series(series));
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
    m_labels->SetLabels(labels);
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
    (axis == Axis::X ? m_xMode : m_yMode) = AxisMode{true, min, max};
}

void ChartPage::SetAxisAuto(Axis axis) {
    (axis == Axis::X ? m_xMode : m_yMode) = AxisMode{};
}

void ChartPage::ApplyRange(QCPAxis* axis, const AxisDef& def, const AxisMode& mode, bool keys) {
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
    const bool autoLower = !mode.fixed && !def.fixedMin;
    const bool autoUpper = !mode.fixed && !def.fixedMax;
    double lower =
        mode.fixed ? mode.min : def.fixedMin.value_or(found ? data.lower : axis->range().lower);
    double upper =
        mode.fixed ? mode.max : def.fixedMax.value_or(found ? data.upper : axis->range().upper);
    if (lower > upper) {
        std::swap(lower, upper);
    }
    // A range of no width (a single value, or the user's 0 to 0) is drawn around its value.
    if (upper - lower <= std::abs(lower) * 1e-12) {
        const double pad = lower == 0 ? 1.0 : std::abs(lower) * 0.01;
        lower -= pad;
        upper += pad;
    }
    {
        // Automatic ends stay a few pixels clear of the outermost points, so no marker is cut.
        const int pixels = keys ? m_plot->axisRect()->width() : m_plot->axisRect()->height();
        const int margin = AutoMarginPixels(m_def);
        if (pixels > 2 * margin) {
            const double pad = (upper - lower) * margin / (pixels - 2 * margin);
            lower -= autoLower ? pad : 0;
            upper += autoUpper ? pad : 0;
        }
    }
    axis->setRange(lower, upper);
}

void ChartPage::ApplyRanges() {
    ApplyRange(m_plot->xAxis, m_def.x, m_xMode, true);
    ApplyRange(m_plot->yAxis, m_def.y, m_yMode, false);
    m_homeX.emplace(m_plot->xAxis->range().lower, m_plot->xAxis->range().upper);
    m_homeY.emplace(m_plot->yAxis->range().lower, m_plot->yAxis->range().upper);
    m_rangedSize = m_plot->axisRect()->size();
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

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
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

ChartView ChartPage::View() const {
    ChartView view{.number = m_def.number};
    const QCPLegend* legend = m_plot->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(legend->item(i))) {
            view.legend.emplace_back(entry->plottable()->name().toStdString(),
                                     entry->plottable()->visible());
        }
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
    QCPLegend* plotLegend = m_plot->legend;
    // Titles may repeat; each entry of the view ticks the next legend entry of its title.
    std::vector<bool> used(static_cast<std::size_t>(plotLegend->itemCount()), false);
    for (const auto& [title, shown] : legend) {
        for (int i = 0; i < plotLegend->itemCount(); ++i) {
            auto* entry = qobject_cast<QCPPlottableLegendItem*>(plotLegend->item(i));
            if (entry != nullptr && !used[static_cast<std::size_t>(i)] &&
                entry->plottable()->name().toStdString() == title) {
                entry->plottable()->setVisible(shown);
                used[static_cast<std::size_t>(i)] = true;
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
    m_toolBar->setVisible(visible);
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
        const std::vector<QPointF> points = PointsOf(slot.plottable);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF& p = points[i];
            const double dx = xAxis->coordToPixel(p.x()) - pos.x();
            const double dy = yAxis->coordToPixel(p.y()) - pos.y();
            const double d = dx * dx + dy * dy;
            if (d <= best) {
                best = d;
                QString title = names != m_pointNames.end() ? names->second(i) : QString();
                if (title.isEmpty()) {
                    title = Q(slot.def.title);
                }
                text = QStringLiteral("%1\n%2: %3\n%4: %5")
                           .arg(title, Q(m_def.x.title), Number(p.x()), Q(m_def.y.title),
                                Number(p.y()));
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

QRectF PlaceOnPage(const QSizeF& chart, const QSizeF& page, bool proportional) {
    if (!proportional || chart.isEmpty()) {
        return QRectF(QPointF(0, 0), page);
    }
    const double scale = std::min(page.width() / chart.width(), page.height() / chart.height());
    const QSizeF size = chart * scale;
    return QRectF(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2),
                  size);
}

void ChartPage::DrawOutput(QCPPainter* painter, int width, int height) const {
    painter->save();
    painter->fillRect(QRect(0, 0, width, height), Qt::white);
    QStringList lines{Q(m_def.caption)};
    if (!m_runTitle.isEmpty()) {
        lines << m_runTitle;
    }
    QFont font = m_plot->font();
    font.setBold(true);
    const QFontMetrics metrics(font, painter->device());
    const int titleHeight = metrics.height() * static_cast<int>(lines.size()) + 8;
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(QRect(0, 4, width, titleHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
                      lines.join(QLatin1Char('\n')));
    QCPLegend* legend = m_plot->legend;
    const auto showBoxes = [legend](bool shown) {
        for (int i = 0; i < legend->itemCount(); ++i) {
            if (auto* item = qobject_cast<CheckableLegendItem*>(legend->item(i))) {
                item->SetCheckBoxShown(shown);
            }
        }
    };
    showBoxes(false);
    painter->translate(0, titleHeight);
    m_plot->toPainter(painter, width, height - titleHeight);
    showBoxes(true);
    painter->restore();
}

QSize ChartPage::OutputSize() const {
    // A page off the screen keeps the size it had when last shown, and one never shown has none
    // yet: it takes the place its page stack gives the page it shows, as it will when shown.
    const QWidget* stack = parentWidget();
    if (!isVisible() && stack != nullptr && stack->layout() != nullptr && layout() != nullptr) {
        // The stack's layout gives its current page the stack's contents, not its own frame.
        const QRect place = stack->contentsRect();
        if (place.isValid()) {
            auto* self = const_cast<ChartPage*>(this);
            self->setGeometry(place);
            self->layout()->setGeometry(self->contentsRect());
        }
    }
    return ChartDrawingSize(*m_plot);
}

void ChartPage::Render(QPrinter* printer) const {
    const QSize size = OutputSize();
    // The chart's fonts are sized in points but its lines and markers in pixels: on a printer
    // of finer resolution the text would come out many times too large for the chart. At the
    // screen's resolution both keep the proportions they have on the screen; the page is still
    // sent as vector drawing.
    const int dpi = static_cast<int>(ScreenDpi());
    if (printer->resolution() != dpi) {
        printer->setResolution(dpi);
    }
    QCPPainter painter(printer);
    if (!painter.isActive()) {
        const QString name =
            printer->printerName().isEmpty() ? printer->outputFileName() : printer->printerName();
        throw UserError(QStringLiteral("Cannot print on %1").arg(name).toStdString());
    }
    const QRectF place =
        PlaceOnPage(QSizeF(size), QSizeF(printer->width(), printer->height()), m_proportional);
    painter.translate(place.topLeft());
    if (m_proportional) {
        const double scale = place.width() / size.width();
        painter.scale(scale, scale);
        DrawOutput(&painter, size.width(), size.height());
    } else {
        DrawOutput(&painter, static_cast<int>(place.width()), static_cast<int>(place.height()));
    }
}

void ChartPage::SaveTo(const QString& fileName) const {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf") &&
        suffix != QStringLiteral("svg")) {
        throw UserError(tr("Charts are saved as PNG, SVG or PDF files").toStdString());
    }
    const QSize size = OutputSize();
    const int width = size.width();
    const int height = size.height();
    WriteChartFile(fileName, [&](QIODevice& file) {
        if (suffix == QStringLiteral("png")) {
            const double ratio = m_plot->devicePixelRatioF();
            QPixmap picture(QSize(width, height) * ratio);
            picture.setDevicePixelRatio(ratio);
            QCPPainter painter(&picture);
            DrawOutput(&painter, width, height);
            painter.end();
            return picture.save(&file, "PNG");
        }
        if (suffix == QStringLiteral("svg")) {
            // Vector lines and text that journals and drawing programs take as they are.
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(size);
            svg.setViewBox(QRect(0, 0, width, height));
            svg.setTitle(Q(m_def.caption));
            QCPPainter painter(&svg);
            DrawOutput(&painter, width, height);
            return painter.end();
        }
        QPdfWriter writer(&file);
        // At the screen's resolution the chart's fonts keep the size they have on the screen.
        const double dpi = ScreenDpi();
        writer.setResolution(static_cast<int>(dpi));
        writer.setPageSize(
            QPageSize(QSizeF(width * 72.0 / dpi, height * 72.0 / dpi), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QCPPainter painter(&writer);
        DrawOutput(&painter, width, height);
        return painter.end();
    });
}

void ChartPage::SaveAs() {
    QString proposed = Q(m_def.caption);
    proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
    FileRequest request;
    request.title = tr("Save chart");
    request.filter = tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
    request.defaultSuffix = QStringLiteral("png");
    request.suffixFromFilter = true;
    request.fileName = proposed + QStringLiteral(".png");
    const QString fileName = m_dialogs.SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(m_messages, [&] { SaveTo(fileName); });
}

void ChartPage::PrintPreview() {
    // A printer at the screen's resolution: QCustomPlot sizes its fonts in the device's pixels.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print preview - %1").arg(Q(m_def.caption)));
    auto* proportional = new QCheckBox(tr("Proportional"), &dialog);
    proportional->setObjectName(QStringLiteral("cbProportional"));
    proportional->setChecked(m_proportional);
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(proportional);
    }
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    connect(proportional, &QCheckBox::toggled, &dialog, [this, preview](bool on) {
        m_proportional = on;
        if (preview != nullptr) {
            preview->updatePreview();
        }
    });
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // An exception must not cross Qt's signal machinery.
        RunCommand(m_messages, [&] { Render(target); });
    });
    dialog.exec();
}

}  // namespace vandrel
