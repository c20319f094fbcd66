// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "plots/axis_range.h"
#include "plots/chart_catalog.h"
#include "plots/chart_palette.h"
#include "plots/plot_sink.h"
#include "session/session_file.h"
#include "tool_icons.h"

class QAction;
class QCustomPlot;
class QCPAbstractLegendItem;
class QCPAbstractPlottable;
class QCPPlottableLegendItem;
class QCPAxis;
class QMouseEvent;
class QShowEvent;
class QToolBar;

// One chart page: a QCustomPlot dressed as the catalogue says, with a tool bar of its own above
// it (zoom, pan, back to the run's ranges, copy, save, print preview). What leaves the page
// (pictures, printouts, copies) is drawn by chart_output.
namespace vandrel {

// The data points of a graph or curve, in their stored order; none for other plottables.
std::vector<QPointF> PlottablePoints(const QCPAbstractPlottable* plottable);

class FileDialogs;
class UserMessages;

// A text placed at a point of a curve, such as an age along the reference growth curve, with
// the curve's points just before and after it, which give its direction and bend there.
struct CurveLabel {
    double x = 0;
    double y = 0;
    QString text;
    double beforeX = 0, beforeY = 0;
    double afterX = 0, afterY = 0;
};

class CurveLabelLayer;

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    ChartPage(const ChartDef& def, UserMessages& messages, FileDialogs& dialogs,
              QWidget* parent = nullptr);

    const ChartDef& Def() const { return m_def; }
    QCustomPlot* Plot() const { return m_plot; }
    // The tool bar above the chart, made by the first call if the page was never shown.
    QToolBar* ToolBar();
    // Makes the tool bar with its buttons, as the page's first showing does; a page laid out
    // before it was ever shown (for a picture or a printout) needs them for its proportions.
    void AddToolButtons();
    void setVisible(bool visible) override;
    QCPAbstractPlottable* Series(int index) const;

    // The points of a series in the order in which they are drawn.
    std::vector<QPointF> Points(int series) const;

    void ClearSeries();
    // Replaces a series' points in one go.
    void SetSeriesData(int series, QVector<double> x, QVector<double> y);
    void SetCurveLabels(const std::vector<CurveLabel>& labels);
    // The age labels of the growth curves the window draws beside the reference curve; they
    // are placed with the reference curve's and stay when a run clears the chart.
    void SetGrowthCurveLabels(const std::vector<CurveLabel>& labels);
    int CurveLabelCount() const;
    // The labels as the chart draws them at its present ranges: those that fit, in age order.
    std::vector<std::pair<QString, QRectF>> PlacedCurveLabels() const;

    // Draws every series, on the screen and in every picture and printout, in the palette.
    void SetPalette(ChartPalette palette);
    ChartPalette Palette() const { return m_palette; }

    // A range set by the run, or automatic (the data's extent, within the design's fixed ends).
    void SetAxisFixed(Axis axis, double min, double max);
    void SetAxisAuto(Axis axis);
    // Works out every axis range, keeps it as the one "reset" goes back to, and asks to replot.
    void ApplyRanges();
    void ResetRanges();
    // Asks for the chart to be drawn again: soon when it is on the screen, else when its page is
    // next shown. Drawing the markers of a run into charts nobody sees would cost most of the
    // run's time; pictures and printouts draw the chart afresh in any case.
    void RequestReplot();

    // How the user left the page: every legend entry's check box, and the axis ranges when the
    // user zoomed or panned away from the ones the run laid out.
    ChartView View() const;
    // Ticks the legend entries the view names, by series title, as a user would click them.
    void ShowLegend(const std::vector<std::pair<std::string, bool>>& legend);
    // Moves the axes to the view's ranges; an axis the view has no range for stays as it is.
    void ShowRanges(const ChartView& view);

    // A series the window adds after the catalogue's own (the samples' isochron and ellipses),
    // listed in the legend only while it draws something: an entry for a series with nothing
    // to draw would promise what the chart does not show. Its check box, whether the series is
    // shown, stays as the user left it while the entry is not listed.
    // One that is not kept while not listed (a growth curve not drawn) has no entry in the view
    // then either.
    void AddWindowSeries(QCPAbstractPlottable* plottable, bool keptWhileUnlisted = true);
    void SetWindowSeriesListed(QCPAbstractPlottable* plottable, bool listed);

    // A hidden chart leaves its page blank.
    void SetChartVisible(bool visible);
    bool IsChartVisible() const { return m_chartVisible; }

    // Whether printouts keep the chart's proportions (or fill the page).
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional) { m_proportional = proportional; }
    // The title of the run the chart shows, written above it in pictures and printouts; empty
    // before a run.
    void SetRunTitle(const QString& title) { m_runTitle = title; }
    const QString& RunTitle() const { return m_runTitle; }

    // The text of the tool tip for a position on the chart; empty when no point is near.
    QString ToolTipAt(const QPointF& pos) const;
    // Names the points of a series in the tool tip (by their place in the series) instead of
    // the series' title; an empty name keeps the title.
    void SetPointNames(int series, std::function<QString(std::size_t point)> names);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct SeriesSlot {
        SeriesDef def;
        QCPAbstractPlottable* plottable = nullptr;
    };

    void BuildSeries();
    // Every series with a legend check box, listed or not, in the legend's order.
    std::vector<QCPAbstractPlottable*> LegendRoster() const;
    void BuildTools();
    void ApplyRange(QCPAxis* axis, const AxisDef& def, const AxisSetting& setting, bool keys);
    // Lays both axes out and keeps their ranges as the ones "reset" goes back to.
    void LayOutHomeRanges();
    void OnMouseMove(QMouseEvent* event);
    // A legend entry's check box: shows or hides its series.
    void ToggleSeries(QCPPlottableLegendItem& entry);
    QCPPlottableLegendItem* LegendEntryAt(const QPointF& pos) const;
    // While "Zoom to a rectangle" is on, the chart gives every press within its axes to the
    // rectangle, the legend's too; a click on a legend entry is taken here. True when taken.
    bool TakeLegendClick(QEvent* event);
    bool AtHome() const;
    void ZoomBy(double factor);

    const ChartDef& m_def;
    UserMessages& m_messages;
    FileDialogs& m_dialogs;
    // Made with its buttons by AddToolButtons: making, styling and painting thirteen tool bars
    // slowed the start, for pages the user may never open.
    QToolBar* m_toolBar = nullptr;
    // The tool bar's actions in order with their icons, a separator as null; they belong to the
    // page, which keeps them from the start for its shortcuts and callers.
    struct Tool {
        QAction* action = nullptr;
        ToolIcon icon{};
    };
    std::vector<Tool> m_tools;
    QCustomPlot* m_plot = nullptr;
    std::vector<SeriesSlot> m_series;
    struct WindowSeries {
        QCPAbstractPlottable* plottable = nullptr;
        bool listed = false;
        bool keptWhileUnlisted = true;
    };
    std::vector<WindowSeries> m_windowSeries;
    CurveLabelLayer* m_labels = nullptr;
    std::vector<CurveLabel> m_referenceLabels, m_growthLabels;
    ChartPalette m_palette = ChartPalette::Standard;
    AxisSetting m_xMode, m_yMode;
    std::optional<std::pair<double, double>> m_homeX, m_homeY;
    QSize m_rangedSize;  // the plot area the home ranges were worked out for
    bool m_chartVisible = true;
    bool m_replotPending = false;  // changed since it was last drawn
    bool m_replotQueued = false;   // a replot is posted to the event loop
    bool m_proportional = true;
    QPointer<QCPAbstractLegendItem> m_legendPress;  // the entry a taken press was on
    QString m_runTitle;
    std::map<int, std::function<QString(std::size_t)>> m_pointNames;
};

}  // namespace vandrel
