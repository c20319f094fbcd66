// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QAction>
#include <QClipboard>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include "model/model_controller.h"
#include "model/number_text.h"
#include "plots/chart_catalog.h"
#include "ui/chart_look.h"
#include "ui/chart_output.h"
#include "ui/chart_page.h"
#include "ui/page_control.h"
#include "ui/tool_icons.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

struct RunFixture : WindowFixture {
    using WindowFixture::WindowFixture;
    void Run() {
        window.Calculate();
        QApplication::processEvents();
    }
};

QPointF Pixel(const ChartPage& chart, const QPointF& point) {
    return {chart.Plot()->xAxis->coordToPixel(point.x()),
            chart.Plot()->yAxis->coordToPixel(point.y())};
}

// The ages along the growth curve after a run: each that is drawn lies inside the plot, on
// no other label, off the curve itself and off every marker; the crowded young end of the
// 208Pb/206Pb chart keeps only the labels that fit.
TEST(ChartReadability, AgeLabelsStandApartBesideTheCurve) {
    RunFixture f;
    f.Run();
    for (int number : {2, 3, 7, 8, 10}) {
        ChartPage* chart = f.ShowChart(number);
        const auto placed = chart->PlacedCurveLabels();
        ASSERT_FALSE(placed.empty()) << "chart " << number;
        EXPECT_LE(static_cast<int>(placed.size()), chart->CurveLabelCount());
        // In age order, each age once.
        for (std::size_t i = 1; i < placed.size(); ++i) {
            EXPECT_LT(placed[i - 1].first.section(' ', 0, 0).toInt(),
                      placed[i].first.section(' ', 0, 0).toInt());
        }
        const QRectF area = chart->Plot()->axisRect()->rect();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const QRectF& rect = placed[i].second;
            EXPECT_TRUE(area.contains(rect)) << number << " " << placed[i].first.toStdString();
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(rect.intersects(placed[j].second))
                    << number << " " << placed[i].first.toStdString() << " on "
                    << placed[j].first.toStdString();
            }
            // Neither the reference curve ("Model") nor any marker lies under a label.
            for (const SeriesDef& series : chart->Def().series) {
                if (series.index != 0 && series.marker == Marker::None) {
                    continue;
                }
                for (const QPointF& point : chart->Points(series.index)) {
                    EXPECT_FALSE(rect.contains(Pixel(*chart, point)))
                        << number << " " << placed[i].first.toStdString() << " on " << series.title;
                }
            }
        }
    }
    // Today's 0, 500 and 1000 Ma crowd together on the 208Pb/206Pb chart: fewer are written
    // than asked for.
    ChartPage* crowded = f.ShowChart(8);
    EXPECT_LT(static_cast<int>(crowded->PlacedCurveLabels().size()), crowded->CurveLabelCount());
}

// A marker at the automatic end of an axis is drawn whole, clear of the axis line.
TEST(ChartReadability, MarkersAtAutomaticAxisEndsAreWhole) {
    RunFixture f;
    f.Run();
    for (int number : {2, 3, 11, 13}) {
        ChartPage* chart = f.ShowChart(number);
        const QRectF area = chart->Plot()->axisRect()->rect();
        int checked = 0;
        for (const SeriesDef& series : chart->Def().series) {
            if (series.marker == Marker::None) {
                continue;
            }
            const double reach = MarkerDiameter(series.markerSize) / 2 + series.lineWidth;
            for (const QPointF& point : chart->Points(series.index)) {
                const QPointF p = Pixel(*chart, point);
                // The age axis ends at its fixed 4580 Ma: only its automatic end is asked.
                const bool fixedLeft = chart->Def().x.fixedMax.has_value();
                if (!fixedLeft) {
                    EXPECT_GE(p.x() - reach, area.left()) << number << " " << series.title;
                }
                EXPECT_LE(p.x() + reach, area.right()) << number << " " << series.title;
                EXPECT_GE(p.y() - reach, area.top()) << number << " " << series.title;
                EXPECT_LE(p.y() + reach, area.bottom()) << number << " " << series.title;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << number;
    }
}

// The fixed ends stay as designed: a marker centred on one is drawn whole, reaching past the axis
// line, and the points beyond the axes are counted in the chart's corner.
TEST(ChartReadability, MarkersOnFixedAxisEndsAreWholeAndPointsBeyondThemAreCounted) {
    RunFixture f;
    f.Run();
    const QColor yellow(0xFF, 0xFF, 0x00);  // the Start hexagon's inside
    struct Case {
        int chart;
        int outside;  // points beyond the axes after the default run
    };
    // "207Pb/206Pb - 208Pb/206Pb": a Start at 2.8004 against the end 2.8, on the axis line;
    // "Age vs 232Th/238U" (2.0 to 4.5): Starts at 4.5, and stage-2 results above it.
    for (const Case& c : {Case{8, 0}, Case{12, -1}}) {
        ChartPage* chart = f.ShowChart(c.chart);
        QCustomPlot* plot = chart->Plot();
        const QRect area = plot->axisRect()->rect();
        const QImage picture = plot->toPixmap().toImage();
        // The topmost Start hexagon lies on the upper end.
        QPointF top(0, 1e9);
        for (const QPointF& point : chart->Points(1)) {
            const QPointF p = Pixel(*chart, point);
            top = p.y() < top.y() ? p : top;
        }
        ASSERT_NEAR(top.y(), plot->yAxis->coordToPixel(plot->yAxis->range().upper), 0.5) << c.chart;
        // Its upper half shows above the axis line (which the plot area ends one row below).
        int above = 0;
        for (int y = area.top() - 8; y < area.top() - 1; ++y) {
            for (int x = static_cast<int>(top.x()) - 6; x <= static_cast<int>(top.x()) + 6; ++x) {
                above += picture.pixelColor(x, y) == yellow;
            }
        }
        EXPECT_GT(above, 4) << "chart " << c.chart << ": the hexagon is cut at the axis";

        auto* note = plot->findChild<QCPItemText*>(QStringLiteral("OutsidePoints"));
        ASSERT_NE(note, nullptr) << c.chart;
        plot->replot();
        if (c.outside == 0) {
            EXPECT_EQ(note->text(), QString()) << c.chart << ": nothing outside, no note";
            continue;
        }
        // Every marker beyond 4.5 (the stage-2 results of the default run, up to 4.95).
        int beyond = 0;
        for (const SeriesDef& series : chart->Def().series) {
            if (series.marker != Marker::None && chart->Series(series.index)->visible()) {
                for (const QPointF& point : chart->Points(series.index)) {
                    beyond += point.y() > 4.5 + 1e-6;
                }
            }
        }
        ASSERT_GT(beyond, 1);
        EXPECT_EQ(note->text(), QStringLiteral("%1 points outside the axes").arg(beyond));
        // A zoom that takes them in leaves no note; one that leaves them out counts them again.
        plot->yAxis->setRange(1.5, 5.5);
        plot->replot();
        EXPECT_EQ(note->text(), QString());
        chart->ResetRanges();
        EXPECT_EQ(note->text(), QStringLiteral("%1 points outside the axes").arg(beyond));
        // The note is part of the chart's pictures too, in their bottom right corner.
        const QImage saved = ChartPicture(*chart);
        int inked = 0;
        for (int y = saved.height() - 14; y < saved.height(); ++y) {
            for (int x = saved.width() - 150; x < saved.width(); ++x) {
                inked += saved.pixelColor(x, y) != QColor(Qt::white);
            }
        }
        EXPECT_GT(inked, 50) << "the note in the picture's corner";
    }
}

int PixelsOf(const QImage& picture, QColor colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixelColor(x, y) == colour;
        }
    }
    return count;
}

// View > Colour-blind safe colours repaints every chart and what is saved or printed from it,
// and the choice comes back at the next start.
TEST(ChartReadability, ColourBlindSafeColoursReachEveryChartAndOutputAndAreRemembered) {
    QTemporaryDir appData;
    const SettingsPaths paths(appData.path().toStdString());
    RecordingMessages messages;
    MersenneUniformSource random{12345};
    MainWindowOptions options;
    options.messages = &messages;
    options.random = &random;
    options.appDataFolder = appData.path().toStdString();
    const QColor red(0xFF, 0x00, 0x00), vermillion(0xD5, 0x5E, 0x00);
    {
        MainWindow window(options);
        window.show();
        QApplication::processEvents();
        QAction* safe = window.findChild<QAction*>(QStringLiteral("Colourblindsafecolours1"));
        ASSERT_NE(safe, nullptr);
        EXPECT_EQ(safe->parent(), window.findChild<QMenu*>(QStringLiteral("View1")));
        EXPECT_TRUE(safe->isCheckable());
        EXPECT_FALSE(safe->isChecked());
        window.Calculate();
        ChartPage* uranogenic = window.Chart(2);
        window.Pages()->SetCurrentPage(uranogenic);
        QApplication::processEvents();
        // The stage-2 results are filled squares: their inside is the series' colour exactly.
        EXPECT_GT(PixelsOf(ChartPicture(*uranogenic), red), 0);
        EXPECT_EQ(PixelsOf(ChartPicture(*uranogenic), vermillion), 0);

        safe->trigger();
        for (int number = 1; number <= kChartCount; ++number) {
            EXPECT_EQ(window.Chart(number)->Palette(), ChartPalette::ColourBlindSafe) << number;
        }
        const QPen secondary = uranogenic->Series(6)->pen();
        EXPECT_EQ(secondary.color(), QColor(0x00, 0x9E, 0x73));
        EXPECT_EQ(secondary.style(), Qt::DashLine);
        EXPECT_EQ(window.Chart(4)->Series(0)->pen().color(), vermillion);
        const QImage picture = ChartPicture(*uranogenic);
        EXPECT_GT(PixelsOf(picture, vermillion), 0);
        EXPECT_EQ(PixelsOf(picture, red), 0) << "no catalogue red left in the saved picture";
        window.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    }
    const Settings settings = ReadSettings(paths);
    EXPECT_EQ(settings.ini.Get("Window", "ColourBlindSafe"), "1");
    // The sections of the program's own settings come first, the window's after them.
    std::ifstream file(paths.IniFilename());
    std::stringstream text;
    text << file.rdbuf();
    const std::string ini = text.str();
    EXPECT_LT(ini.find("[Sample Spreadsheet Columns]"), ini.find("[Window]")) << ini;
    EXPECT_LT(ini.find("[FilePath]"), ini.find("[Styles]")) << ini;
    {
        MainWindow window(options);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(
            window.findChild<QAction*>(QStringLiteral("Colourblindsafecolours1"))->isChecked());
        EXPECT_EQ(window.Chart(7)->Palette(), ChartPalette::ColourBlindSafe);
        EXPECT_EQ(window.Chart(2)->Series(3)->pen().color(), vermillion);
        // And back: the catalogue's own look.
        window.findChild<QAction*>(QStringLiteral("Colourblindsafecolours1"))->trigger();
        EXPECT_EQ(window.Chart(2)->Series(3)->pen().color(), red);
        EXPECT_EQ(window.Chart(2)->Series(6)->pen().style(), Qt::SolidLine);
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
}

TEST(ChartReadability, TheStartHexagonHasADarkRim) {
    WindowFixture f;
    const auto* start = qobject_cast<QCPCurve*>(f.window.Chart(2)->Series(1));
    EXPECT_EQ(start->scatterStyle().brush().color(), QColor(0xFF, 0xFF, 0x00));
    const QColor rim = start->scatterStyle().pen().color();
    EXPECT_EQ(rim.alpha(), 255);
    EXPECT_LT(rim.lightness(), 80);
}

// "Copy data" puts the visible series on the clipboard as a spreadsheet pastes them.
TEST(ChartReadability, CopyDataPutsTheVisibleSeriesOnTheClipboard) {
    RunFixture f;
    f.Run();
    ChartPage* chart = f.ShowChart(2);
    QAction* copy = chart->findChild<QAction*>(QStringLiteral("actCopyData"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy data"));
    chart->Series(2)->setVisible(false);  // "Stage 1" unticked in the legend
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    const QStringList header = lines.front().split(QLatin1Char('\t'));
    EXPECT_EQ(header.mid(0, 4), QStringList({"Model: 206Pb/204Pb", "Model: 207Pb/204Pb",
                                             "Start: 206Pb/204Pb", "Start: 207Pb/204Pb"}));
    EXPECT_FALSE(lines.front().contains(QStringLiteral("Stage 1:"))) << "a hidden series";
    EXPECT_TRUE(lines.front().contains(QStringLiteral("Stage 2 results: 207Pb/204Pb")));
    // As many rows as the longest series, each as wide as the header.
    std::size_t longest = 0;
    for (int index : {0, 1, 3, 4, 5, 6, 7, 8}) {
        longest = std::max(longest, chart->Points(index).size());
    }
    EXPECT_EQ(static_cast<std::size_t>(lines.size()), longest + 1);
    for (const QString& line : lines) {
        EXPECT_EQ(line.count(QLatin1Char('\t')), header.size() - 1);
    }
    // The first model point, exactly as the CSV files write it.
    const QPointF first = chart->Points(0).front();
    const QStringList row = lines.at(1).split(QLatin1Char('\t'));
    EXPECT_EQ(row.at(0).toStdString(), CsvNumber(first.x()));
    EXPECT_EQ(row.at(1).toStdString(), CsvNumber(first.y()));
    EXPECT_EQ(row.at(0).toDouble(), first.x());
}

// "Save parameter file" shows an icon of its own: the theme's, or a drawn one that is neither
// the style's blank page nor empty, at every scale.
TEST(ChartReadability, TheSaveParameterFileButtonHasAVisibleIcon) {
    WindowFixture f;
    auto* button = f.Find<QToolButton>("sbFileSave");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(SaveParameterFileIcon().isNull());

    const QImage blank =
        f.window.style()->standardIcon(QStyle::SP_FileIcon).pixmap(QSize(18, 18)).toImage();
    const QIcon drawn = MakeToolIcon(ToolIcon::SaveDocument);
    for (double scale : {1.0, 1.5, 2.0, 3.0}) {
        const QImage image = drawn.pixmap(QSize(18, 18), scale).toImage();
        EXPECT_EQ(image.width(), std::lround(18 * scale)) << scale;
        int opaque = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                opaque += c.alpha() > 200;
                blue += c.alpha() > 200 && c.blue() > 150 && c.red() < 80;
            }
        }
        EXPECT_GT(opaque, image.width() * image.height() / 3) << scale;
        EXPECT_GT(blue, image.width() * image.height() / 20) << "a coloured arrow, " << scale;
        if (scale == 1.0) {
            EXPECT_NE(image.convertToFormat(QImage::Format_ARGB32),
                      blank.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

// The thirteen chart pages show one painting of each tool icon, not thirteen, once their
// buttons are made (when a page is first shown or laid out for a picture).
TEST(ChartReadability, ChartPagesShareTheirToolIcons) {
    WindowFixture f;
    for (int chart = 1; chart <= kChartCount; ++chart) {
        f.window.Chart(chart)->AddToolButtons();
    }
    for (const char* name : {"actZoomIn", "actZoomOut", "actZoomRect", "actPan", "actReset",
                             "actCopy", "actCopyData", "actSave", "actPrint"}) {
        const auto* first = f.window.Chart(1)->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(first, nullptr) << name;
        EXPECT_FALSE(first->icon().isNull()) << name;
        for (int chart = 2; chart <= kChartCount; ++chart) {
            const auto* other = f.window.Chart(chart)->findChild<QAction*>(QLatin1String(name));
            ASSERT_NE(other, nullptr) << name;
            EXPECT_EQ(other->icon().cacheKey(), first->icon().cacheKey()) << name << " " << chart;
        }
    }
}

}  // namespace
}  // namespace vandrel::test
