// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit_dialog.h"

#include <cmath>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "command_boundary.h"
#include "fit_worker.h"
#include "model/number_text.h"
#include "qt_text.h"

namespace vandrel {
namespace {

// What each parameter stands for, beside its name in the runner's --fit-free.
constexpr std::array<const char*, kFitParamCount> kMeanings = {
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "time of change (Ma)"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "spread of the time of change (Ma)"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "mean first-stage mu"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "spread of first-stage mu"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "mean relative change of mu"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "spread of the change of mu"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "mean first-stage kappa"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "spread of first-stage kappa"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "mean relative change of kappa"),
    QT_TRANSLATE_NOOP("vandrel::FitDialog", "spread of the change of kappa"),
};

// The progress bar counts in thousandths of the whole fit.
constexpr int kProgressSteps = 1000;

QString Name(std::size_t i) {
    return Q(kFitParamNames[i]);
}

// Shown with six significant digits; nothing where there is no number.
QString Shown(const std::optional<double>& value) {
    // A missing value and one that is infinite or not a number both give an empty cell.
    if (!value || !std::isfinite(*value)) {
        return QString();
    }
    // For example 1234.5678 is shown as 1234.57, and 1234567 as 1.23457e+06.
    return QString::number(*value, 'g', 6);
}

// The shortest text that reads back as the same number, whatever the user's locale.
QString Exact(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return QString();
    }
    return QString::fromStdString(CsvNumber(*value));
}

// Starts without rows; ShowFit sets the row count when there is a fit to show. The cells are
// read-only because the tables only display results.
QTableWidget* Table(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The row must already exist, so set the row count first. The table takes ownership of the items.
void SetRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // The first column names the row and stays left-aligned; the others are right-aligned so
        // that numbers are easier to compare.
        if (column > 0) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        table.setItem(row, column, item);
    }
}

// Looks up in the dialog's translation context the texts that kMeanings only marks for
// translation.
QString Tr(const char* text) {
    return FitDialog::tr(text);
}

}  // namespace

// Creates the widgets, connects them and ends in the idle state without a fit. The context
// supplies what the dialog cannot do alone: preparing a job, showing messages, and taking over a
// finished or applied fit.
FitDialog::FitDialog(FitDialogContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("FitDialog"));
    setWindowTitle(tr("Fit model to samples"));
    m_worker = new FitWorker(this);
    connect(m_worker, &FitWorker::Finished, this, &FitDialog::Ended);
    m_progressTimer = new QTimer(this);
    // Progress is polled from the worker 20 times a second; SetRunning starts and stops the timer
    // with the fit.
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, &FitDialog::ShowProgress);

    auto* freeBox = new QGroupBox(tr("Free parameters (the others stay at the Definition "
                                     "page's values)"),
                                  this);
    auto* freeGrid = new QGridLayout(freeBox);
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        auto* box = new QCheckBox(Name(i) + QStringLiteral(": ") + Tr(kMeanings[i]), freeBox);
        box->setObjectName(QStringLiteral("cbFit") + Name(i));
        // As the runner's --fit-free: every parameter the samples can carry.
        box->setChecked(true);
        // Fills the grid in two columns, left to right: parameter 5 lands in row 2, column 1.
        freeGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        m_free[i] = box;
    }

    m_start = new QPushButton(tr("&Start"), this);
    m_start->setObjectName(QStringLiteral("btFitStart"));
    m_cancel = new QPushButton(tr("Ca&ncel fit"), this);
    m_cancel->setObjectName(QStringLiteral("btFitCancel"));
    // Cancel is available only during a fit; SetRunning switches it together with Start.
    m_cancel->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbFit"));
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    m_stage = new QLabel(this);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(m_start);
    runRow->addWidget(m_cancel);
    runRow->addWidget(m_progress, 1);
    runRow->addWidget(m_stage);
    connect(m_start, &QPushButton::clicked, this, &FitDialog::Start);
    connect(m_cancel, &QPushButton::clicked, this, &FitDialog::Cancel);

    m_parameters =
        Table({tr("Parameter"), tr("Value"), tr("95 % low"), tr("95 % high"), tr("Fit")}, this);
    m_parameters->setObjectName(QStringLiteral("tbFitParameters"));
    m_goodness = new QLabel(this);
    m_goodness->setObjectName(QStringLiteral("lbFitGoodness"));
    // Its two lines keep their room between the two tables, which take what is left.
    m_goodness->setMinimumHeight(2 * m_goodness->fontMetrics().lineSpacing() + 4);
    m_goodness->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_samples = Table({tr("Row"), tr("mu1"), tr("mu2"), tr("Change of mu (%)"), tr("kappa2"),
                       tr("Distance"), tr("Outlier")},
                      this);
    m_samples->setObjectName(QStringLiteral("tbFitSamples"));
    m_warnings = new QPlainTextEdit(this);
    m_warnings->setObjectName(QStringLiteral("mmFitWarnings"));
    m_warnings->setReadOnly(true);
    m_warnings->setMaximumHeight(70);

    auto* buttons = new QDialogButtonBox(this);
    // Copy and Apply have roles that do not close the dialog, so they need connections of their
    // own. Only Close leads to rejected.
    m_copy = buttons->addButton(tr("C&opy"), QDialogButtonBox::ActionRole);
    m_copy->setObjectName(QStringLiteral("btFitCopy"));
    m_apply = buttons->addButton(tr("&Apply to the Definition page"), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(QStringLiteral("btFitApply"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("btFitClose"));
    connect(m_copy, &QPushButton::clicked, this, &FitDialog::Copy);
    connect(m_apply, &QPushButton::clicked, this, &FitDialog::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &FitDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(freeBox);
    layout->addLayout(runRow);
    layout->addWidget(m_parameters, 3);
    layout->addWidget(m_goodness);
    layout->addWidget(m_samples, 2);
    layout->addWidget(m_warnings);
    layout->addWidget(buttons);
    resize(680, 820);
    // Must come after the tables, labels and buttons exist, as it clears them and disables Apply
    // and Copy.
    ShowFit(std::nullopt);
}

FitDialog::~FitDialog() = default;

bool FitDialog::Running() const {
    return m_worker->Running();
}

void FitDialog::Start() {
    // One fit at a time: a second start would replace the row indices that the running fit still
    // needs at its end.
    if (Running()) {
        return;
    }
    std::array<bool, kFitParamCount> free{};
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        free[i] = m_free[i]->isChecked();
    }
    // The order keeps the dialog usable on an error. If preparing or starting throws, SetRunning
    // has not been reached, so the buttons stay in their idle state. An earlier fit stays on
    // display until a new one succeeds.
    RunCommand(m_context.messages, [&] {
        FitJob job = m_context.prepare(free);
        // Kept for Ended, where SummarizeFit needs them to relate the samples of the result to
        // their rows.
        m_rowIndices = std::move(job.rowIndices);
        m_worker->Start(std::move(job.request));
        SetRunning(true);
    });
}

// Only asks the worker to stop. The buttons return to their idle state in Ended, once the worker
// reports that it has finished.
void FitDialog::Cancel() {
    m_worker->Cancel();
    m_stage->setText(tr("Cancelling"));
}

// The Close button, Escape and the window's own close button all arrive here.
void FitDialog::reject() {
    // Closed while it runs: the fit is not wanted any more.
    if (Running()) {
        Cancel();
    }
    QDialog::reject();
}

// Keeps the controls in step with the fit. The free parameters are locked during a run so that the
// boxes keep showing what the fit was started with.
void FitDialog::SetRunning(bool running) {
    m_start->setEnabled(!running);
    m_cancel->setEnabled(running);
    for (QCheckBox* box : m_free) {
        box->setEnabled(!running);
    }
    // Apply and Copy need a fit to work on, so after a failed or cancelled first run they stay
    // disabled.
    m_apply->setEnabled(!running && m_fit.has_value());
    m_copy->setEnabled(!running && m_fit.has_value());
    // Only a start resets the bar and the stage text. At the end they are left as they are, so
    // that what Ended has written stays readable.
    if (running) {
        m_progress->setValue(0);
        m_stage->setText(tr("Fitting"));
        m_progressTimer->start();
    } else {
        m_progressTimer->stop();
    }
}

void FitDialog::ShowProgress() {
    // Rounds to the nearest step: a fraction of 0.1236 gives 124 of 1000, where a plain cast would
    // give 123.
    m_progress->setValue(static_cast<int>(std::lround(m_worker->Fraction() * kProgressSteps)));
    if (m_cancel->isEnabled() && !m_worker->Stage().empty()) {
        m_stage->setText(QString::fromStdString(m_worker->Stage()));
    }
}

// Runs when the worker reports its end, whichever way that came about. It shows the outcome first,
// then frees the controls, then reports an error, and emits FitEnded last, so that listeners find
// the dialog in its final state.
void FitDialog::Ended() {
    // Cancellation is tested first, so a cancelled fit is not shown even if the worker holds a
    // result.
    if (m_worker->WasCancelled()) {
        m_stage->setText(tr("Cancelled"));
    } else if (m_worker->Result()) {
        m_progress->setValue(kProgressSteps);
        m_stage->setText(tr("Done"));
        const FitSummary summary = SummarizeFit(*m_worker->Result(), m_rowIndices);
        ShowFit(summary);
        // The callback is optional; an empty std::function would throw when called.
        if (m_context.fitted) {
            m_context.fitted(summary);
        }
    } else {
        m_stage->setText(tr("Failed"));
    }
    // Comes after ShowFit because it enables Apply and Copy according to m_fit, which ShowFit has
    // just replaced.
    SetRunning(false);
    if (const std::exception_ptr error = m_worker->Error()) {
        // Rethrowing the stored exception inside RunCommand sends a failure of the fit down the
        // same path as an error in any other command of the dialog.
        RunCommand(m_context.messages, [&] { std::rethrow_exception(error); });
    }
    emit FitEnded();
}

// Replaces both the stored fit and the display, so the two cannot differ. Without a value it
// leaves the tables and texts empty.
void FitDialog::ShowFit(const std::optional<FitSummary>& fit) {
    m_fit = fit;
    // Dropping to zero rows deletes the old items, so nothing of an earlier, longer result
    // remains.
    m_parameters->setRowCount(0);
    m_samples->setRowCount(0);
    m_goodness->clear();
    m_warnings->clear();
    if (fit) {
        m_parameters->setRowCount(static_cast<int>(fit->parameters.size()));
        for (std::size_t i = 0; i < fit->parameters.size(); ++i) {
            const FitSummary::Parameter& p = fit->parameters[i];
            SetRow(*m_parameters, static_cast<int>(i),
                   {QString::fromStdString(p.name), Shown(p.value), Shown(p.low), Shown(p.high),
                    p.free ? tr("free") : tr("fixed")});
        }
        // The rows have to exist before SetRow can place cells in them.
        m_samples->setRowCount(static_cast<int>(fit->samples.size()));
        int outliers = 0;
        for (std::size_t i = 0; i < fit->samples.size(); ++i) {
            const FitSummary::Sample& s = fit->samples[i];
            // Counted while the table is filled, for the summary line below.
            outliers += s.outlier ? 1 : 0;
            SetRow(*m_samples, static_cast<int>(i),
                   {QString::number(s.index + 1), Shown(s.mu1), Shown(s.mu2), Shown(s.pctMu),
                    Shown(s.kappa2), Shown(s.distance), s.outlier ? tr("yes") : QString()});
        }
        // Two short lines: a wrapped label is given no room between the two tables.
        m_goodness->setText(tr("-2 log L = %1\n%2 of %3 samples are outliers (beyond the 99 % "
                               "point of chi-square)")
                                .arg(Shown(fit->minus2LogL))
                                .arg(outliers)
                                .arg(fit->samples.size()));
        // The warnings go through FitWarningText for display, whereas ResultText copies their
        // original text.
        QStringList warnings;
        for (const std::string& warning : fit->warnings) {
            warnings << FitWarningText(warning);
        }
        m_warnings->setPlainText(warnings.join(QLatin1Char('\n')));
    }
    // Checks Running as well, because this can be called before the controls are released at the
    // end of a fit.
    m_apply->setEnabled(fit.has_value() && !Running());
    m_copy->setEnabled(fit.has_value() && !Running());
}

// Builds tab-separated text that pastes into a spreadsheet: the parameters with a heading, the
// goodness of fit, the samples with their heading, then any warnings. Numbers go through Exact, so
// they carry more digits than the tables show. Without a fit the text is empty.
QString FitDialog::ResultText() const {
    if (!m_fit) {
        return QString();
    }
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    lines << QStringList{tr("Parameter"), tr("Value"), tr("Low 95%"), tr("High 95%"), tr("Free")}
                 .join(tab);
    for (const FitSummary::Parameter& p : m_fit->parameters) {
        lines << QStringList{QString::fromStdString(p.name), Exact(p.value), Exact(p.low),
                             Exact(p.high), p.free ? tr("yes") : tr("no")}
                     .join(tab);
    }
    lines << tr("-2 log L") + tab + Exact(m_fit->minus2LogL);
    lines << QStringList{tr("Row"),
                         QStringLiteral("mu1"),
                         QStringLiteral("mu2"),
                         tr("Change of mu (%)"),
                         QStringLiteral("kappa2"),
                         tr("Distance"),
                         tr("Outlier")}
                 .join(tab);
    // Row numbers count from 1 as in the table, so index 0 becomes row 1. The outlier column says
    // yes or no, where the table leaves a blank for no.
    for (const FitSummary::Sample& s : m_fit->samples) {
        lines << QStringList{QString::number(s.index + 1),
                             Exact(s.mu1),
                             Exact(s.mu2),
                             Exact(s.pctMu),
                             Exact(s.kappa2),
                             Exact(s.distance),
                             s.outlier ? tr("yes") : tr("no")}
                     .join(tab);
    }
    for (const std::string& warning : m_fit->warnings) {
        lines << QStringLiteral("Warning") + tab + QString::fromStdString(warning);
    }
    // The last line also ends with a line break, so text pasted after it starts on a new line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void FitDialog::Copy() {
    // Without a fit the clipboard keeps what it holds.
    if (m_fit) {
        QApplication::clipboard()->setText(ResultText());
    }
}

void FitDialog::Apply() {
    // Does nothing without a fit or without a callback to receive it. The dialog stays open
    // afterwards, so the user can go on to another fit.
    if (m_fit && m_context.apply) {
        RunCommand(m_context.messages, [&] { m_context.apply(*m_fit); });
    }
}

}  // namespace vandrel
