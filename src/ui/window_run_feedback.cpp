#include "window_run_feedback.h"

#include <algorithm>
#include <stdexcept>

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "page_control.h"

namespace vandrel {

void WindowRunFeedback::SetStatus(int panel, const std::string& text) {
    if (panel < 0 || panel >= static_cast<int>(m_parts.panels.size())) {
        throw std::out_of_range("No status panel " + std::to_string(panel));
    }
    m_parts.panels[static_cast<std::size_t>(panel)]->setText(QString::fromStdString(text));
    m_parts.statusBar->repaint();
}

void WindowRunFeedback::SetProgressVisible(bool visible) {
    m_parts.progress->setVisible(visible);
    if (visible) {
        m_parts.progress->repaint();
    }
}

void WindowRunFeedback::SetProgressPosition(int position) {
    m_position = position;
    // A position past the end shows as a full bar; QProgressBar would ignore it instead.
    m_parts.progress->setValue(
        std::clamp(position, m_parts.progress->minimum(), m_parts.progress->maximum()));
    m_parts.progress->repaint();
}

void WindowRunFeedback::StepProgress() {
    SetProgressPosition(m_position + 1);
}

void WindowRunFeedback::ShowPage(Page page) {
    m_parts.pages->SetCurrentPage(page == Page::Definition ? m_parts.definitionPage
                                                           : m_parts.uranogenicPage);
}

}  // namespace vandrel
