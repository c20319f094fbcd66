// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "model/model_fit.h"
#include "model/model_fit_summary.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

// "Fit model to samples": which of the ten population parameters are free, Start, the progress
// of the fit on its own thread, Cancel, and the result with its 95 % intervals and the goodness
// of fit, to copy or to put on the Definition page.
namespace vandrel {

class FitWorker;
class UserMessages;

// A fit as the window asks for it: the request and each fitted sample's row in the table.
struct FitJob {
    FitRequest request;
    std::vector<int> rowIndices;
};

struct FitDialogContext {
    UserMessages& messages;
    // The request from the Definition page and the samples whose Show is Y, with these
    // parameters free; throws UserError when there is none to make.
    std::function<FitJob(const std::array<bool, kFitParamCount>& free)> prepare;
    // Puts the fit's values on the Definition page.
    std::function<void(const FitSummary&)> apply;
    // Hears of every fit that ended with a result (the window keeps the last one).
    std::function<void(const FitSummary&)> fitted;
};

class FitDialog : public QDialog {
    Q_OBJECT
  public:
    FitDialog(FitDialogContext context, QWidget* parent = nullptr);
    ~FitDialog() override;

    // The result shown: a fit just made, or the one a session kept; none clears the table.
    void ShowFit(const std::optional<FitSummary>& fit);
    const std::optional<FitSummary>& Fit() const { return m_fit; }
    bool Running() const;
    // What Copy puts on the clipboard: tab-separated lines, numbers in their shortest exact form.
    QString ResultText() const;

    QCheckBox* FreeBox(FitParam p) const { return m_free[Index(p)]; }
    QTableWidget* Parameters() const { return m_parameters; }
    QTableWidget* Samples() const { return m_samples; }
    QProgressBar* Progress() const { return m_progress; }

  public slots:
    void Start();
    void Cancel();
    void Copy();
    void Apply();

  signals:
    // A fit ended: with a result, failed or cancelled.
    void FitEnded();

  protected:
    void reject() override;

  private:
    void Ended();
    void ShowProgress();
    void SetRunning(bool running);

    FitDialogContext m_context;
    FitWorker* m_worker = nullptr;
    QTimer* m_progressTimer = nullptr;
    std::array<QCheckBox*, kFitParamCount> m_free{};
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_apply = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_stage = nullptr;
    QTableWidget* m_parameters = nullptr;
    QTableWidget* m_samples = nullptr;
    QLabel* m_goodness = nullptr;
    QPlainTextEdit* m_warnings = nullptr;
    std::vector<int> m_rowIndices;  // of the fit running
    std::optional<FitSummary> m_fit;
};

}  // namespace vandrel
