// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's fit of the model to the samples: the dialog, the request it sends to its
// worker thread, and the fitted values put on the Definition page.
#include <QLabel>

#include "definition_page_widget.h"
#include "fit_dialog.h"
#include "main_window.h"
#include "model/model_controller.h"
#include "model/model_fit_report.h"
#include "model/page_fields.h"
#include "model/user_error.h"
#include "page_control.h"
#include "samples/fit_samples.h"
#include "samples_page.h"

namespace vandrel {

void MainWindow::FitModelToSamples() {
    if (m_fitDialog == nullptr) {
        FitDialogContext context{
            *m_messages,
            [this](const std::array<bool, kFitParamCount>& free) { return PrepareFit(free); },
            [this](const FitSummary& fit) { ApplyFit(fit); },
            [this](const FitSummary& fit) { m_lastFit = fit; }};
        // Not modal: the charts and the table stay in reach while a fit runs.
        m_fitDialog = new FitDialog(std::move(context), this);
        m_fitDialog->ShowFit(m_lastFit);
    }
    m_fitDialog->show();
    m_fitDialog->raise();
    m_fitDialog->activateWindow();
}

FitJob MainWindow::PrepareFit(const std::array<bool, kFitParamCount>& free) {
    m_samplesPage->CommitGridEdit();
    // The model the fit explains starts every system from one composition at T1.
    if (!m_definition->IsChecked(kUniformStart)) {
        throw UserError(tr("The fit starts every system from the uniform start composition at "
                           "T1: choose Uniform start on the Definition page.")
                            .toStdString());
    }
    m_controller->ReadParameters();
    const ModelParameters& page = m_controller->params;
    FitJob job;
    job.request.settings = FitSettingsOf(page);
    job.request.samples = FitSamplesOf(m_table.Records(), RatioErrorsOf(page), job.rowIndices);
    job.request.parameters = FitParametersOf(page);
    job.request.parameters.free = free;
    return job;
}

void MainWindow::ApplyFit(const FitSummary& fit) {
    for (const auto& [field, text] : fit.pageValues) {
        m_definition->SetText(field, text);
        // As if typed: the results of the last run no longer match the page.
        m_controller->FieldEdited(field);
    }
    m_pages->SetCurrentPage(m_definition);
    m_statusPanels[1]->setText(
        tr("The fitted values are on the Definition page; Calculate draws "
           "the fitted population."));
}

}  // namespace vandrel
