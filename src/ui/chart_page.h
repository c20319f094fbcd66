#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QPointF>
#include <QVector>
#include <QWidget>

#include "plots/chart_catalog.h"
#include "plots/plot_sink.h"

class QAction;
class QCustomPlot;
class QCPAbstractPlottable;
class QCPAxis;
class QCPItemText;
class QMouseEvent;
class QCPPainter;
class QPrinter;
class QToolBar;

// One chart page: a QCustomPlot dressed as the catalogue says, with a tool bar of its own above
// it (zoom, pan, back to the run's ranges, copy, save, print preview).
namespace vandrel {

class FileDialogs;
class UserMessages;

// A text placed at a point of a chart, such as an age along the reference growth curve.
struct CurveLabel {
    double x = 0;
    double y = 0;
    QString text;
};

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    ChartPage(const ChartDef& def, UserMessages& messages, FileDialogs& dialogs,
              QWidget* parent = nullptr);

    const ChartDef& Def() const { return m_def; }
    QCustomPlot* Plot() const { return m_plot; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QCPAbstractPlottable* Series(int index) const;

    // The points of a series in the order in which they are drawn.
    std::vector<QPointF> Points(int series) const;

    void ClearSeries();
    // Replaces a series' points in one go.
    void SetSeriesData(int series, QVector<double> x, QVector<double> y);
    void SetCurveLabels(const std::vector<CurveLabel>& labels);
    int CurveLabelCount() const { return static_cast<int>(m_labels.size()); }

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

    // A hidden chart leaves its page blank.
    void SetChartVisible(bool visible);
    bool IsChartVisible() const { return m_chartVisible; }

    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional) { m_proportional = proportional; }
    // Draws the chart on one page of a printer, at the screen's scale so that fonts keep their
    // size. A printer that cannot start raises an error.
    void Render(QPrinter* printer) const;
    // Writes the chart as PNG or PDF (by the file's extension), whole or not at all.
    void SaveTo(const QString& fileName) const;
    // Draws the chart as every picture and printout shows it: under a title (the caption and
    // the run's title), its legend without check boxes, on white.
    void DrawOutput(QCPPainter* painter, int width, int height) const;
    // The size of the chart's pictures: that of the chart as its page shows it, also while the
    // page is not on the screen (a page never shown yet is laid out at the size it will have).
    QSize OutputSize() const;
    // The title of the run the chart shows; empty before a run.
    void SetRunTitle(const QString& title) { m_runTitle = title; }

    // The text of the tool tip for a position on the chart; empty when no point is near.
    QString ToolTipAt(const QPointF& pos) const;
    // Names the points of a series in the tool tip (by their place in the series) instead of
    // the series' title; an empty name keeps the title.
    void SetPointNames(int series, std::function<QString(std::size_t point)> names);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct AxisMode {
        bool fixed = false;
        double min = 0;
        double max = 0;
    };
    struct SeriesSlot {
        SeriesDef def;
        QCPAbstractPlottable* plottable = nullptr;
    };

    void BuildSeries();
    void BuildAxes();
    void BuildToolBar();
    void ApplyRange(QCPAxis* axis, const AxisDef& def, const AxisMode& mode, bool keys);
    void OnMouseMove(QMouseEvent* event);
    bool AtHome() const;
    void ZoomBy(double factor);
    void SaveAs();
    void PrintPreview();

    const ChartDef& m_def;
    UserMessages& m_messages;
    FileDialogs& m_dialogs;
    QToolBar* m_toolBar = nullptr;
    QCustomPlot* m_plot = nullptr;
    std::vector<SeriesSlot> m_series;
    std::vector<QCPItemText*> m_labels;
    AxisMode m_xMode, m_yMode;
    std::optional<std::pair<double, double>> m_homeX, m_homeY;
    QSize m_rangedSize;  // the plot area the home ranges were worked out for
    bool m_chartVisible = true;
    bool m_replotPending = false;  // changed while hidden; drawn when shown
    bool m_proportional = true;
    QString m_runTitle;
    std::map<int, std::function<QString(std::size_t)>> m_pointNames;
};

// Where a chart of `chart` size lands on a page of `page` size: scaled to fit with its
// proportions kept and centred, or stretched over the whole page.
QRectF PlaceOnPage(const QSizeF& chart, const QSizeF& page, bool proportional);

}  // namespace vandrel
