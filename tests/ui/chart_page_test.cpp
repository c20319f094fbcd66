// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>

#include "model/model_controller.h"
#include "ui/chart_look.h"
#include "ui/chart_output.h"
#include "ui/chart_page.h"
#include "ui/page_control.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Drives the chart pages of a real main window and checks how they look, how they answer the mouse
// and what they save and print. Most tests start from a fixture that has already calculated a run,
// take a page by its number and read it back through its plot, series and legend. Pages that get
// mouse events or are saved come from ShowChart; those only inspected come straight from the
// window. The legend helper takes each entry to be a plottable's item, so it suits only legends
// made of those. The last two tests need no window and feed tables of cases to the page placement
// and the number format.
QStringList LegendTitles(ChartPage* chart) {
    QStringList titles;
    QCPLegend* legend = chart->Plot()->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        titles << qobject_cast<QCPPlottableLegendItem*>(legend->item(i))->plottable()->name();
    }
    return titles;
}

// Calculates once in the constructor, so the series hold their points before a test body looks at
// them. Events are processed afterwards so that work still queued by the calculation is done too.
struct RunFixture : WindowFixture {
    RunFixture() {
        window.Calculate();
        QApplication::processEvents();
    }
};

TEST(ChartPage, SeriesLookAsTheCatalogueSays) {
    RunFixture f;
    ChartPage* chart = f.window.Chart(2);
    // Lines that must join points in the order they came are curves; graphs would sort them.
    EXPECT_NE(qobject_cast<QCPCurve*>(chart->Series(0)), nullptr);
    EXPECT_NE(qobject_cast<QCPGraph*>(f.window.Chart(4)->Series(1)), nullptr);

    // A marker series without a line: lsNone leaves only the scatter points. ssCustom is a shape
    // drawn from a painter path, so this check does not tell which outline it has; the rim is the
    // scatter's pen and the inside its brush.
    const auto* start = qobject_cast<QCPCurve*>(chart->Series(1));
    EXPECT_EQ(start->lineStyle(), QCPCurve::lsNone);
    EXPECT_EQ(start->scatterStyle().shape(), QCPScatterStyle::ssCustom);
    EXPECT_EQ(start->scatterStyle().pen().color(), QColor(0x40, 0x40, 0x00)) << "a dark rim";
    EXPECT_EQ(start->scatterStyle().brush().color(), QColor(0xFF, 0xFF, 0x00));

    // An open circle has no brush, so its colour is asked of the scatter's pen, where the filled
    // Start marker above has it in the brush.
    const auto* stage1Results = qobject_cast<QCPCurve*>(chart->Series(4));
    EXPECT_EQ(stage1Results->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    EXPECT_EQ(stage1Results->scatterStyle().brush().style(), Qt::NoBrush);
    EXPECT_EQ(stage1Results->scatterStyle().pen().color(), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(stage1Results->scatterStyle().pen().widthF(), 2.0);

    // A line's colour and width sit in the series' own pen, not in the scatter style.
    EXPECT_EQ(chart->Series(2)->pen().color(), QColor(0x80, 0xFF, 0xFF));
    EXPECT_EQ(chart->Series(2)->pen().widthF(), 2.0);
    EXPECT_EQ(qobject_cast<QCPCurve*>(chart->Series(8))->scatterStyle().shape(),
              QCPScatterStyle::ssDiamond);
    EXPECT_EQ(f.window.Chart(9)->Series(3)->pen().color(), QColor(0xFF, 0xFF, 0x00));

    // The chart's own nine; a run without samples draws neither their isochron nor ellipses,
    // and the legend does not list them.
    EXPECT_EQ(LegendTitles(chart).size(), 9);
    EXPECT_EQ(LegendTitles(f.window.Chart(3)),
              QStringList({"Model", "Start", "Stage 1", "Stage 1 results", "Stage 2",
                           "Stage 2 results", "Samples"}));
    EXPECT_FALSE(f.window.Chart(3)->Series(3)->visible());
    // QCustomPlot makes a legend for each plot, so a chart without one is known by the legend's
    // visibility, not by a null pointer.
    EXPECT_FALSE(f.window.Chart(4)->Plot()->legend->visible());
    EXPECT_FALSE(f.window.Chart(5)->Plot()->legend->visible());
    EXPECT_EQ(LegendTitles(f.window.Chart(6)), QStringList({"Mu", "Samples"}));
    EXPECT_EQ(f.window.Chart(4)->Series(0)->pen().color(), QColor(0xFF, 0x00, 0x80));
}

TEST(ChartPage, ClickingALegendEntryHidesAndShowsItsSeries) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    QCPAbstractLegendItem* entry = chart->Plot()->legend->item(7);
    // Entry 7 must belong to series 7, or the clicks would toggle one series while the checks look
    // at another.
    ASSERT_EQ(qobject_cast<QCPPlottableLegendItem*>(entry)->plottable(), chart->Series(7));
    // The place is taken once for both clicks: a hidden series must keep its entry at the same
    // spot, or the second click would miss it.
    const QPoint where = entry->rect().center();
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_FALSE(chart->Series(7)->visible());
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_TRUE(chart->Series(7)->visible());
}

// "Zoom to a rectangle" takes drags on the chart; a click on the legend still ticks and unticks
// its entry, and zooms nothing.
TEST(ChartPage, ALegendClickTogglesItsSeriesWhileZoomToARectangleIsOn) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    QAction* zoomRect = chart->findChild<QAction*>(QStringLiteral("actZoomRect"));
    zoomRect->trigger();
    ASSERT_TRUE(zoomRect->isChecked());
    // Copies of the ranges before any click, compared exactly afterwards and used again as the
    // starting size for the drag.
    const QCPRange x = chart->Plot()->xAxis->range();
    const QCPRange y = chart->Plot()->yAxis->range();
    const QPoint where = chart->Plot()->legend->item(7)->rect().center();
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_FALSE(chart->Series(7)->visible());
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_TRUE(chart->Series(7)->visible());
    EXPECT_EQ(chart->Plot()->xAxis->range(), x);
    EXPECT_EQ(chart->Plot()->yAxis->range(), y);

    // A drag elsewhere on the chart still zooms to its rectangle.
    const QRect area = chart->Plot()->axisRect()->rect();
    // The drag runs a sixth of the area to each side of the centre, so its rectangle covers a
    // third of the width: in an area 600 pixels wide, from 200 to 400.
    const QPoint from = area.center() - QPoint(area.width() / 6, area.height() / 6);
    const QPoint to = area.center() + QPoint(area.width() / 6, area.height() / 6);
    QTest::mousePress(chart->Plot(), Qt::LeftButton, {}, from);
    // In Qt a move event has no button as its cause and lists the held ones separately, hence
    // NoButton and then LeftButton. sendEvent delivers it at once, so the plot has seen the move
    // before the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), chart->Plot()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart->Plot(), &move);
    QTest::mouseRelease(chart->Plot(), Qt::LeftButton, {}, to);
    EXPECT_LT(chart->Plot()->xAxis->range().size(), x.size());
}

TEST(ChartPage, HoveringAPointNamesItsSeriesAndValues) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    const QPointF point = chart->Points(7).front();
    // Points are in axis units and the tool tip is asked for in pixels, so the axes convert
    // between them at their current ranges.
    const QPointF pixel(chart->Plot()->xAxis->coordToPixel(point.x()),
                        chart->Plot()->yAxis->coordToPixel(point.y()));
    // One pixel off in both directions, so a near miss must still find the point.
    const QString tip = chart->ToolTipAt(pixel + QPointF(1, 1));
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Stage 2 results\n206Pb/204Pb: ")))
        << tip.toStdString();
    // Six significant digits in the default locale, so the expected text follows the machine's
    // decimal sign: 15.62834 reads 15.6283 or 15,6283.
    EXPECT_TRUE(tip.contains(QLocale().toString(point.y(), 'g', 6))) << tip.toStdString();
    EXPECT_TRUE(chart->ToolTipAt(QPointF(-50, -50)).isEmpty());
}

TEST(ChartPage, AgesAreWrittenAlongTheGrowthCurveOfThePbPbCharts) {
    RunFixture f;
    // T1 3700 Ma: 0, 500, ..., 3500 Ma.
    for (int chart : {2, 3, 7, 8, 10}) {
        EXPECT_EQ(f.window.Chart(chart)->CurveLabelCount(), 8) << "chart " << chart;
    }
    for (int chart : {1, 4, 11, 12}) {
        EXPECT_EQ(f.window.Chart(chart)->CurveLabelCount(), 0) << "chart " << chart;
    }
    // The next run draws the curve from its own T1: 0, 500 and 1000 Ma.
    f.window.Pages()->SetCurrentIndex(0);
    f.Type("eT1", QStringLiteral("1200"));
    f.window.Calculate();
    // The count must fall from 8 to 3, so the labels of the earlier run go instead of piling up.
    // 1200 is no multiple of 500 and gets no label itself.
    EXPECT_EQ(f.window.Chart(2)->CurveLabelCount(), 3);
}

TEST(ChartPage, ZoomToolsChangeTheRangesAndResetBringsTheRunsRangesBack) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    const QCPRange home = chart->Plot()->xAxis->range();
    chart->findChild<QAction*>(QStringLiteral("actZoomIn"))->trigger();
    EXPECT_LT(chart->Plot()->xAxis->range().size(), home.size());
    chart->findChild<QAction*>(QStringLiteral("actReset"))->trigger();
    // Compared exactly: reset has to put back the run's own ranges, as undoing the zoom by
    // arithmetic could miss them by a rounding error.
    EXPECT_EQ(chart->Plot()->xAxis->range(), home);

    QAction* rect = chart->findChild<QAction*>(QStringLiteral("actZoomRect"));
    QAction* pan = chart->findChild<QAction*>(QStringLiteral("actPan"));
    rect->trigger();
    EXPECT_EQ(chart->Plot()->selectionRectMode(), QCP::srmZoom);
    // The two tools exclude each other. Rectangle mode would take the drag for itself, so it has
    // to be off before dragging can move the ranges.
    pan->trigger();
    EXPECT_FALSE(rect->isChecked());
    EXPECT_EQ(chart->Plot()->selectionRectMode(), QCP::srmNone);
    EXPECT_TRUE(chart->Plot()->interactions().testFlag(QCP::iRangeDrag));
    // Dragging with the pan tool moves the ranges.
    const QPoint from = chart->Plot()->axisRect()->center();
    QTest::mousePress(chart->Plot(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)),
                     chart->Plot()->mapToGlobal(QPointF(from + QPoint(60, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart->Plot(), &move);
    QTest::mouseRelease(chart->Plot(), Qt::LeftButton, {}, from + QPoint(60, 0));
    // The contents follow the mouse, so a drag to the right lowers both ends: with 10 to 20 across
    // 600 pixels, 60 pixels give 9 to 19.
    EXPECT_LT(chart->Plot()->xAxis->range().lower, home.lower);
}

TEST(ChartPage, SavesWholePicturesAndPrintsAtTheScreensScale) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("uranogenic.png"));
    SaveChart(*chart, png);
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The picture is measured in device pixels: a plot of 800 by 600 on a screen with ratio 2
    // gives 1600 by 1200.
    EXPECT_EQ(image.size(), chart->Plot()->size() * chart->Plot()->devicePixelRatioF());

    const QString pdf = dir.filePath(QStringLiteral("uranogenic.pdf"));
    SaveChart(*chart, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    const QString svg = dir.filePath(QStringLiteral("uranogenic.svg"));
    SaveChart(*chart, svg);
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("206Pb/204Pb"));  // the axis title as text, not as pixels

    // The format follows the ending of the file name. One that is not supported must throw and
    // leave no file behind.
    EXPECT_THROW(SaveChart(*chart, dir.filePath(QStringLiteral("uranogenic.bmp"))),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("uranogenic.bmp"))));
    // A folder that does not exist: an error, and no file.
    EXPECT_THROW(SaveChart(*chart, dir.filePath(QStringLiteral("missing/uranogenic.png"))),
                 std::runtime_error);

    for (bool proportional : {true, false}) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed =
            dir.filePath(proportional ? QStringLiteral("p.pdf") : QStringLiteral("f.pdf"));
        printer.setOutputFileName(printed);
        chart->SetProportional(proportional);
        RenderChart(*chart, &printer);
        // The printer still exists here, so RenderChart must have written the page by the time it
        // returns. The size only shows that the file has contents, not how they look.
        EXPECT_GT(QFileInfo(printed).size(), 1000) << proportional;
    }
}

// Every picture and printout is headed by the chart's caption and the run's title, and its
// legend has no check boxes (their outline is the only mid-grey ink the chart draws).
TEST(ChartPage, OutputsCarryATitleAndAPlainLegend) {
    RunFixture f;
    ChartPage* chart = f.ShowChart(2);
    const QString runTitle = QString::fromStdString(f.window.Controller().runTitle);
    // An empty title would turn the search below into "><", which neighbouring tags could match by
    // themselves.
    ASSERT_FALSE(runTitle.isEmpty());
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("uranogenic.svg"));
    SaveChart(*chart, svg);
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    // The angle brackets ask for an element holding exactly this text, so the run's title and the
    // chart's caption must each be written as a text of their own.
    EXPECT_TRUE(text.contains(">" + runTitle.toUtf8() + "<")) << runTitle.toStdString();
    EXPECT_TRUE(text.contains(">Uranogenic Pb<"));
    EXPECT_FALSE(text.contains("#505050")) << "a check box outline";

    // The picture's top rows hold the title: dark ink above the plot.
    const QImage picture = ChartPicture(*chart);
    int inked = 0;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < 12; ++y) {
            // Each comparison adds 1 or 0. Lightness goes from 0 to 255, so the white ground and
            // the pale edges of smoothed letters are not counted.
            inked += picture.pixelColor(x, y).lightness() < 100;
        }
    }
    EXPECT_GT(inked, 20);
}

TEST(ChartPage, APrintoutIsCentredWithItsProportionsKept) {
    // With proportions kept, the smaller of the two scales wins and the rest of the page is split
    // evenly. 400 by 300 on 1100 by 800: 2.75 and 2.667, so 1066.67 by 800 with 16.67 at the left.
    // 800 by 300: 1.375 and 2.667, so 1100 by 412.5 with 193.75 above. Without them the chart
    // fills the page.
    struct Case {
        QSizeF chart, page;
        bool proportional;
        QRectF place;
    } cases[] = {
        {{400, 300}, {1100, 800}, true, {{16.67, 0}, QSizeF(1066.67, 800)}},
        {{800, 300}, {1100, 800}, true, {{0, 193.75}, QSizeF(1100, 412.5)}},
        {{400, 300}, {1100, 800}, false, {{0, 0}, QSizeF(1100, 800)}},
    };
    for (const Case& k : cases) {
        const QRectF place = PlaceOnPage(k.chart, k.page, k.proportional);
        // The expected places are written to two decimals, so 1066.67 stands for 1066.666... and
        // needs the tolerance.
        EXPECT_NEAR(place.x(), k.place.x(), 0.01);
        EXPECT_NEAR(place.y(), k.place.y(), 0.01);
        EXPECT_NEAR(place.width(), k.place.width(), 0.01);
        EXPECT_NEAR(place.height(), k.place.height(), 0.01);
    }
}

TEST(ChartLook, PicturesWriteTheAxisLabels) {
    const QLocale c = QLocale::c();
    // A "#" drops a digit that is not needed, and the point with it (12), while a "0" keeps it
    // (3.50). The tie 0.125 rounds away from zero to 0.13. A section after the semicolon serves
    // negative values and replaces their minus sign, as in (2.25); without one the minus stays.
    // Zero takes the first section.
    struct Case {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {1234.5, "#,##0.##", "1,234.5"},
        {12.0, "#,##0.##", "12"},
        {0.125, "#,##0.##", "0.13"},
        {3.5, "#,##0.00;(#,##0.00)", "3.50"},
        {-2.25, "#,##0.00;(#,##0.00)", "(2.25)"},
        {0.0, "#,##0.00;(#,##0.00)", "0.00"},
        {-1.5, "#,##0.##", "-1.5"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FormatWithPicture(k.value, k.picture, c), QString::fromLatin1(k.text))
            << k.value << " " << k.picture;
    }
    QLocale german(QLocale::German);
    // The comma and the point in a picture mark only where separators go; the characters written
    // come from the locale.
    EXPECT_EQ(FormatWithPicture(1234.5, "#,##0.##", german), QStringLiteral("1.234,5"));
}

}  // namespace
}  // namespace vandrel::test
