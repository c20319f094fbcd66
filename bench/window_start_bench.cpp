// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the program inside one process: the main window built, shown and laid out on the
// offscreen platform, against an empty main window. The whole process to the window mapped on
// an X server is measured by start_to_window.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWindow>

#include "model/random_source.h"
#include "ui/main_window.h"
#include "ui/user_messages.h"

namespace {

class SilentMessages : public vandrel::UserMessages {
  public:
    void Warning(const QString&) override {}
    void Error(const QString&) override {}
    void Plain(const QString&) override {}
};

// Shows the window and lets the platform expose and paint it.
void ShowAndSettle(QMainWindow& window) {
    window.resize(1000, 700);
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    QApplication::processEvents();
}

void EmptyWindowStart(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        ShowAndSettle(window);
    }
}

void MainWindowStart(benchmark::State& state) {
    QTemporaryDir appData;
    SilentMessages messages;
    vandrel::MersenneUniformSource random(1);
    vandrel::MainWindowOptions options;
    options.messages = &messages;
    options.random = &random;
    options.appDataFolder = appData.path().toStdString();
    for (auto _ : state) {
        vandrel::MainWindow window(options);
        ShowAndSettle(window);
    }
}

}  // namespace

BENCHMARK(EmptyWindowStart)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowStart)->Unit(benchmark::kMillisecond);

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
