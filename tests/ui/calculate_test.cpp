// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <map>

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "model/memory_page.h"
#include "model/model_controller.h"
#include "plots/plot_filler.h"
#include "plots/recording_sink.h"
#include "support/sample_rows.h"
#include "ui/chart_output.h"
#include "ui/chart_page.h"
#include "ui/page_control.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Runs the model with the same page on the in-memory back end, for comparison with the charts.
class NullFeedback : public RunFeedback {
  public:
    void SetStatus(int, const std::string&) override {}
    void SetProgressVisible(bool) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
    void ShowPage(Page) override {}
};

std::vector<std::pair<double, double>> Sorted(std::vector<std::pair<double, double>> points) {
    std::sort(points.begin(), points.end());
    return points;
}

std::vector<std::pair<double, double>> Pairs(const std::vector<QPointF>& points) {
    std::vector<std::pair<double, double>> pairs;
    for (const QPointF& p : points) {
        pairs.emplace_back(p.x(), p.y());
    }
    return pairs;
}

void UseSteppedModes(WindowFixture& f) {
    f.Choose("rbSteppedMu");
    f.Choose("rbSteppedChange");
    ASSERT_TRUE(f.Find<QRadioButton>("rbSteppedMu")->isChecked());
    ASSERT_TRUE(f.Find<QRadioButton>("rbSteppedChange")->isChecked());
}

TEST(Calculate, ToolButtonRunsTheModelAndShowsUranogenicPbWithTheRunTitle) {
    WindowFixture f;
    QTest::mouseClick(f.Find<QToolButton>("sbCalculate"), Qt::LeftButton);
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_EQ(f.window.StatusText(0), QStringLiteral(" "));
    EXPECT_EQ(f.window.StatusText(1),
              QStringLiteral("T1 3700 T2 2000 sigma  mu 9.5 to 9.8R %delta mu -10 to 10R"));
    EXPECT_EQ(f.window.StatusText(2), QString());
    EXPECT_EQ(f.window.Pages()->CurrentPage()->objectName(), QStringLiteral("TabUranogenic"));
    EXPECT_FALSE(f.Find<QProgressBar>("ProgressBar")->isVisible());
    for (int n = 1; n <= 13; ++n) {
        EXPECT_TRUE(f.window.Chart(n)->IsChartVisible()) << "chart " << n;
    }
    EXPECT_TRUE(f.window.Chart(2)->Plot()->isVisible());
    EXPECT_EQ(f.window.Chart(2)->Points(7).size(), 20u);
}

TEST(Calculate, MenuTitleAndF9RunTheSameCommand) {
    WindowFixture f;
    f.Find<QAction>("Calculate1")->trigger();
    EXPECT_FALSE(f.window.Controller().runTitle.empty());
    f.window.Pages()->SetCurrentIndex(0);
    f.Type("eT2", QStringLiteral("1500"));
    ASSERT_TRUE(f.window.Controller().runTitle.empty());
    QTest::keyClick(&f.window, Qt::Key_F9);
    EXPECT_EQ(f.window.StatusText(1).left(12), QStringLiteral("T1 3700 T2 1"));
    EXPECT_EQ(f.window.Pages()->CurrentIndex(), 2);
}

TEST(Calculate, EveryChartHoldsWhatThePlotFillerDecidesInTheOrderItDecides) {
    WindowFixture f;
    UseSteppedModes(f);
    f.Type("eNPoints", QStringLiteral("251"));
    QTest::mouseClick(f.Find<QToolButton>("sbCalculate"), Qt::LeftButton);
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();

    MemoryDefinitionPage page;
    page.SetChecked("rbSteppedMu", true);
    page.SetChecked("rbSteppedChange", true);
    page.SetText("eNPoints", "251");
    MersenneUniformSource random(1);
    ModelController controller(page, random);
    RecordingSink sink;
    PlotFiller filler(sink, nullptr, [] { return false; });
    NullFeedback feedback;
    controller.Calculate(filler, feedback);

    for (const ChartDef& def : Charts()) {
        for (const SeriesDef& series : def.series) {
            const auto shown = Pairs(f.window.Chart(def.number)->Points(series.index));
            const auto& expected = sink.Points(def.number, series.index);
            if (series.keepsAddOrder) {
                EXPECT_EQ(shown, expected) << "chart " << def.number << " series " << series.index;
            } else {
                EXPECT_EQ(shown, Sorted(expected))
                    << "chart " << def.number << " series " << series.index;
            }
        }
    }
    EXPECT_EQ(f.window.Chart(2)->Points(7).size(), 251u);

    // A second run replaces the points instead of adding to them.
    QTest::mouseClick(f.Find<QToolButton>("sbCalculate"), Qt::LeftButton);
    EXPECT_EQ(Pairs(f.window.Chart(2)->Points(7)), sink.Points(2, 7));
}

TEST(Calculate, AxisRangesFollowTheRunAndTheDesign) {
    WindowFixture f;
    UseSteppedModes(f);
    f.window.Calculate();
    const auto range = [&](int chart, bool x) {
        QCPAxis* axis =
            x ? f.window.Chart(chart)->Plot()->xAxis : f.window.Chart(chart)->Plot()->yAxis;
        return std::pair(axis->range().lower, axis->range().upper);
    };
    EXPECT_EQ(range(7, true), std::pair(0.0, 0.1));
    EXPECT_EQ(range(7, false), std::pair(0.0, 1.2));
    EXPECT_EQ(range(9, true), std::pair(0.0, 5.0));
    EXPECT_EQ(range(12, false), std::pair(2.0, 4.5));
    const double maxMu = f.window.Controller().run.maxMu;
    EXPECT_DOUBLE_EQ(range(4, true).second, maxMu + maxMu * 0.02);
    EXPECT_EQ(range(13, true).second, 4580.0);
    EXPECT_TRUE(f.window.Chart(13)->Plot()->xAxis->rangeReversed());
    // An automatic axis holds every point of the chart.
    const auto [lo, hi] = range(2, true);
    for (const QPointF& p : f.window.Chart(2)->Points(7)) {
        EXPECT_GE(p.x(), lo);
        EXPECT_LE(p.x(), hi);
    }

    // The user's scales: chart 2 takes them, chart 10's y axis goes to 0..2.2.
    f.window.Pages()->SetCurrentIndex(0);
    f.Type("e64Min", QStringLiteral("10"));
    f.Type("e64Max", QStringLiteral("25"));
    f.Type("e74Min", QStringLiteral("12"));
    f.Type("e74Max", QStringLiteral("17"));
    f.Choose("cbUseMinMax");
    f.window.Calculate();
    EXPECT_EQ(range(2, true), std::pair(10.0, 25.0));
    EXPECT_EQ(range(2, false), std::pair(12.0, 17.0));
    EXPECT_EQ(range(10, false), std::pair(0.0, 2.2));
    // Left at 0.0 to 0.0, a scale is drawn around 0 instead of being refused.
    const auto [lo3, hi3] = range(3, false);
    EXPECT_LT(lo3, 0.0);
    EXPECT_GT(hi3, 0.0);
}

TEST(Calculate, ARefusedRunReportsItsErrorAndLeavesTheWindowUsable) {
    WindowFixture f;
    f.Type("eNPoints", QStringLiteral("0"));
    f.window.Calculate();
    ASSERT_EQ(f.messages.errors.size(), 1);
    EXPECT_EQ(f.messages.errors.front(), QString::fromStdString(PointCountMessage()));
    EXPECT_FALSE(f.Find<QProgressBar>("ProgressBar")->isVisible());

    // Two equal sources leave the mixing line without a slope: a division by zero.
    f.Choose("rbMixedStart");
    f.Type("eR64_0s2", QStringLiteral("11.152"));
    f.window.Calculate();
    ASSERT_EQ(f.messages.errors.size(), 2);
    EXPECT_EQ(f.messages.errors.back(), QStringLiteral("Floating point division by zero"));
    EXPECT_FALSE(f.Find<QProgressBar>("ProgressBar")->isVisible());

    f.Type("eR64_0s2", QStringLiteral("13.152"));
    f.window.Calculate();
    EXPECT_EQ(f.messages.errors.size(), 2);
    EXPECT_EQ(f.window.Pages()->CurrentIndex(), 2);
}

// A number still open in a sample cell is handed over first; when the table refuses it, the
// message names the cell and nothing runs with the value the cell held before.
TEST(Calculate, ARefusedNumberOpenInASampleCellNamesTheCellAndStopsTheRun) {
    WindowFixture f;
    f.window.Table().ReplaceRecords(
        {MakeSample("S-1", "Y", 18.0, 15.5, 38.0), MakeSample("S-2", "Y", 19.0, 15.6, 39.0)});
    SamplesPage* page = f.window.Samples();
    page->ShowSamples()->setChecked(true);
    page->Refresh();
    f.window.Pages()->SetCurrentPage(page);
    QTableView* grid = page->Grid();
    grid->setFocus();
    const QModelIndex cell = grid->model()->index(1, 5);  // 207Pb/204Pb of the second row
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));

    f.window.Calculate();
    QApplication::processEvents();
    ASSERT_EQ(f.messages.errors.size(), 1);
    EXPECT_EQ(
        f.messages.errors.front(),
        QStringLiteral("Row 2, column 207Pb/204Pb: 'abc' is not a valid floating point value"));
    EXPECT_TRUE(f.window.Controller().runTitle.empty()) << "the run went ahead";
    EXPECT_TRUE(f.window.Chart(2)->Points(8).empty());
    EXPECT_EQ(f.window.Pages()->CurrentPage(), page);
    // The text stays open in its cell for correction.
    auto* open = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("abc"));

    open->selectAll();
    QTest::keyClicks(open, QStringLiteral("15.7"));
    f.window.Calculate();
    EXPECT_EQ(f.messages.errors.size(), 1) << f.messages.errors.join('\n').toStdString();
    EXPECT_FALSE(f.window.Controller().runTitle.empty());
    EXPECT_EQ(f.window.Table().Records().at(1).Pb207Pb204, 15.7);
    EXPECT_EQ(f.window.Chart(2)->Points(8).size(), 2u);
}

TEST(Calculate, StatusTextsAndProgressArePaintedDuringTheRun) {
    WindowFixture f;
    // Watch the status panel and the progress bar repaint while the run has the event loop.
    struct Watcher : QObject {
        QStringList statuses;
        int progressPaints = 0;
        QLabel* panel = nullptr;
        QProgressBar* bar = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                if (watched == panel && (statuses.isEmpty() || statuses.back() != panel->text())) {
                    statuses << panel->text();
                }
                if (watched == bar) {
                    ++progressPaints;
                }
            }
            return false;
        }
    } watcher;
    watcher.panel = f.Find<QLabel>("StatusPanel1");
    watcher.bar = f.Find<QProgressBar>("ProgressBar");
    watcher.panel->installEventFilter(&watcher);
    watcher.bar->installEventFilter(&watcher);
    f.window.Calculate();
    EXPECT_TRUE(watcher.statuses.contains(QStringLiteral("Initialising data arrays")));
    EXPECT_TRUE(watcher.statuses.contains(QStringLiteral("Stage 2 resuls")));
    EXPECT_TRUE(watcher.statuses.contains(QStringLiteral("Model curve")));
    EXPECT_GE(watcher.progressPaints, 20);
}

TEST(Calculate, RepeatedStatusTextsAndStepsOfAFullBarAreNotPaintedAgain) {
    WindowFixture f;
    f.Type("eNPoints", QStringLiteral("4999"));
    // Stage 2 tells its status for every point, and the bar is full after a few dozen steps: a
    // paint per report would be thousands of paints that show nothing new.
    struct Counter : QObject {
        QObject* panel = nullptr;
        QObject* bar = nullptr;
        int panelPaints = 0;
        int barPaints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                panelPaints += watched == panel ? 1 : 0;
                barPaints += watched == bar ? 1 : 0;
            }
            return false;
        }
    } counter;
    counter.panel = f.Find<QLabel>("StatusPanel1");
    counter.bar = f.Find<QProgressBar>("ProgressBar");
    counter.panel->installEventFilter(&counter);
    counter.bar->installEventFilter(&counter);
    f.window.Calculate();
    EXPECT_EQ(f.window.Controller().run.points.size(), 4999u);
    EXPECT_GT(counter.panelPaints, 0);
    EXPECT_LT(counter.panelPaints, 200);
    EXPECT_GE(counter.barPaints, 20);
    EXPECT_LT(counter.barPaints, 200);
}

// What the user sees of a chart: the widget as it paints itself on the screen.
QImage OnScreen(const ChartPage& chart) {
    return chart.Plot()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Calculate, EveryChartPageShownAfterTheRunShowsTheWholeRun) {
    WindowFixture f;
    UseSteppedModes(f);
    PageControl* pages = f.window.Pages();
    // Every page is looked at once before the run: a page that comes back at the size it had
    // gets no resize, so only the page itself can bring its chart up to date.
    std::map<int, QImage> beforeRun;
    for (int n = 1; n <= kChartCount; ++n) {
        pages->SetCurrentPage(f.window.Chart(n));
        QApplication::processEvents();
        beforeRun[n] = OnScreen(*f.window.Chart(n));
    }
    pages->SetCurrentIndex(0);
    QApplication::processEvents();

    std::map<int, int> replots;
    for (int n = 1; n <= kChartCount; ++n) {
        QObject::connect(f.window.Chart(n)->Plot(), &QCustomPlot::afterReplot,
                         [&replots, n] { ++replots[n]; });
    }
    f.window.Calculate();
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    // The run draws the page it shows, once (drawing thousands of markers is most of the time
    // from the click to the chart), and none of the others.
    const auto* shownAfterRun = qobject_cast<ChartPage*>(pages->CurrentPage());
    ASSERT_NE(shownAfterRun, nullptr);
    for (int n = 1; n <= kChartCount; ++n) {
        if (n == shownAfterRun->Def().number) {
            EXPECT_EQ(replots[n], 1);
        } else {
            EXPECT_EQ(replots[n], 0) << "chart " << n;
        }
    }

    for (int n = 1; n <= kChartCount; ++n) {
        ChartPage* chart = f.window.Chart(n);
        pages->SetCurrentPage(chart);
        QApplication::processEvents();
        const QImage shown = OnScreen(*chart);
        // Drawn once more from its data, the chart looks exactly as it was shown.
        chart->Plot()->replot();
        EXPECT_TRUE(shown == OnScreen(*chart)) << "chart " << n << " showed an older drawing";
        EXPECT_FALSE(shown == beforeRun[n]) << "chart " << n << " shows nothing of the run";
    }
}

TEST(Calculate, PicturesOfAChartNeverShownAreThoseOfTheShownChart) {
    WindowFixture f;
    f.window.Calculate();
    QApplication::processEvents();
    PageControl* pages = f.window.Pages();
    const QDir folder(f.appData.path());
    for (const int n : {1, 5, 11}) {
        ChartPage* chart = f.window.Chart(n);
        ASSERT_NE(pages->CurrentPage(), chart);
        const QImage neverShown = ChartPicture(*chart);
        const QString neverFile = folder.filePath(QStringLiteral("never%1.png").arg(n));
        SaveChart(*chart, neverFile);

        pages->SetCurrentPage(chart);
        QApplication::processEvents();
        pages->SetCurrentIndex(0);
        QApplication::processEvents();
        const QImage shown = ChartPicture(*chart);
        EXPECT_EQ(neverShown.size(), shown.size()) << "chart " << n;
        EXPECT_TRUE(neverShown == shown) << "chart " << n;
        const QString shownFile = folder.filePath(QStringLiteral("shown%1.png").arg(n));
        SaveChart(*chart, shownFile);
        EXPECT_TRUE(QImage(neverFile) == QImage(shownFile)) << "chart " << n;
        // The picture holds the run: it is not the picture of the chart before any run.
        EXPECT_FALSE(neverShown == ChartPicture(*WindowFixture().window.Chart(n))) << "chart " << n;
    }
}

}  // namespace
TEST(Calculate, AChartAskedToBeDrawnIsDrawnOnceWithItsLatestChange) {
    WindowFixture f;
    f.window.Calculate();
    QApplication::processEvents();
    auto* chart = qobject_cast<ChartPage*>(f.window.Pages()->CurrentPage());
    ASSERT_NE(chart, nullptr);
    int replots = 0;
    QObject::connect(chart->Plot(), &QCustomPlot::afterReplot, [&replots] { ++replots; });

    // Several changes of one act are drawn together.
    chart->RequestReplot();
    chart->RequestReplot();
    QApplication::processEvents();
    EXPECT_EQ(replots, 1);
    // Drawn in the meantime (a resize does that), the chart is not drawn once more for nothing...
    chart->RequestReplot();
    chart->Plot()->replot();
    QApplication::processEvents();
    EXPECT_EQ(replots, 2);
    // ...but a change after that drawing still reaches the screen.
    chart->RequestReplot();
    chart->Plot()->replot();
    chart->RequestReplot();
    QApplication::processEvents();
    EXPECT_EQ(replots, 4);
}

}  // namespace vandrel::test
