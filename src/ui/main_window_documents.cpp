// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: each asks for its file through WindowFileCommands and runs the
// document command that the runner runs too, inside the window's one error boundary.
#include <filesystem>
#include <iterator>
#include <utility>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QUrl>

#include "chart_output.h"
#include "chart_page.h"
#include "chart_views.h"
#include "command_boundary.h"
#include "definition_page_widget.h"
#include "fit_dialog.h"
#include "main_window.h"

#include "growth_model_choice.h"
#include "model/model_controller.h"
#include "qt_text.h"
#include "sample_edit_commands.h"
#include "sample_isochron_overlay.h"
#include "samples/sample_store_keeper.h"
#include "samples_page.h"
#include "session/document_commands.h"
#include "session/session_contents.h"
#include "sheet_import_dialog.h"
#include "startup_file.h"
#include "user_messages.h"

namespace vandrel {
namespace {

std::filesystem::path PathOf(const QString& fileName) {
    return std::filesystem::path(fileName.toStdString());
}

QString RunTitleOf(const ModelController& model) {
    return QString::fromStdString(model.runTitle);
}

// The import saves through the window's store keeper, which creates a missing data folder and
// keeps a damaged store aside rather than overwriting it.
class KeptStoreImportTable : public SampleTableImport {
  public:
    KeptStoreImportTable(SampleTable& table, SampleStoreKeeper& store)
        : SampleTableImport(table, store.StorePath()), m_store(store) {}

  protected:
    void SaveStore() override { m_store.Save(Table()); }

  private:
    SampleStoreKeeper& m_store;
};

}  // namespace

void MainWindow::OpenParameters() {
    const QString fileName = m_files->Ask(FileKind::OpenParameters);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { LoadParameterFile(fileName); });
}

void MainWindow::LoadParameterFile(const QString& fileName) {
    vandrel::OpenParameters(PathOf(fileName), *m_controller);
    m_files->Opened(fileName);
    NoteDocument(fileName);
}

void MainWindow::SaveParameters() {
    const QString fileName = m_files->Ask(FileKind::SaveParameters, RunTitleOf(*m_controller));
    if (fileName.isEmpty()) {
        return;
    }
    if (RunCommand(*m_messages,
                   [&] { vandrel::SaveParameters(PathOf(fileName), *m_controller); })) {
        m_files->Saved(fileName);
        NoteDocument(fileName);
    }
}

void MainWindow::SaveResults() {
    // No current results (no run yet, or the parameters changed since): nothing to write.
    if (!HasCurrentResults(*m_controller)) {
        return;
    }
    const QString fileName = m_files->Ask(FileKind::ExportResults, RunTitleOf(*m_controller));
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { ExportResults(PathOf(fileName), *m_controller); });
}

void MainWindow::ExportResultsCsv() {
    if (!HasCurrentResults(*m_controller)) {
        return;
    }
    const QString fileName = m_files->Ask(FileKind::ExportResultsCsv, RunTitleOf(*m_controller));
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { vandrel::ExportResultsCsv(PathOf(fileName), *m_controller); });
}

void MainWindow::SaveSession() {
    const QString fileName = m_files->Ask(FileKind::SaveSession);
    if (fileName.isEmpty()) {
        return;
    }
    const bool saved = RunCommand(*m_messages, [&] {
        m_samplesPage->CommitGridEdit();
        SessionState state =
            CaptureSession(*m_definition, m_samplesPage->ShowSamples()->isChecked(),
                           m_table.Records(), m_lastSeed);
        state.charts = CaptureChartViews(m_charts, m_sessionViews);
        state.fit = m_lastFit;
        state.isochron = m_sampleOverlays->Settings();
        // The growth models only where the user changed them: a session that keeps the
        // defaults is written as before.
        if (const GrowthModelSettings& growth = m_samplesPage->GrowthModels().Settings();
            growth != GrowthModelSettings{}) {
            state.growthModels = growth;
        }
        vandrel::SaveSession(PathOf(fileName), state);
    });
    if (saved) {
        NoteDocument(fileName);
    }
}

void MainWindow::OpenSession() {
    const QString fileName = m_files->Ask(FileKind::OpenSession);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { LoadSessionFile(fileName); });
}

void MainWindow::LoadSessionFile(const QString& fileName) {
    // Read and checked whole before anything on the page or in the table changes.
    const SessionState state = vandrel::OpenSession(PathOf(fileName));
    RestoreSession(state, *m_definition, [this](std::string_view name) {
        auto* button =
            m_definition->findChild<QAbstractButton*>(QString::fromUtf8(name.data(), name.size()));
        if (button != nullptr) {
            button->click();
        }
    });
    if (const std::optional<bool> show = ShowSamplesOf(state)) {
        m_samplesPage->ShowSamples()->setChecked(*show);
    }
    // Its samples replace the table as an import does, as one step.
    m_samplesPage->History()->Record(tr("session open"),
                                     [&] { m_table.ReplaceRecords(state.samples); });
    m_samplesPage->Refresh();
    m_lastSeed = state.seed;
    m_sessionSeed = state.seed;
    // The curves are drawn before the legend is ticked as the session left it.
    m_samplesPage->GrowthModels().Restore(state.growthModels.value_or(GrowthModelSettings{}));
    for (ChartPage* chart : m_charts) {
        if (const ChartView* view = ViewOfChart(state.charts, chart->Def().number)) {
            chart->ShowLegend(view->legend);
        }
    }
    m_sessionViews = state.charts;
    m_lastFit = state.fit;
    if (state.isochron) {
        m_sampleOverlays->SetIsochronSettings(*state.isochron);
    }
    if (m_fitDialog != nullptr && !m_fitDialog->Running()) {
        m_fitDialog->ShowFit(m_lastFit);
    }
    m_statusPanels[1]->setText(tr("Session %1 opened").arg(QFileInfo(fileName).fileName()));
    NoteDocument(fileName);
}

void MainWindow::OpenFileAtStartup(const QString& fileName) {
    const StartupFileHandler handlers[] = {
        {".PRM",
         [this](const std::filesystem::path& file) {
             LoadParameterFile(QString::fromStdString(file.string()));
         }},
        {".vandrel",
         [this](const std::filesystem::path& file) {
             LoadSessionFile(QString::fromStdString(file.string()));
         }},
    };
    // A workbook or delimited text goes to the import dialog, as Import sample data takes it.
    const auto import = [this](const std::filesystem::path& file) {
        ImportSamplesFrom(QString::fromStdString(file.string()));
    };
    const StartupFileHandler imports[] = {
        {".XLS", import}, {".XLSX", import}, {".CSV", import}, {".TSV", import}, {".TXT", import},
    };
    std::vector<StartupFileHandler> all(std::begin(handlers), std::end(handlers));
    all.insert(all.end(), std::begin(imports), std::end(imports));
    RunCommand(*m_messages, [&] { OpenStartupFile(PathOf(fileName), all); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // One local file at a time, as the command line takes one.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended, so that the file manager is not kept waiting by a dialog.
    const QString fileName = urls.front().toLocalFile();
    QTimer::singleShot(0, this, [this, fileName] { OpenFileAtStartup(fileName); });
}

void MainWindow::ImportSamples() {
    ImportSamplesFrom(QString());
}

void MainWindow::ImportSamplesFrom(const QString& fileName) {
    m_samplesPage->CommitGridEdit();
    KeptStoreImportTable table(m_table, Store());
    const SheetImportContext context{*m_dialogs, *m_messages, m_importMemory,
                                     m_settings, table,       UserDecimalSeparator(),
                                     fileName};
    // A fresh dialog for each import, gone when it closes. What its OK did is one step.
    SheetImportDialog dialog(context, this);
    m_samplesPage->History()->Record(tr("import"), [&dialog] { dialog.exec(); });
    m_samplesPage->Refresh();
}

void MainWindow::ExportGraph() {
    const QString fileName = m_files->Ask(FileKind::ExportGraph);
    if (fileName.isEmpty()) {
        return;
    }
    const ChartPage* chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    RunCommand(*m_messages, [&] { ExportChart(*chart, fileName); });
}

QPrinter* MainWindow::CurrentPrinter() {
    if (m_printer == nullptr && !QPrinterInfo::availablePrinters().isEmpty()) {
        // The system's default printer, kept for the session like any program's current printer.
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer = m_ownPrinter.get();
    }
    return m_printer;
}

void MainWindow::PrintGraph() {
    ChartPage* chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    QPrinter* printer = CurrentPrinter();
    if (printer == nullptr) {
        // The preview prints all the same: its Print offers a PDF file.
        ShowPrintPreview(*chart, *m_messages,
                         tr("No printer is installed.") + QLatin1Char(' ') +
                             tr("Print writes the chart to a PDF file."));
        return;
    }
    RunCommand(*m_messages, [&] { PrintChart(*chart, *printer); });
}

}  // namespace vandrel
