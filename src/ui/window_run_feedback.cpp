// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_run_feedback.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "model/translatable.h"
#include "page_control.h"

namespace vandrel {

void WindowRunFeedback::SetStatus(int panel, const std::string& text) {
    if (panel < 0 || panel >= static_cast<int>(m_parts.panels.size())) {
        throw std::out_of_range("No status panel " + std::to_string(panel));
    }
    // Stage 2 tells its text again for every point; painting only a change keeps the run from
    // spending its time repainting the same words.
    QLabel* label = m_parts.panels[static_cast<std::size_t>(panel)];
    // The run's fixed texts are marked for translation; a run title is shown as it is.
    const QString shown = QCoreApplication::translate(kStatusContext, text.c_str());
    if (label->text() == shown) {
        return;
    }
    label->setText(shown);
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
    const int value =
        std::clamp(position, m_parts.progress->minimum(), m_parts.progress->maximum());
    // The bar is full long before the last point: a step that does not move it is not painted.
    if (m_parts.progress->value() == value) {
        return;
    }
    m_parts.progress->setValue(value);
    m_parts.progress->repaint();
}

void WindowRunFeedback::StepProgress() {
    SetProgressPosition(m_position + 1);
}

void WindowRunFeedback::ShowPage(Page page) {
    if (page == Page::Uranogenic && m_holdResultPage) {
        m_resultPageHeld = true;
        return;
    }
    m_parts.pages->SetCurrentPage(page == Page::Definition ? m_parts.definitionPage
                                                           : m_parts.uranogenicPage);
}

void WindowRunFeedback::ShowHeldPage() {
    m_holdResultPage = false;
    if (std::exchange(m_resultPageHeld, false)) {
        ShowPage(Page::Uranogenic);
    }
}

}  // namespace vandrel
