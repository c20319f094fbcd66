// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "model/run_listener.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

// What the user sees of a model run in progress. The run does not return to the event loop
// until it ends, so every change is painted at once instead of waiting for the next paint event;
// a text or a bar position that is already shown is not painted again.
namespace vandrel {

class PageControl;

class WindowRunFeedback : public RunFeedback {
  public:
    struct Parts {
        QStatusBar* statusBar = nullptr;
        std::array<QLabel*, 3> panels{};
        QProgressBar* progress = nullptr;
        PageControl* pages = nullptr;
        QWidget* definitionPage = nullptr;
        QWidget* uranogenicPage = nullptr;
    };
    explicit WindowRunFeedback(const Parts& parts) : m_parts(parts) {}

    void SetStatus(int panel, const std::string& text) override;
    void SetProgressVisible(bool visible) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ShowPage(Page page) override;

    // The run's last step brings up the "Uranogenic Pb" chart: once shown, the chart is drawn.
    // While held, that page waits for ShowHeldPage, so that what the window adds to the chart
    // after the run (the samples' isochrons and ellipses) is drawn with it, and the chart is
    // drawn once, not twice.
    void HoldResultPage() { m_holdResultPage = true; }
    // Brings up the page held back, if the run asked for it, and holds no longer.
    void ShowHeldPage();

  private:
    Parts m_parts;
    int m_position = 0;
    bool m_holdResultPage = false;
    bool m_resultPageHeld = false;
};

}  // namespace vandrel
