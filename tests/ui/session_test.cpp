// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <qcustomplot.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "headless_runner.h"
#include "model/model_controller.h"
#include "plots/chart_catalog.h"
#include "ui/chart_page.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// A window with its own generator, which seeds every run from the clock, as the program runs.
struct OwnGeneratorWindow {
    // Declared before the window, because the window's options are taken from it. Members are
    // destroyed in reverse order, so the window also goes first, while the fixture it was set up
    // with still exists.
    WindowFixture fixture;
    MainWindow window;

    // Static because it runs while the window member is still being constructed. Everything but
    // the generator stays as the fixture sets it, so dialogs and messages are still answered and
    // recorded there.
    static MainWindowOptions Options(WindowFixture& f) {
        MainWindowOptions options = f.Options();
        options.random = nullptr;
        return options;
    }
    OwnGeneratorWindow() : window(Options(fixture)) {
        // Showing the window and handling the pending events gives the widgets their real sizes,
        // which the seed panel's width check relies on.
        window.show();
        QApplication::processEvents();
    }
    // Searches this window, not the one inside the fixture. An unknown name or wrong type gives
    // null, and callers use the result at once, so names must match the object names exactly.
    template <typename T = QWidget>
    T* Find(const char* name) const {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    QString Path(const char* name) const { return QDir(fixture.appData.path()).filePath(name); }
};

nlohmann::json RunnerJson(std::vector<std::string> args) {
    // Takes the place of the program name, so the caller's own arguments start at index 1, as in a
    // real argv.
    args.insert(args.begin(), "vandrel-run");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken after the insert above, which
    // may move the strings. args must not change again before the runner returns.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out;
    RunHeadless(static_cast<int>(argv.size()), argv.data(), out);
    // Parsing throws unless the output is a single JSON document, so stray text or a run without a
    // report fails the test here.
    return nlohmann::json::parse(out.str());
}

TEST(Session, ARunSavedByTheWindowGivesTheSameNumbersInTheRunner) {
    OwnGeneratorWindow w;
    // A real click rather than setChecked, so that the button's clicked signal is sent as it is
    // for a user.
    w.Find<QRadioButton>("rbMixedStart")->click();
    w.Find<QLineEdit>("eNPointsMix")->setText(QStringLiteral("9"));
    w.Find<QLineEdit>("eT2")->setText(QStringLiteral("1900"));
    SampleRecord row;
    row.Sample_No = "G-7";
    row.Show = "Y";
    row.Pb206Pb204 = 18.2;
    row.Pb207Pb204 = 15.6;
    w.window.Table().ReplaceRecords({row});
    w.window.Samples()->Refresh();
    w.window.Calculate();
    ASSERT_TRUE(w.fixture.messages.errors.isEmpty())
        << w.fixture.messages.errors.join('\n').toStdString();
    EXPECT_TRUE(w.window.StatusText(2).startsWith(QStringLiteral("Seed ")));
    // The whole seed shows, however many digits it has, and its tool tip says what it is.
    auto* seedPanel = w.Find<QLabel>("StatusPanel2");
    // The label must be at least as wide as its text in its own font; otherwise the last digits of
    // a long seed would be cut off.
    EXPECT_GE(seedPanel->width(), seedPanel->fontMetrics().horizontalAdvance(seedPanel->text()));
    // mid(5) drops the five characters of "Seed ", leaving the digits to look for in the tool tip.
    EXPECT_TRUE(seedPanel->toolTip().contains(seedPanel->text().mid(5)))
        << seedPanel->toolTip().toStdString();
    const std::vector<ModelPoint> points = w.window.Controller().run.points;
    // Nine is the count typed into eNPointsMix, so this shows that the run took its settings from
    // the page.
    ASSERT_EQ(points.size(), 9u);

    const QString session = w.Path("run.vandrel");
    // The answer has to be in place before the action is triggered, because the save asks for its
    // file name during the trigger.
    w.fixture.dialogs.answer = session;
    w.Find<QAction>("Savesession1")->trigger();
    ASSERT_TRUE(w.fixture.messages.errors.isEmpty())
        << w.fixture.messages.errors.join('\n').toStdString();

    // The dash sends the report to the stream that RunnerJson parses, not to a file.
    const auto report = RunnerJson({"--session", session.toStdString(), "--json", "-"});
    ASSERT_EQ(report["points"].size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = report["points"][i];
        // Compared without a tolerance: the seed and inputs must survive the session file, and the
        // points the JSON report, to the last bit.
        EXPECT_EQ(p["t2Point"].get<double>(), points[i].t2Point) << i;
        EXPECT_EQ(p["mu1"].get<double>(), points[i].mu1) << i;
        EXPECT_EQ(p["kappa2"].get<double>(), points[i].kappa2) << i;
        EXPECT_EQ(p["r64Now"].get<double>(), points[i].r64Now) << i;
        EXPECT_EQ(p["r74Now"].get<double>(), points[i].r74Now) << i;
        EXPECT_EQ(p["r84Now"].get<double>(), points[i].r84Now) << i;
    }
    // The sample put into the window's table travels in the session file too; the runner is given
    // nothing else.
    EXPECT_EQ(report["sampleModel"]["rows"][0]["Sample_No"], "G-7");
}

TEST(Session, OpeningASessionRestoresThePageTheSamplesAndTheRun) {
    OwnGeneratorWindow w;
    w.Find<QLineEdit>("eNPoints")->setText(QStringLiteral("6"));
    w.window.Calculate();
    // A copy, since the next Calculate replaces the points held by the controller.
    const std::vector<ModelPoint> first = w.window.Controller().run.points;
    const QString seedText = w.window.StatusText(2);
    w.fixture.dialogs.answer = w.Path("a.vandrel");
    w.window.SaveSession();

    // Another clock seed gives another run; Repeat last run gives the first again.
    w.window.Calculate();
    w.Find<QLineEdit>("eNPoints")->setText(QStringLiteral("6"));
    w.window.Table().ReplaceRecords({});
    w.Find<QLineEdit>("eT2")->setText(QStringLiteral("1234"));
    w.Find<QRadioButton>("rbSteppedMu")->click();

    w.fixture.dialogs.answer = w.Path("a.vandrel");
    w.Find<QAction>("Opensession1")->trigger();
    ASSERT_TRUE(w.fixture.messages.errors.isEmpty())
        << w.fixture.messages.errors.join('\n').toStdString();
    // The test had not touched eT2 before saving, so this is the value the page held then, not the
    // 1234 typed since. The text is compared with its leading blank and its decimal.
    EXPECT_EQ(w.Find<QLineEdit>("eT2")->text(), QStringLiteral(" 2000.0"));
    EXPECT_TRUE(w.Find<QRadioButton>("rbRandomMu")->isChecked());
    EXPECT_EQ(w.window.StatusText(1), QStringLiteral("Session a.vandrel opened"));
    w.window.Calculate();
    // The first run after opening uses the seed from the file, so the panel shows the saved text
    // again and the points below match the first run exactly.
    EXPECT_EQ(w.window.StatusText(2), seedText);
    const std::vector<ModelPoint> again = w.window.Controller().run.points;
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].t2Point, first[i].t2Point);
        EXPECT_EQ(again[i].r64Now, first[i].r64Now);
    }
    w.window.Calculate();
    // Copied before the repeat, which stores its own run in the same place. The reference below is
    // taken after the trigger and so reads the repeated points.
    const std::vector<ModelPoint> last = w.window.Controller().run.points;
    w.Find<QAction>("Repeatlastrun1")->trigger();
    const std::vector<ModelPoint>& repeated = w.window.Controller().run.points;
    ASSERT_EQ(repeated.size(), last.size());
    for (std::size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(repeated[i].t2Point, last[i].t2Point) << i;
        EXPECT_EQ(repeated[i].r74Now, last[i].r74Now) << i;
    }

    // A broken or newer file: a message naming it, and the page stays as it is.
    w.Find<QLineEdit>("eT2")->setText(QStringLiteral("1777"));
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before it is opened below. The text breaks off after the first key and cannot be
    // parsed as JSON.
    std::ofstream(w.Path("broken.vandrel").toStdString()) << "{\"format\": ";
    w.fixture.dialogs.answer = w.Path("broken.vandrel");
    w.window.OpenSession();
    ASSERT_EQ(w.fixture.messages.errors.size(), 1);
    EXPECT_TRUE(w.fixture.messages.errors[0].startsWith(QStringLiteral("The session file ") +
                                                        w.Path("broken.vandrel")))
        << w.fixture.messages.errors[0].toStdString();
    // Still the bare text as typed. A page filled from a session would show the number in the
    // padded form seen above, so even a reload of the same value would be noticed.
    EXPECT_EQ(w.Find<QLineEdit>("eT2")->text(), QStringLiteral("1777"));
}

TEST(Session, TheChartsComeBackAsTheUserLeftThem) {
    OwnGeneratorWindow w;
    w.window.Calculate();
    ChartPage* chart = w.window.Chart(NumberOf(ChartId::Uranogenic));
    // View() gives the legend entries as pairs of a key and whether the entry is ticked, and x
    // holds a range only when it differs from the run's.
    const ChartView atRun = chart->View();
    // Must hold before the first entry is used below.
    ASSERT_FALSE(atRun.legend.empty());
    EXPECT_FALSE(atRun.x) << "a chart at the run's own ranges keeps none";

    // The user unticks the first legend entry and zooms in.
    chart->ShowLegend({{atRun.legend[0].first, false}});
    QCustomPlot* plot = chart->Plot();
    // The four limits are quarters and eighths, which a double holds exactly, so they can be
    // compared for equality after the trip through the file.
    plot->xAxis->setRange(16.25, 17.5);
    plot->yAxis->setRange(15.125, 15.5);
    const QString file = w.Path("zoomed.vandrel");
    w.fixture.dialogs.answer = file;
    w.window.SaveSession();
    ASSERT_TRUE(w.fixture.messages.errors.isEmpty())
        << w.fixture.messages.errors.join('\n').toStdString();

    // Another window opens the session: the entry is unticked at once, the zoom comes back
    // with the session's run.
    OwnGeneratorWindow other;
    other.fixture.dialogs.answer = file;
    other.window.OpenSession();
    ASSERT_TRUE(other.fixture.messages.errors.isEmpty())
        << other.fixture.messages.errors.join('\n').toStdString();
    ChartPage* reopened = other.window.Chart(NumberOf(ChartId::Uranogenic));
    // Checked before any run in this window, because the legend is restored by the opening itself.
    EXPECT_FALSE(reopened->View().legend[0].second);
    other.window.Calculate();
    // Read after Calculate, since the saved zoom is put back by the first run that follows the
    // opening.
    const QCPRange x = reopened->Plot()->xAxis->range();
    const QCPRange y = reopened->Plot()->yAxis->range();
    EXPECT_EQ(x.lower, 16.25);
    EXPECT_EQ(x.upper, 17.5);
    EXPECT_EQ(y.lower, 15.125);
    EXPECT_EQ(y.upper, 15.5);
    // The next run lays out its own ranges again.
    other.window.Calculate();
    // The zoom is good for one run. If it were kept, later runs would go on showing the old
    // section of the chart.
    EXPECT_NE(reopened->Plot()->xAxis->range().lower, 16.25);
    EXPECT_FALSE(reopened->View().legend[0].second) << "a run keeps the legend's check boxes";
}

}  // namespace
}  // namespace vandrel::test
