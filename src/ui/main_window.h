#pragma once

#include <array>
#include <memory>

#include <QMainWindow>

#include "plots/chart_catalog.h"

class QAction;
class QCheckBox;
class QLabel;

namespace vandrel {

class ChartPage;
class DefinitionPageWidget;
class IUniformSource;
class ModelController;
class PageControl;
class PlotFiller;
class QcpPlotSink;
class UserMessages;
class WindowRunFeedback;

// What the window needs from outside; the tests replace the message boxes and the generator.
struct MainWindowOptions {
    UserMessages* messages = nullptr;  // null: real message boxes
    IUniformSource* random = nullptr;  // null: the program's generator, seeded from the clock
};

// The main window: tool bar, menu, the Definition page, the thirteen chart pages and the Samples
// page, and the status bar. It puts the pages together and dispatches the commands.
class TfmPbLoss3 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfmPbLoss3(const MainWindowOptions& options = {}, QWidget* parent = nullptr);
    ~TfmPbLoss3() override;

    PageControl* Pages() const { return m_pages; }
    DefinitionPageWidget* Definition() const { return m_definition; }
    ChartPage* Chart(int number) const;
    QWidget* SamplesPage() const { return m_samplesPage; }
    ModelController& Controller() const { return *m_controller; }
    QString StatusText(int panel) const;

  public slots:
    void FormShow();
    void ExitBtnClick();
    void sbCalculateClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildPages();
    void BuildActions();
    void BuildStatusBar();

    std::unique_ptr<UserMessages> m_ownMessages;
    UserMessages* m_messages = nullptr;
    std::unique_ptr<IUniformSource> m_ownRandom;
    PageControl* m_pages = nullptr;
    DefinitionPageWidget* m_definition = nullptr;
    std::array<ChartPage*, kChartCount> m_charts{};
    QWidget* m_samplesPage = nullptr;
    QCheckBox* m_showSamples = nullptr;
    std::array<QLabel*, 3> m_statusPanels{};
    std::unique_ptr<ModelController> m_controller;
    std::unique_ptr<QcpPlotSink> m_sink;
    std::unique_ptr<PlotFiller> m_filler;
    std::unique_ptr<WindowRunFeedback> m_feedback;
    bool m_shown = false;
};

}  // namespace vandrel
