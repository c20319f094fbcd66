// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Calculate as the user feels it: from the click on the tool button to the chart
// on the screen replotted, on the real main window (offscreen platform, so it runs without a
// display).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <qcustomplot.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "model/random_source.h"
#include "plots/chart_catalog.h"
#include "samples/sample_table.h"
#include "support/many_sample_rows.h"
#include "ui/chart_page.h"
#include "ui/main_window.h"
#include "ui/samples_page.h"
#include "ui/user_messages.h"

namespace {

// A message box would wait for a click; the benchmark has nobody to give it.
class SilentMessages : public vandrel::UserMessages {
  public:
    void Warning(const QString&) override {}
    void Error(const QString& text) override { lastError = text; }
    void Plain(const QString&) override {}
    QString lastError;
};

// The run of range(0) points with range(1) samples shown on the charts (each with its error
// ellipse on the two isochron charts); every sample is shown, spread over the model's field.
void RunWindow(benchmark::State& state, std::size_t shownSamples) {
    QTemporaryDir appData;
    SilentMessages messages;
    vandrel::MersenneUniformSource random(1);
    vandrel::MainWindowOptions options;
    options.messages = &messages;
    options.random = &random;
    options.appDataFolder = appData.path().toStdString();
    vandrel::MainWindow window(options);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    if (shownSamples > 0) {
        std::vector<vandrel::SampleRecord> rows = vandrel::bench::ManySampleRows(
            shownSamples, [](vandrel::SampleRecord& r, std::size_t, double f) {
                r.Show = "Y";
                r.Pb206Pb204 = 14.0 + 6.0 * f;
                r.Pb207Pb204 = 14.5 + 1.2 * f;
                r.Pb208Pb204 = 34.0 + 5.0 * f;
            });
        window.Table().ReplaceRecords(std::move(rows));
        window.Samples()->ShowSamples()->setChecked(true);
    }
    window.findChild<QLineEdit*>(QStringLiteral("eNPoints"))
        ->setText(QString::number(state.range(0)));
    auto* calculate = window.findChild<QToolButton*>(QStringLiteral("sbCalculate"));

    // The iteration ends when the chart on the screen has been drawn with the run. A page shown
    // at the end of the run is drawn as it is laid out, just before it counts as visible, so the
    // charts drawn are noted and the one on the screen is looked for among them. Charts on pages
    // not shown are drawn when their page comes up, which is not part of the click.
    std::vector<QCustomPlot*> drawn;
    for (int chart = 1; chart <= vandrel::kChartCount; ++chart) {
        QCustomPlot* plot = window.Chart(chart)->Plot();
        QObject::connect(plot, &QCustomPlot::afterReplot,
                         [&drawn, plot] { drawn.push_back(plot); });
    }
    const auto shownDrawn = [&drawn] {
        return std::any_of(drawn.begin(), drawn.end(),
                           [](const QCustomPlot* plot) { return plot->isVisible(); });
    };
    for (auto _ : state) {
        drawn.clear();
        calculate->click();
        while (!shownDrawn()) {
            QApplication::processEvents();
        }
        // The page shown after the run is painted as well.
        QApplication::processEvents();
    }
    if (!messages.lastError.isEmpty()) {
        state.SkipWithError(messages.lastError.toStdString().c_str());
    }
}

void WindowCalculate(benchmark::State& state) {
    RunWindow(state, 0);
}

void WindowCalculateWithSamples(benchmark::State& state) {
    RunWindow(state, static_cast<std::size_t>(state.range(1)));
}

}  // namespace

BENCHMARK(WindowCalculate)->Arg(4999)->Unit(benchmark::kMillisecond);
// Shown samples should add at most as much again as the run without them.
BENCHMARK(WindowCalculateWithSamples)->Args({4999, 20000})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
