// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "chart_text.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "about_box.h"
#include "chart_page.h"
#include "chart_views.h"
#include "command_boundary.h"
#include "curve_labels.h"
#include "definition_page_widget.h"
#include "file_dialogs.h"
#include "growth_curve_overlay.h"
#include "growth_curves_menu.h"
#include "growth_model_choice.h"
#include "isochron_box.h"
#include "isochron_settings_dialog.h"
#include "model/model_controller.h"
#include "model/page_fields.h"
#include "model/random_source.h"
#include "page_control.h"
#include "plots/plot_filler.h"
#include "qcp_plot_sink.h"
#include "qt_text.h"
#include "recent_files_menu.h"
#include "sample_edit_commands.h"
#include "sample_isochron_overlay.h"
#include "sample_table_model.h"
#include "samples/sample_store_keeper.h"
#include "samples_page.h"
#include "screen_reader_names.h"
#include "styles.h"
#include "user_messages.h"
#include "window_menus.h"
#include "window_run_feedback.h"

// The icons are compiled into this static library; nothing else refers to them, so without this
// call the linker would leave them out of the program.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace vandrel {
namespace {

constexpr const char* kCaption =
    QT_TRANSLATE_NOOP("vandrel::MainWindow", "U-Th-Pb isotope mobility modelling");

// The Samples page stands among the chart pages, after the stage-1 against apparent-source mu.
constexpr ChartId kChartBeforeSamplesPage = ChartId::Mu1MuSource;

}  // namespace

QRect FitOnScreen(const QRect& place, const QRect& available) {
    QRect fitted(place.topLeft(), place.size().boundedTo(available.size()));
    fitted.moveLeft(
        std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(
        std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

MainWindow::MainWindow(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent),
      m_paths(options.appDataFolder ? SettingsPaths(*options.appDataFolder)
                                    : SettingsPaths::ForCurrentUser()) {
    InitIconResources();
    // Before any tab exists: an accessible interface, once made for a widget, keeps its role.
    ReportPageTabsAsPageTabs();
    setObjectName(QStringLiteral("fmPbLoss3"));
    setWindowTitle(tr(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vandrel.png")));
    if (options.messages != nullptr) {
        m_messages = options.messages;
    } else {
        m_ownMessages = std::make_unique<MessageBoxMessages>(this);
        m_messages = m_ownMessages.get();
    }
    if (options.dialogs != nullptr) {
        m_dialogs = options.dialogs;
    } else {
        m_ownDialogs = std::make_unique<QtFileDialogs>(this);
        m_dialogs = m_ownDialogs.get();
    }
    m_files = std::make_unique<WindowFileCommands>(*m_dialogs);
    m_programFolder = options.programFolder.value_or(QCoreApplication::applicationDirPath());
    m_openUrl = options.openUrl
                    ? options.openUrl
                    : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    m_table.SetDecimalSeparator(UserDecimalSeparator());
    m_printer = options.printer;
    RandomSource* random = options.random;
    if (random == nullptr) {
        // Its own generator gets a seed for every run, shown so that the run can be repeated.
        auto own = std::make_unique<MersenneUniformSource>();
        m_seededRandom = own.get();
        m_ownRandom = std::move(own);
        random = m_ownRandom.get();
    }

    BuildPages();
    m_controller = std::make_unique<ModelController>(*m_definition, *random);
    m_controller->decimalSeparator = UserDecimalSeparator();
    m_definition->Bind(*m_controller);
    m_sink = std::make_unique<QcpPlotSink>(m_charts);
    m_sink->SetLabelProvider([this](ChartId chart) {
        return ReferenceAgeLabels(chart, m_controller->reference, m_controller->params.t1);
    });
    m_filler = std::make_unique<PlotFiller>(
        *m_sink, &m_table, [this] { return m_samplesPage->ShowSamples()->isChecked(); });
    m_sampleOverlays =
        std::make_unique<SampleOverlays>(*Chart(ChartId::Uranogenic), *Chart(ChartId::Thorogenic));
    m_sampleOverlays->SetReportsChanged(
        [this] { m_samplesPage->Isochron()->ShowReports(m_sampleOverlays->Reports()); });
    connect(m_samplesPage->Isochron(), &IsochronBox::SettingsRequested, this, [this] {
        IsochronSettingsDialog dialog(m_sampleOverlays->Settings(), this);
        if (dialog.exec() == QDialog::Accepted) {
            m_sampleOverlays->SetIsochronSettings(dialog.Chosen());
        }
    });

    m_menus = BuildWindowMenus(*this, *m_samplesPage->History());
    for (const ChartId id : {ChartId::Uranogenic, ChartId::Thorogenic, ChartId::Inverse,
                             ChartId::Pb76Pb86, ChartId::Pb64Pb86}) {
        m_growthCurves.push_back(new GrowthCurveOverlay(*Chart(id), id));
    }
    GrowthModelChoice& growthModels = m_samplesPage->GrowthModels();
    m_growthCurvesMenu = new GrowthCurvesMenu(*m_menus.view, growthModels);
    connect(&growthModels, &GrowthModelChoice::DrawnChanged, this, &MainWindow::DrawGrowthCurves);
    connect(&growthModels, &GrowthModelChoice::OfferChanged, this, &MainWindow::DrawGrowthCurves);
    connect(&growthModels, &GrowthModelChoice::ChosenChanged, this,
            [this, &growthModels] { m_sampleOverlays->SetGrowthModel(growthModels.Chosen()); });
    m_recentMenu = new RecentFilesMenu(m_menus.recentFiles);
    connect(m_recentMenu, &RecentFilesMenu::Chosen, this, &MainWindow::OpenFileAtStartup);
    connect(m_recentMenu, &RecentFilesMenu::Cleared, this, [this] { KeepRecentFiles({}); });
    // A parameter file, session, workbook or text file dropped on the window is opened or
    // imported as its menu command does.
    setAcceptDrops(true);
    // Undo and redo of the sample table. A step undone or redone is saved to the store at once,
    // as an import is, so that the store never holds a table the user took back.
    connect(m_samplesPage->History(), &SampleEditHistory::Stepped, this,
            [this] { RunCommand(*m_messages, [this] { SaveSamplesToStore(); }); });
    BuildStatusBar();
    WindowRunFeedback::Parts parts;
    parts.statusBar = statusBar();
    parts.panels = m_statusPanels;
    parts.progress = m_definition->ProgressBar();
    parts.pages = m_pages;
    parts.definitionPage = m_definition;
    parts.uranogenicPage = Chart(ChartId::Uranogenic);
    m_feedback = std::make_unique<WindowRunFeedback>(parts);
    // The design's client area.
    resize(951, 715 + menuBar()->sizeHint().height());
    ApplySettings();
    m_aboutBox = new AboutBox(this);
    FollowReferenceModel();
    // What a screen reader says of the window's parts.
    NameDefinitionControls(*this);
    NameIconButtons(*this);
    for (ChartPage* chart : m_charts) {
        chart->Plot()->setAccessibleName(ChartText(chart->Def().caption));
    }
}

void MainWindow::FollowReferenceModel() {
    // The Samples page's model columns are worked out against the reference model chosen on the
    // Definition page, whether or not a run follows.
    auto* single = m_definition->findChild<QRadioButton*>(
        QString::fromLatin1(kSingleStage.data(), static_cast<qsizetype>(kSingleStage.size())));
    if (single == nullptr) {
        return;
    }
    const auto follow = [this, single] {
        m_samplesPage->Model()->SetReferenceModel(single->isChecked()
                                                      ? ReferenceModelChoice::SingleStage
                                                      : ReferenceModelChoice::StaceyKramers);
    };
    connect(single, &QRadioButton::toggled, this, follow);
    follow();
}

void MainWindow::DrawGrowthCurves() {
    const GrowthModelChoice& models = m_samplesPage->GrowthModels();
    const std::vector<GrowthModel> offered = models.Offered();
    for (GrowthCurveOverlay* overlay : m_growthCurves) {
        overlay->Show(offered, models.Settings().drawn);
    }
}

void MainWindow::ApplySettings() {
    m_settings = ReadSettings(m_paths);
    m_recentMenu->Show(m_settings.recentFiles);
    const QString chosen = QString::fromStdString(m_settings.chosenStyle);
    if (!ApplyStyle(chosen)) {
        // The look stays the platform's; the unknown name stays in the settings until the user
        // picks a style.
        ApplyStyle(StyleNames().front());
        m_messages->Error(tr("Style '%1' not found").arg(chosen));
    }
    BuildStylesMenu();
    m_menus.colourBlindSafe->setChecked(m_settings.window.colourBlindSafe.value_or(false));
    m_sampleOverlays->SetIsochronSettings(ReadIsochronSettings(m_settings.ini));
    m_files->StartIn(QString::fromStdString(DefaultParameterFolder().string()));
    RestorePlacement();
}

void MainWindow::RestorePlacement() {
    const WindowSettings& place = m_settings.window;
    if (place.left && place.top && place.width && place.height && *place.width >= 200 &&
        *place.height >= 150) {
        const QRect rect(*place.left, *place.top, *place.width, *place.height);
        // A place on a screen that is no longer there would leave the window out of reach.
        const QScreen* screen = QGuiApplication::screenAt(rect.center());
        if (screen != nullptr) {
            const QRect fitted = FitOnScreen(rect, screen->availableGeometry());
            resize(fitted.size());
            move(fitted.topLeft());
        }
    }
    if (place.maximized.value_or(false)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void MainWindow::RememberPlacement() {
    // The place kept is the frame's, as move() takes it; the client area's place would move the
    // window down by its title bar at every start.
    const QRect client = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    WindowSettings& window = m_settings.window;
    window.left = client.x() - frameOffset.x();
    window.top = client.y() - frameOffset.y();
    window.width = client.width();
    window.height = client.height();
    window.maximized = isMaximized();
}

void MainWindow::UseColourBlindSafeColours(bool on) {
    const ChartPalette palette = on ? ChartPalette::ColourBlindSafe : ChartPalette::Standard;
    for (ChartPage* chart : m_charts) {
        chart->SetPalette(palette);
    }
    DrawGrowthCurves();
    m_settings.window.colourBlindSafe = on;
}

MainWindow::~MainWindow() {
    // The grid shows the window's own sample table, which is gone before the grid itself: an
    // editor still open must not lay itself out against it on the way down.
    m_samplesPage->Grid()->setModel(nullptr);
}

void MainWindow::BuildPages() {
    m_pages = new PageControl(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    setCentralWidget(m_pages);
    m_definition = new DefinitionPageWidget(*m_messages, m_pages);
    for (const ChartDef& def : Charts()) {
        m_charts[static_cast<std::size_t>(def.number - 1)] =
            new ChartPage(def, *m_messages, *m_dialogs, m_pages);
    }
    m_samplesPage = new vandrel::SamplesPage(m_table, *m_messages, m_pages);

    m_pages->AddPage(m_definition, tr("Definition"));
    for (ChartPage* chart : m_charts) {
        m_pages->AddPage(chart, ChartText(chart->Def().caption));
        // The Samples page follows the last chart of lead ratios against 204Pb.
        if (chart == Chart(kChartBeforeSamplesPage)) {
            m_pages->AddPage(m_samplesPage, tr("Samples"));
        }
    }
}

void MainWindow::BuildStylesMenu() {
    m_menus.styles->clear();
    const QString current = CurrentStyle();
    for (const QString& name : StyleNames()) {
        QAction* entry = m_menus.styles->addAction(name);
        entry->setCheckable(true);
        entry->setChecked(name == current);
        connect(entry, &QAction::triggered, this, [this, entry] { ChooseStyle(entry); });
    }
}

void MainWindow::ChooseStyle(QAction* entry) {
    // Menus may have put accelerator marks into the text; the style's name has none.
    const QString name = entry->text().remove(QLatin1Char('&'));
    m_settings.chosenStyle = name.toStdString();
    ApplyStyle(name);
    for (QAction* other : m_menus.styles->actions()) {
        other->setChecked(other == entry);
    }
}

ChartPage* MainWindow::ActiveChart() const {
    return qobject_cast<ChartPage*>(m_pages->CurrentPage());
}

void MainWindow::ShowAbout() {
    m_aboutBox->exec();
}

void MainWindow::ShowUserGuide() {
    RunCommand(*m_messages, [this] { OpenUserGuide(UserGuidePlaces(m_programFolder), m_openUrl); });
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[] = {80, 600, 50};
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i + 1 < m_statusPanels.size()) {
            panel->setFixedWidth(widths[i]);
        } else {
            // The seed panel grows with its text: a seed has up to twenty digits.
            panel->setMinimumWidth(widths[i]);
        }
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_statusPanels[i] = panel;
    }
}

void MainWindow::ShowSeed(std::uint64_t seed) {
    QLabel* panel = m_statusPanels[2];
    panel->setText(tr("Seed %1").arg(seed));
    panel->setToolTip(
        tr("The random generator of the last run started from seed %1; Shift+F9 repeats the run.")
            .arg(seed));
    const int margins = panel->contentsMargins().left() + panel->contentsMargins().right();
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(panel->text()) + margins + 8);
}

ChartPage* MainWindow::Chart(int number) const {
    return number >= 1 && number <= kChartCount ? m_charts[static_cast<std::size_t>(number - 1)]
                                                : nullptr;
}

QString MainWindow::StatusText(int panel) const {
    return panel >= 0 && panel < 3 ? m_statusPanels[static_cast<std::size_t>(panel)]->text()
                                   : QString();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Reset();
    }
}

void MainWindow::Reset() {
    m_settings = ReadSettings(m_paths);
    m_recentMenu->Show(m_settings.recentFiles);
    m_store.reset();
    m_controller->Reset();
    m_sampleOverlays->Clear();
    for (const ChartDef& def : Charts()) {
        if (def.hiddenUntilRun) {
            m_sink->SetChartVisible(def.Id(), false);
        }
    }
    m_pages->SetCurrentPage(m_definition);
    m_controller->runTitle.clear();
    for (ChartPage* chart : m_charts) {
        chart->SetRunTitle(QString());
    }
    // A damaged store is kept aside and the table starts empty; the user is told where it went.
    if (const std::optional<std::string> problem = Store().Load(m_table)) {
        m_messages->Warning(QString::fromStdString(*problem));
    }
    // The steps described the table before it was loaded anew.
    m_samplesPage->History()->Clear();
    m_samplesPage->Refresh();
    m_importMemory = ImportMemory{};
}

void MainWindow::NoteDocument(const QString& fileName) {
    m_documentFile = QFileInfo(fileName).absoluteFilePath();
    // "FILE - caption", as desktop programs name the document first.
    setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral(" - ") + tr(kCaption));
    std::vector<std::string> files = m_settings.recentFiles;
    RememberRecentFile(files, m_documentFile.toStdString());
    KeepRecentFiles(std::move(files));
}

void MainWindow::KeepRecentFiles(std::vector<std::string> files) {
    m_settings.recentFiles = files;
    m_recentMenu->Show(files);
    // Written at once into the settings file as it stands, so that the list outlives a window
    // closed by its close box; the other settings still wait for Exit.
    RunCommand(*m_messages, [&] {
        Settings onDisk = ReadSettings(m_paths);
        onDisk.recentFiles = std::move(files);
        WriteSettings(m_paths, onDisk);
    });
}

void MainWindow::Exit() {
    RememberPlacement();
    // Kept as the menu shows it, also when the settings were read again after it was chosen.
    m_settings.window.colourBlindSafe = m_menus.colourBlindSafe->isChecked();
    WriteIsochronSettings(m_settings.ini, m_sampleOverlays->Settings());
    // On a failure the window stays open; its close box still saves the samples.
    if (!RunCommand(*m_messages, [&] { WriteSettings(m_paths, m_settings); })) {
        return;
    }
    close();
}

SampleStoreKeeper& MainWindow::Store() {
    if (!m_store) {
        m_store = std::make_unique<SampleStoreKeeper>(SampleStorePath(m_settings));
    }
    return *m_store;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_samplesPage->CommitGridEdit();
    bool stay = false;
    if (m_store) {
        RunCommand(*m_messages, [&] { stay = !SaveSamplesToStore(); });
    }
    if (stay) {
        event->ignore();  // "Save mine as..." was cancelled: nothing is decided yet
        return;
    }
    event->accept();
}

void MainWindow::Calculate() {
    if (!HandOverSampleEdit()) {
        return;
    }
    // A session just opened hands its seed to the next run, so that Calculate repeats its run.
    RunWithSeed(std::exchange(m_sessionSeed, std::nullopt));
}

void MainWindow::RepeatLastRun() {
    if (!HandOverSampleEdit()) {
        return;
    }
    RunWithSeed(m_lastSeed);
}

bool MainWindow::HandOverSampleEdit() {
    if (m_samplesPage->CommitGridEdit()) {
        return true;
    }
    // The refused text stays open in its cell, in sight, for the user to correct; a run with
    // the value the cell held before would not be the run the user asked for.
    m_pages->SetCurrentPage(m_samplesPage);
    return false;
}

void MainWindow::RunWithSeed(std::optional<std::uint64_t> seed) {
    if (m_seededRandom != nullptr) {
        const std::uint64_t used = seed ? *seed : ClockSeed();
        m_seededRandom->Restart(used);
        m_lastSeed = used;
        ShowSeed(used);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_feedback->HoldResultPage();
    const bool done = RunCommand(*m_messages, [&] {
        try {
            m_controller->Calculate(*m_filler, *m_feedback);
        } catch (...) {
            // The run stopped part-way: the wait is over and its progress bar has nothing left
            // to show, before the message box comes up.
            QApplication::restoreOverrideCursor();
            m_feedback->SetProgressVisible(false);
            throw;
        }
    });
    // Pictures and printouts of the charts are headed by the title of the run they show.
    for (ChartPage* chart : m_charts) {
        chart->SetRunTitle(QString::fromStdString(m_controller->runTitle));
    }
    // The samples' isochrons and ellipses belong to the samples this run drew, or to none.
    m_sampleOverlays->AfterRun(done && m_samplesPage->ShowSamples()->isChecked(), m_table.Records(),
                               m_controller->params);
    // Before a session's views: the chart is laid out at its size first, as the ranges that
    // "reset" goes back to are worked out for it.
    m_feedback->ShowHeldPage();
    // The first run after a session opened is the session's run: its charts go back to where
    // the user had zoomed or panned them.
    if (done) {
        for (ChartPage* chart : m_charts) {
            if (const ChartView* view = ViewOfChart(m_sessionViews, chart->Def().number)) {
                chart->ShowRanges(*view);
            }
        }
    }
    m_sessionViews.clear();
    if (done) {
        QApplication::restoreOverrideCursor();
        // Walking the samples left the table on its first row.
        m_samplesPage->Refresh();
    }
}

}  // namespace vandrel
