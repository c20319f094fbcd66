#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "chart_page.h"
#include "curve_labels.h"
#include "definition_page_widget.h"
#include "model/model_controller.h"
#include "model/page_fields.h"
#include "model/random_source.h"
#include "page_control.h"
#include "plots/plot_filler.h"
#include "qcp_plot_sink.h"
#include "user_messages.h"
#include "window_run_feedback.h"

namespace vandrel {
namespace {

constexpr const char* kCaption = "U-Th-Pb isotope mobility modelling";

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The run title and the export names use the user's decimal separator when it is one character.
char UserDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

}  // namespace

TfmPbLoss3::TfmPbLoss3(const MainWindowOptions& options, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fmPbLoss3"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vandrel.png")));
    if (options.messages != nullptr) {
        m_messages = options.messages;
    } else {
        m_ownMessages = std::make_unique<MessageBoxMessages>(this);
        m_messages = m_ownMessages.get();
    }
    IUniformSource* random = options.random;
    if (random == nullptr) {
        m_ownRandom = std::make_unique<MersenneUniformSource>();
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
    m_filler = std::make_unique<PlotFiller>(*m_sink, nullptr,
                                            [this] { return m_showSamples->isChecked(); });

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
}

TfmPbLoss3::~TfmPbLoss3() = default;

void TfmPbLoss3::BuildPages() {
    m_pages = new PageControl(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    setCentralWidget(m_pages);
    m_definition = new DefinitionPageWidget(*m_messages, m_pages);
    for (const ChartSpec& spec : Charts()) {
        m_charts[static_cast<std::size_t>(spec.number - 1)] =
            new ChartPage(spec, *m_messages, m_pages);
    }
    m_samplesPage = new QWidget(m_pages);
    m_samplesPage->setObjectName(QStringLiteral("tsSamples"));
    auto* samplesLayout = new QVBoxLayout(m_samplesPage);
    m_showSamples = new QCheckBox(QStringLiteral("Show Samples"), m_samplesPage);
    m_showSamples->setObjectName(Q(kShowSamples));
    samplesLayout->addWidget(m_showSamples);
    samplesLayout->addStretch();

    m_pages->AddPage(m_definition, QStringLiteral("Definition"));
    for (int n = 1; n <= kChartCount; ++n) {
        ChartPage* chart = m_charts[static_cast<std::size_t>(n - 1)];
        m_pages->AddPage(chart, Q(chart->Spec().caption));
        if (n == 6) {
            m_pages->AddPage(m_samplesPage, QStringLiteral("Samples"));
        }
    }
}

void TfmPbLoss3::BuildActions() {
    QStyle* style = this->style();
    QToolBar* tools = addToolBar(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(18, 18));
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto tool = [&](QStyle::StandardPixmap icon, const char* name, const char* tip) {
        QAction* action = tools->addAction(style->standardIcon(icon), QString::fromLatin1(tip));
        action->setToolTip(QString::fromLatin1(tip));
        QWidget* button = tools->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(25, 25);
        return action;
    };
    QAction* exitTool = tool(QStyle::SP_BrowserStop, "ExitBtn", "Exit");
    QAction* openTool = tool(QStyle::SP_DialogOpenButton, "sbFileOpen", "Open parameter file");
    QAction* saveTool = tool(QStyle::SP_FileIcon, "sbFileSave", "Save parameter file");
    QAction* stravonTool = tool(QStyle::SP_DialogSaveButton, "sbFileSaveSTRAVON",
                                "Save model results in STRAVON file");
    QAction* calculateTool = tool(QStyle::SP_BrowserReload, "sbCalculate", "Calculate model");
    connect(exitTool, &QAction::triggered, this, &TfmPbLoss3::ExitBtnClick);
    connect(calculateTool, &QAction::triggered, this, &TfmPbLoss3::sbCalculateClick);

    QMenuBar* menus = menuBar();
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    const auto entry = [&](QMenu* menu, const char* name, const char* text) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QAction* open = entry(file, "Open1", "&Open");
    open->setShortcut(QKeySequence::Open);
    QAction* save = entry(file, "Save1", "&Save");
    save->setShortcut(QKeySequence::Save);
    QAction* stravon = entry(file, "SaveasStravonfile1", "Save as &Stravon file");
    file->addSeparator();
    QAction* import = entry(file, "Importsampledata1", "&Import sample data");
    file->addSeparator();
    QAction* print = entry(file, "Printgraph1", "&Print graph");
    QAction* exportGraph = entry(file, "Exportgraph1", "&Export graph");
    file->addSeparator();
    connect(entry(file, "Exit1", "E&xit"), &QAction::triggered, this, &TfmPbLoss3::ExitBtnClick);
    // The file commands arrive with the files library; until then they cannot be chosen.
    for (QAction* pending :
         {openTool, saveTool, stravonTool, open, save, stravon, import, print, exportGraph}) {
        pending->setEnabled(false);
    }

    // A menu title that runs its command when clicked, with no menu under it.
    QAction* calculate = menus->addAction(QStringLiteral("&Calculate"));
    calculate->setObjectName(QStringLiteral("Calculate1"));
    calculate->setShortcut(QKeySequence(Qt::Key_F9));
    calculate->setShortcutContext(Qt::WindowShortcut);
    addAction(calculate);
    connect(calculate, &QAction::triggered, this, &TfmPbLoss3::sbCalculateClick);

    QMenu* styles = menus->addMenu(QStringLiteral("&Styles"));
    styles->setObjectName(QStringLiteral("Styles1"));
    QAction* windows = styles->addAction(QStringLiteral("Windows"));
    windows->setCheckable(true);
    windows->setChecked(true);

    QMenu* help = menus->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    entry(help, "About1", "&About")->setEnabled(false);
}

void TfmPbLoss3::BuildStatusBar() {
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

ChartPage* TfmPbLoss3::Chart(int number) const {
    return number >= 1 && number <= kChartCount ? m_charts[static_cast<std::size_t>(number - 1)]
                                                : nullptr;
}

QString TfmPbLoss3::StatusText(int panel) const {
    return panel >= 0 && panel < 3 ? m_statusPanels[static_cast<std::size_t>(panel)]->text()
                                   : QString();
}

void TfmPbLoss3::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmPbLoss3::FormShow() {
    m_controller->FormShow();
    for (int n = 1; n <= 10; ++n) {
        m_sink->SetChartVisible(n, false);
    }
    m_pages->SetCurrentPage(m_definition);
    m_controller->runTitle.clear();
}

void TfmPbLoss3::ExitBtnClick() {
    close();
}

void TfmPbLoss3::sbCalculateClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_controller->sbCalculateClick(*m_filler, *m_feedback);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // The run stopped part-way: its progress bar has nothing left to show.
        m_feedback->SetProgressVisible(false);
        m_messages->Error(QString::fromUtf8(e.what()));
    }
}

}  // namespace vandrel
