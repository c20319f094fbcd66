#include "main_window.h"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "about_box.h"
#include "chart_output.h"
#include "chart_page.h"
#include "command_boundary.h"
#include "curve_labels.h"
#include "definition_page_widget.h"
#include "file_dialogs.h"
#include "files/file_error.h"
#include "files/parameter_file.h"
#include "files/point_table_csv.h"
#include "files/result_file.h"
#include "model/model_controller.h"
#include "model/page_fields.h"
#include "model/random_source.h"
#include "page_control.h"
#include "plots/plot_filler.h"
#include "qcp_plot_sink.h"
#include "qt_text.h"
#include "sample_edit_commands.h"
#include "sample_isochron_overlay.h"
#include "sample_table_model.h"
#include "samples/sample_store_session.h"
#include "samples_page.h"
#include "sheet_import_dialog.h"
#include "startup_file.h"
#include "styles.h"
#include "tool_icons.h"
#include "user_messages.h"
#include "window_run_feedback.h"
#include "window_session.h"

// The icons are compiled into this static library; nothing else refers to them, so without this
// call the linker would leave them out of the program.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace vandrel {
namespace {

constexpr const char* kCaption = QT_TR_NOOP("U-Th-Pb isotope mobility modelling");

std::filesystem::path PathOf(const QString& fileName) {
    return std::filesystem::path(fileName.toStdString());
}

// The window's place on the screen, kept in the settings file beside the program's settings.
constexpr const char* kPlacementSection = "Window";
// The charts' palette lives there too: "1" for the colour-blind safe colours.
constexpr const char* kColourBlindSafeKey = "ColourBlindSafe";

constexpr const char* kParameterFilter = QT_TR_NOOP("Parameters (*.PRM)");
constexpr const char* kSessionFilter = QT_TR_NOOP("Vandrel sessions (*.vandrel)");

// The run title and the export names use the user's decimal separator when it is one character.
char UserDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent),
      m_paths(options.appDataFolder ? SettingsPaths(*options.appDataFolder)
                                    : SettingsPaths::ForCurrentUser()) {
    InitIconResources();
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
    m_sink->SetLabelProvider([this](int chart) {
        return ReferenceAgeLabels(chart, m_controller->reference, m_controller->params.t1);
    });
    m_filler = std::make_unique<PlotFiller>(
        *m_sink, &m_table, [this] { return m_samplesPage->ShowSamples()->isChecked(); });
    m_sampleOverlays = std::make_unique<SampleOverlays>(*Chart(NumberOf(ChartId::Uranogenic)),
                                                        *Chart(NumberOf(ChartId::Thorogenic)));

    BuildActions();
    BuildStatusBar();
    WindowRunFeedback::Parts parts;
    parts.statusBar = statusBar();
    parts.panels = m_statusPanels;
    parts.progress = m_definition->ProgressBar();
    parts.pages = m_pages;
    parts.definitionPage = m_definition;
    parts.uranogenicPage = m_charts[1];
    m_feedback = std::make_unique<WindowRunFeedback>(parts);
    // The design's client area.
    resize(951, 715 + menuBar()->sizeHint().height());
    ApplySettings();
    m_aboutBox = new AboutBox(this);
    FollowReferenceModel();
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

void MainWindow::ApplySettings() {
    m_settings = ReadSettings(m_paths);
    const QString chosen = QString::fromStdString(m_settings.chosenStyle);
    if (!ApplyStyle(chosen)) {
        // The look stays the platform's; the unknown name stays in the settings until the user
        // picks a style.
        ApplyStyle(StyleNames().front());
        m_messages->Error(tr("Style '%1' not found").arg(chosen));
    }
    BuildStylesMenu();
    m_colourBlindSafe->setChecked(m_settings.ini.Get(kPlacementSection, kColourBlindSafeKey) ==
                                  std::optional<std::string>("1"));
    const QString parameterFolder = QString::fromStdString(DefaultParameterFolder().string());
    m_openFolder = parameterFolder;
    m_saveFolder = parameterFolder;
    RestorePlacement();
}

void MainWindow::RestorePlacement() {
    const auto number = [&](const char* key) -> std::optional<int> {
        const auto text = m_settings.ini.Get(kPlacementSection, key);
        bool ok = false;
        const int value = text ? QString::fromStdString(*text).toInt(&ok) : 0;
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    const auto left = number("Left"), top = number("Top"), width = number("Width"),
               height = number("Height");
    if (left && top && width && height && *width >= 200 && *height >= 150) {
        const QRect place(*left, *top, *width, *height);
        // A place on a screen that is no longer there would leave the window out of reach.
        const QScreen* screen = QGuiApplication::screenAt(place.center());
        if (screen != nullptr) {
            resize(place.size().boundedTo(screen->availableSize()));
            move(place.topLeft());
        }
    }
    if (number("Maximized").value_or(0) == 1) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void MainWindow::RememberPlacement() {
    const QRect place = normalGeometry().isValid() ? normalGeometry() : geometry();
    const auto set = [&](const char* key, int value) {
        m_settings.ini.Set(kPlacementSection, key, std::to_string(value));
    };
    set("Left", place.x());
    set("Top", place.y());
    set("Width", place.width());
    set("Height", place.height());
    set("Maximized", isMaximized() ? 1 : 0);
}

void MainWindow::UseColourBlindSafeColours(bool on) {
    const ChartPalette palette = on ? ChartPalette::ColourBlindSafe : ChartPalette::Standard;
    for (ChartPage* chart : m_charts) {
        chart->SetPalette(palette);
    }
    m_settings.ini.Set(kPlacementSection, kColourBlindSafeKey, on ? "1" : "0");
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
    for (int n = 1; n <= kChartCount; ++n) {
        ChartPage* chart = m_charts[static_cast<std::size_t>(n - 1)];
        m_pages->AddPage(chart, Q(chart->Def().caption));
        if (n == 6) {
            m_pages->AddPage(m_samplesPage, tr("Samples"));
        }
    }
}

void MainWindow::BuildActions() {
    QStyle* style = this->style();
    QToolBar* tools = addToolBar(tr("Tools"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(18, 18));
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto tool = [&](QStyle::StandardPixmap icon, const char* name, const char* tip) {
        QAction* action = tools->addAction(style->standardIcon(icon), tr(tip));
        action->setToolTip(tr(tip));
        QWidget* button = tools->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(25, 25);
        return action;
    };
    QAction* exitTool = tool(QStyle::SP_BrowserStop, "ExitBtn", QT_TR_NOOP("Exit"));
    QAction* openTool =
        tool(QStyle::SP_DialogOpenButton, "sbFileOpen", QT_TR_NOOP("Open parameter file"));
    QAction* saveTool = tool(QStyle::SP_FileIcon, "sbFileSave", QT_TR_NOOP("Save parameter file"));
    // The style's file icon is a blank page that reads as a disabled button.
    saveTool->setIcon(SaveParameterFileIcon());
    QAction* stravonTool = tool(QStyle::SP_DialogSaveButton, "sbFileSaveSTRAVON",
                                QT_TR_NOOP("Save model results in STRAVON file"));
    QAction* calculateTool =
        tool(QStyle::SP_BrowserReload, "sbCalculate", QT_TR_NOOP("Calculate model"));
    connect(exitTool, &QAction::triggered, this, &MainWindow::Exit);
    connect(openTool, &QAction::triggered, this, &MainWindow::OpenParameters);
    connect(saveTool, &QAction::triggered, this, &MainWindow::SaveParameters);
    connect(stravonTool, &QAction::triggered, this, &MainWindow::SaveResults);
    connect(calculateTool, &QAction::triggered, this, &MainWindow::Calculate);

    QMenuBar* menus = menuBar();
    QMenu* file = menus->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("File1"));
    const auto entry = [&](QMenu* menu, const char* name, const char* text) {
        QAction* action = menu->addAction(tr(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QAction* open = entry(file, "Open1", QT_TR_NOOP("&Open"));
    open->setShortcut(QKeySequence::Open);
    QAction* save = entry(file, "Save1", QT_TR_NOOP("&Save"));
    save->setShortcut(QKeySequence::Save);
    QAction* stravon = entry(file, "SaveasStravonfile1", QT_TR_NOOP("Save as &Stravon file"));
    QAction* exportCsv =
        entry(file, "ExportresultsasCSV1", QT_TR_NOOP("Export results as CS&V..."));
    file->addSeparator();
    QAction* openSession = entry(file, "Opensession1", QT_TR_NOOP("Open s&ession..."));
    openSession->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QAction* saveSession = entry(file, "Savesession1", QT_TR_NOOP("Save &session..."));
    saveSession->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(exportCsv, &QAction::triggered, this, &MainWindow::ExportResultsCsv);
    connect(openSession, &QAction::triggered, this, &MainWindow::OpenSession);
    connect(saveSession, &QAction::triggered, this, &MainWindow::SaveSession);
    file->addSeparator();
    QAction* import = entry(file, "Importsampledata1", QT_TR_NOOP("&Import sample data"));
    file->addSeparator();
    QAction* print = entry(file, "Printgraph1", QT_TR_NOOP("&Print graph"));
    QAction* exportGraph = entry(file, "Exportgraph1", QT_TR_NOOP("&Export graph"));
    file->addSeparator();
    connect(entry(file, "Exit1", QT_TR_NOOP("E&xit")), &QAction::triggered, this,
            &MainWindow::Exit);
    connect(open, &QAction::triggered, this, &MainWindow::OpenParameters);
    // "&Save" saves the parameter file, as its place in the menu promises.
    connect(save, &QAction::triggered, this, &MainWindow::SaveParameters);
    connect(stravon, &QAction::triggered, this, &MainWindow::SaveResults);
    connect(import, &QAction::triggered, this, &MainWindow::ImportSamples);
    connect(print, &QAction::triggered, this, &MainWindow::PrintGraph);
    connect(exportGraph, &QAction::triggered, this, &MainWindow::ExportGraph);

    // Undo and redo of the sample table. A step undone or redone is saved to the store at once,
    // as an import is, so that the store never holds a table the user took back.
    SampleEditHistory* history = m_samplesPage->History();
    AddEditMenu(*menus, *history, *this);
    connect(history, &SampleEditHistory::Stepped, this, [this] {
        if (!m_store) {
            m_store = std::make_unique<SampleStoreSession>(SampleStorePath(m_settings));
        }
        RunCommand(*m_messages, [this] { m_store->Save(m_table); });
    });

    // A menu title that runs its command when clicked, with no menu under it.
    QAction* calculate = menus->addAction(tr("&Calculate"));
    calculate->setObjectName(QStringLiteral("Calculate1"));
    calculate->setShortcut(QKeySequence(Qt::Key_F9));
    calculate->setShortcutContext(Qt::WindowShortcut);
    addAction(calculate);
    connect(calculate, &QAction::triggered, this, &MainWindow::Calculate);
    // The Calculate title runs at a click and has no menu, so its second command lives on the
    // window with its key alone.
    auto* repeat = new QAction(tr("Repeat last run"), this);
    repeat->setObjectName(QStringLiteral("Repeatlastrun1"));
    repeat->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    repeat->setShortcutContext(Qt::WindowShortcut);
    addAction(repeat);
    connect(repeat, &QAction::triggered, this, &MainWindow::RepeatLastRun);

    QMenu* view = menus->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("View1"));
    m_colourBlindSafe =
        entry(view, "Colourblindsafecolours1", QT_TR_NOOP("Colour-blind safe colours"));
    m_colourBlindSafe->setCheckable(true);
    connect(m_colourBlindSafe, &QAction::toggled, this, &MainWindow::UseColourBlindSafeColours);

    // Its entries come when the window is created, after the chosen style is applied.
    m_stylesMenu = menus->addMenu(tr("&Styles"));
    m_stylesMenu->setObjectName(QStringLiteral("Styles1"));

    QMenu* help = menus->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    connect(entry(help, "About1", QT_TR_NOOP("&About")), &QAction::triggered, this,
            &MainWindow::ShowAbout);
}

void MainWindow::BuildStylesMenu() {
    m_stylesMenu->clear();
    const QString current = CurrentStyle();
    for (const QString& name : StyleNames()) {
        QAction* entry = m_stylesMenu->addAction(name);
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
    for (QAction* other : m_stylesMenu->actions()) {
        other->setChecked(other == entry);
    }
}

ChartPage* MainWindow::ActiveChart() const {
    return qobject_cast<ChartPage*>(m_pages->CurrentPage());
}

void MainWindow::ExportGraph() {
    FileRequest request;
    request.title = tr("Export graph");
    request.filter = PictureFilter();
    request.defaultSuffix = QStringLiteral("jpg");
    request.fileName = QStringLiteral("Vandrel.jpg");
    request.confirmCreate = true;
    const QString fileName = m_dialogs->SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    const ChartPage* chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    RunCommand(*m_messages, [&] { ExportChartBitmap(*chart, fileName); });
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
    const ChartPage* chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    QPrinter* printer = CurrentPrinter();
    if (printer == nullptr) {
        m_messages->Warning(tr("No printer is installed."));
        return;
    }
    RunCommand(*m_messages, [&] { PrintChart(*chart, *printer); });
}

namespace {

// The import saves through the window's store session, which creates a missing data folder and
// keeps a damaged store aside rather than overwriting it.
class SessionImportTable : public SampleTableImport {
  public:
    SessionImportTable(SampleTable& table, SampleStoreSession& store)
        : SampleTableImport(table, store.StorePath()), m_table(table), m_store(store) {}
    void SaveAndReload() override {
        m_store.Save(m_table);
        m_table.LoadFromFile(m_store.StorePath());
    }

  private:
    SampleTable& m_table;
    SampleStoreSession& m_store;
};

}  // namespace

void MainWindow::ImportSamples() {
    m_samplesPage->CommitGridEdit();
    if (!m_store) {
        m_store = std::make_unique<SampleStoreSession>(SampleStorePath(m_settings));
    }
    SessionImportTable table(m_table, *m_store);
    const SheetImportContext context{*m_dialogs, *m_messages, m_importMemory,
                                     m_settings, table,       UserDecimalSeparator()};
    // A fresh dialog for each import, gone when it closes. What its OK did is one step.
    SheetImportDialog dialog(context, this);
    m_samplesPage->History()->Record(tr("import"), [&dialog] { dialog.exec(); });
    m_samplesPage->Refresh();
}

void MainWindow::ShowAbout() {
    m_aboutBox->exec();
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[] = {80, 600, 50};
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_statusPanels[i] = panel;
    }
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
    m_store = std::make_unique<SampleStoreSession>(SampleStorePath(m_settings));
    m_controller->Reset();
    m_sampleOverlays->Clear();
    for (const ChartDef& def : Charts()) {
        if (def.hiddenUntilRun) {
            m_sink->SetChartVisible(def.number, false);
        }
    }
    m_pages->SetCurrentPage(m_definition);
    m_controller->runTitle.clear();
    for (ChartPage* chart : m_charts) {
        chart->SetRunTitle(QString());
    }
    // A damaged store is kept aside and the table starts empty; the user is told where it went.
    if (const std::optional<std::string> problem = m_store->Load(m_table)) {
        m_messages->Warning(QString::fromStdString(*problem));
    }
    // The steps described the table before it was loaded anew.
    m_samplesPage->History()->Clear();
    m_samplesPage->Refresh();
    m_importMemory = ImportMemory{};
}

void MainWindow::Exit() {
    RememberPlacement();
    // Kept as the menu shows it, also when the settings were read again after it was chosen.
    m_settings.ini.Set(kPlacementSection, kColourBlindSafeKey,
                       m_colourBlindSafe->isChecked() ? "1" : "0");
    // On a failure the window stays open; its close box still saves the samples.
    if (!RunCommand(*m_messages, [&] { WriteSettings(m_paths, m_settings); })) {
        return;
    }
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_samplesPage->CommitGridEdit();
    if (m_store) {
        RunCommand(*m_messages, [&] { m_store->Save(m_table); });
    }
    event->accept();
}

void MainWindow::OpenParameters() {
    FileRequest request;
    request.title = tr("Open parameter file");
    request.filter = tr(kParameterFilter);
    request.defaultSuffix = QStringLiteral("PRM");
    request.folder = m_openFolder;
    const QString fileName = m_dialogs->OpenFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { LoadParameterFile(fileName); });
}

void MainWindow::LoadParameterFile(const QString& fileName) {
    OpenParameterFile(PathOf(fileName), m_controller->params);
    m_openFolder = QFileInfo(fileName).absolutePath();
    m_controller->ShowParameters();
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
    RunCommand(*m_messages, [&] { OpenStartupFile(PathOf(fileName), handlers); });
}

void MainWindow::SaveParameters() {
    FileRequest request;
    request.title = tr("Save parameter file");
    request.filter = tr(kParameterFilter);
    request.defaultSuffix = QStringLiteral("PRM");
    request.folder = m_saveFolder;
    request.fileName = QString::fromStdString(m_controller->runTitle) + QStringLiteral(".PRM");
    const QString fileName = m_dialogs->SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    if (!RunCommand(*m_messages,
                    [&] { SaveParameterFile(PathOf(fileName), m_controller->params); })) {
        return;
    }
    m_saveFolder = QFileInfo(fileName).absolutePath();
}

void MainWindow::SaveResults() {
    // No current results (no run yet, or the parameters changed since): nothing to write.
    if (m_controller->runTitle.empty()) {
        return;
    }
    FileRequest request;
    request.title = tr("Save model results in STRAVON file");
    request.filter = tr("STRAVON Pb-Pb (*.YK3)");
    request.defaultSuffix = QStringLiteral("YK3");
    request.fileName = QString::fromStdString(m_controller->runTitle) + QStringLiteral(".YK3");
    const QString fileName = m_dialogs->SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] {
        ExportResultFile(PathOf(fileName), m_controller->runTitle, m_controller->headerNumber,
                         m_controller->exportTable);
    });
}

void MainWindow::Calculate() {
    // A session just opened hands its seed to the next run, so that Calculate repeats its run.
    RunWithSeed(std::exchange(m_sessionSeed, std::nullopt));
}

void MainWindow::RepeatLastRun() {
    RunWithSeed(m_lastSeed);
}

void MainWindow::ExportResultsCsv() {
    // No current results (no run yet, or the parameters changed since): nothing to write.
    if (m_controller->runTitle.empty()) {
        return;
    }
    FileRequest request;
    request.title = tr("Export results as CSV");
    request.filter = tr("Comma-separated values (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.folder = m_saveFolder;
    request.fileName = QString::fromStdString(m_controller->runTitle) + QStringLiteral(".csv");
    const QString fileName = m_dialogs->SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages,
               [&] { WritePointTableCsv(PathOf(fileName), m_controller->run.points); });
}

void MainWindow::SaveSession() {
    FileRequest request;
    request.title = tr("Save session");
    request.filter = tr(kSessionFilter);
    request.defaultSuffix = QStringLiteral("vandrel");
    request.folder = m_saveFolder;
    const QString fileName = m_dialogs->SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] {
        m_samplesPage->CommitGridEdit();
        SessionState state = CaptureWindowSession(
            *m_definition, m_samplesPage->ShowSamples()->isChecked(), m_table, m_lastSeed);
        state.charts = CaptureChartViews(m_charts, m_sessionViews);
        SaveSessionFile(PathOf(fileName), state);
    });
}

void MainWindow::OpenSession() {
    FileRequest request;
    request.title = tr("Open session");
    request.filter = tr(kSessionFilter);
    request.folder = m_openFolder;
    const QString fileName = m_dialogs->OpenFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(*m_messages, [&] { LoadSessionFile(fileName); });
}

void MainWindow::LoadSessionFile(const QString& fileName) {
    // Read and checked whole before anything on the page or in the table changes.
    const SessionState state = OpenSessionFile(PathOf(fileName));
    RestoreWindowPage(state, *m_definition, *m_definition);
    if (const auto show = state.buttons.find(kShowSamples); show != state.buttons.end()) {
        m_samplesPage->ShowSamples()->setChecked(show->second);
    }
    // Its samples replace the table as an import does, as one step.
    m_samplesPage->History()->Record(tr("session open"),
                                     [&] { m_table.ReplaceRecords(state.samples); });
    m_samplesPage->Refresh();
    m_lastSeed = state.seed;
    m_sessionSeed = state.seed;
    for (ChartPage* chart : m_charts) {
        if (const ChartView* view = ViewOfChart(state.charts, chart->Def().number)) {
            chart->ShowLegend(view->legend);
        }
    }
    m_sessionViews = state.charts;
}

void MainWindow::RunWithSeed(std::optional<std::uint64_t> seed) {
    if (m_seededRandom != nullptr) {
        const std::uint64_t used = seed ? *seed : ClockSeed();
        m_seededRandom->Restart(used);
        m_lastSeed = used;
        m_statusPanels[2]->setText(tr("Seed %1").arg(used));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_samplesPage->CommitGridEdit();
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
