// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include <QObject>

#include "model/model_fit.h"

class QThread;

// A fit of the model run on a thread of its own, so that the window goes on answering while it
// runs: the window reads its progress when it likes and asks it to stop; the fit checks between
// evaluations of its likelihood and stops there.
namespace vandrel {

class FitWorker : public QObject {
    Q_OBJECT
  public:
    explicit FitWorker(QObject* parent = nullptr);
    // A fit still running is cancelled, and waited for.
    ~FitWorker() override;

    // Starts the fit; one at a time.
    void Start(FitRequest request);
    void Cancel();
    bool Running() const { return m_thread != nullptr; }

    // Of the running fit; read from the window's thread.
    double Fraction() const { return m_progress.fraction.load(); }
    std::string Stage() const;

    // After Finished: the result, or why there is none (the fit's exception, or a cancel).
    const std::optional<FitResult>& Result() const { return m_result; }
    std::exception_ptr Error() const { return m_error; }
    bool WasCancelled() const { return m_cancelled; }

  signals:
    // On the window's thread, once the fit ended in any way.
    void Finished();

  private:
    class Progress : public FitProgress {
      public:
        void Report(double fraction, std::string_view stage) override;
        bool Cancelled() const override { return cancel.load(); }

        std::atomic<double> fraction{0.0};
        std::atomic<bool> cancel{false};
        mutable std::mutex stageLock;
        std::string stage;
    };

    void Ended();

    Progress m_progress;
    QThread* m_thread = nullptr;
    // Written by the fitting thread, read after it finished.
    std::optional<FitResult> m_result;
    std::exception_ptr m_error;
    bool m_cancelled = false;
};

}  // namespace vandrel
