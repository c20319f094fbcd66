// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "files/settings.h"
#include "plots/chart_catalog.h"
#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "session/session_file.h"
#include "user_guide.h"
#include "window_file_commands.h"
#include "window_menus.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPrinter;
class QDragEnterEvent;
class QDropEvent;

namespace vandrel {

class ChartPage;
class DefinitionPageWidget;
class RandomSource;
class MersenneUniformSource;
class ModelController;
class PageControl;
class RecentFilesMenu;
class PlotFiller;
class FileDialogs;
class QcpPlotSink;
class SampleOverlays;
class GrowthCurveOverlay;
class GrowthCurvesMenu;
class SampleStoreKeeper;
class SamplesPage;
class AboutBox;
class FitDialog;
struct FitJob;
class UserMessages;
class WindowRunFeedback;

// What the window needs from outside; the tests replace the message boxes and the generator.
struct MainWindowOptions {
    UserMessages* messages = nullptr;  // null: real message boxes
    RandomSource* random = nullptr;    // null: the program's generator, seeded from the clock
    FileDialogs* dialogs = nullptr;    // null: the real file dialogs
    QPrinter* printer = nullptr;       // null: the system's default printer
    // The per-user application-data folder; none: the user's own (XDG_DATA_HOME or ~/.local/share).
    std::optional<std::filesystem::path> appDataFolder;
    // Help > User guide: the folder the guide is looked for from (none: the program's own) and
    // what shows it (null: the desktop's browser).
    std::optional<QString> programFolder;
    UrlOpener openUrl;
};

// A window's place moved and shrunk as little as needed to lie wholly within the screen's
// available area (a place saved at another scaling or on a larger screen may not).
QRect FitOnScreen(const QRect& place, const QRect& available);

// The main window: tool bar, menu, the Definition page, the thirteen chart pages and the Samples
// page, and the status bar. It puts the pages together and dispatches the commands.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(const MainWindowOptions& options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    PageControl* Pages() const { return m_pages; }
    DefinitionPageWidget* Definition() const { return m_definition; }
    ChartPage* Chart(int number) const;
    ChartPage* Chart(ChartId id) const { return Chart(NumberOf(id)); }
    vandrel::SamplesPage* Samples() const { return m_samplesPage; }
    SampleTable& Table() { return m_table; }
    const Settings& CurrentSettings() const { return m_settings; }
    ModelController& Controller() const { return *m_controller; }
    QString StatusText(int panel) const;
    // The chart of the page being shown; none on the Definition and Samples pages.
    ChartPage* ActiveChart() const;
    SampleOverlays& Overlays() const { return *m_sampleOverlays; }
    // The growth curves drawn beside the reference curve, one overlay per chart of two Pb ratios.
    const std::vector<GrowthCurveOverlay*>& GrowthCurves() const { return m_growthCurves; }
    GrowthCurvesMenu* GrowthCurvesMenuOf() const { return m_growthCurvesMenu; }
    AboutBox* About() const { return m_aboutBox; }
    QMenu* StylesMenu() const { return m_menus.styles; }
    // The fit dialog once it was opened; none before.
    vandrel::FitDialog* FitWindow() const { return m_fitDialog; }
    const std::optional<FitSummary>& LastFit() const { return m_lastFit; }
    // The file named on the command line, dropped on the window or chosen under Open Recent: a
    // parameter file or a session is opened, a workbook or delimited text imported, by its
    // extension. An error is shown in a message box.
    void OpenFileAtStartup(const QString& fileName);
    // The parameter file or session last opened or saved; empty before any.
    const QString& DocumentFile() const { return m_documentFile; }
    QMenu* RecentFiles() const { return m_menus.recentFiles; }

  public slots:
    void Reset();
    void Exit();
    void Calculate();
    void OpenParameters();
    void SaveParameters();
    void SaveResults();
    void ChooseStyle(QAction* entry);
    // View > Colour-blind safe colours: every chart, and every picture and printout of one.
    void UseColourBlindSafeColours(bool on);
    void ExportGraph();
    void PrintGraph();
    void ShowAbout();
    // Help > User guide: the installed guide (the build's own copy in a build tree) in the
    // desktop's browser.
    void ShowUserGuide();
    void ImportSamples();
    // Calculate with the seed of the last run (a run seeded from the clock when there was none).
    void RepeatLastRun();
    void ExportResultsCsv();
    void SaveSession();
    void OpenSession();
    // "Fit model to samples...": the fit dialog, showing the last fit.
    void FitModelToSamples();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildPages();
    void BuildStatusBar();
    void ApplySettings();
    void FollowReferenceModel();
    void DrawGrowthCurves();
    void BuildStylesMenu();
    QPrinter* CurrentPrinter();
    void RestorePlacement();
    void RememberPlacement();
    // The sample store keeper, made on first use; it creates the store's folder when it saves.
    SampleStoreKeeper& Store();
    // Saves the table into the store, unless another program changed the store since this window
    // loaded or saved it: then an unchanged table takes the file's rows, and otherwise the user
    // chooses (keep mine, keep the file's, save mine under another name). False when nothing was
    // decided (the other name was not given). Throws with the message of a failed save.
    bool SaveSamplesToStore();
    // The store's rows as another program left them, as one step that can be undone.
    void ReloadStore();
    // As the Open command once its dialog is answered; throws with the message to show.
    void LoadParameterFile(const QString& fileName);
    void LoadSessionFile(const QString& fileName);
    // The import dialog on a workbook chosen already.
    void ImportSamplesFrom(const QString& fileName);
    // A parameter file or session opened or saved: it heads the recent files and names the
    // window.
    void NoteDocument(const QString& fileName);
    // The recent files as the menu and the settings file hold them.
    void KeepRecentFiles(std::vector<std::string> files);
    // Hands a value still being typed in the sample grid to the table before a run; false when
    // the table refused it (the user was told, naming the cell).
    bool HandOverSampleEdit();
    // The Calculate command; the window's own generator starts from the seed (none: the clock).
    void RunWithSeed(std::optional<std::uint64_t> seed);
    // Status panel 2: the seed of the last run, sized to it, with a tool tip saying what it is.
    void ShowSeed(std::uint64_t seed);
    // The fit of the page's model to the samples whose Show is Y; throws UserError.
    FitJob PrepareFit(const std::array<bool, kFitParamCount>& free);
    // The fit's values typed into the Definition page's fields.
    void ApplyFit(const FitSummary& fit);

    // The shared data: the sample table and the settings, alive as long as the window.
    SampleTable m_table;
    SettingsPaths m_paths;
    Settings m_settings;
    std::unique_ptr<SampleStoreKeeper> m_store;

    std::unique_ptr<UserMessages> m_ownMessages;
    UserMessages* m_messages = nullptr;
    std::unique_ptr<RandomSource> m_ownRandom;
    // The own generator, which takes a seed per run; none when a generator was given.
    MersenneUniformSource* m_seededRandom = nullptr;
    std::optional<std::uint64_t> m_lastSeed;     // shown in status panel 2
    std::optional<std::uint64_t> m_sessionSeed;  // for the first run after a session opens
    // The chart views of a session just opened, whose axis ranges wait for that first run.
    std::vector<ChartView> m_sessionViews;
    std::unique_ptr<FileDialogs> m_ownDialogs;
    FileDialogs* m_dialogs = nullptr;
    std::unique_ptr<WindowFileCommands> m_files;
    PageControl* m_pages = nullptr;
    DefinitionPageWidget* m_definition = nullptr;
    std::array<ChartPage*, kChartCount> m_charts{};
    vandrel::SamplesPage* m_samplesPage = nullptr;
    std::array<QLabel*, 3> m_statusPanels{};
    std::unique_ptr<ModelController> m_controller;
    std::unique_ptr<QcpPlotSink> m_sink;
    std::unique_ptr<PlotFiller> m_filler;
    std::unique_ptr<WindowRunFeedback> m_feedback;
    std::unique_ptr<SampleOverlays> m_sampleOverlays;  // isochrons and ellipses of the samples
    std::vector<GrowthCurveOverlay*> m_growthCurves;
    GrowthCurvesMenu* m_growthCurvesMenu = nullptr;
    WindowMenus m_menus;
    AboutBox* m_aboutBox = nullptr;
    QString m_programFolder;
    UrlOpener m_openUrl;
    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter* m_printer = nullptr;
    ImportMemory m_importMemory;  // the import dialog's From row and To row texts
    QString m_documentFile;
    RecentFilesMenu* m_recentMenu = nullptr;
    bool m_shown = false;
    vandrel::FitDialog* m_fitDialog = nullptr;
    std::optional<FitSummary> m_lastFit;  // kept in a session
};

}  // namespace vandrel
