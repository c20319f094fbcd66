// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit_worker.h"

#include <utility>

#include <QThread>

namespace vandrel {

// Runs FitModel on a thread of its own and hands the outcome back to the window's thread. Start
// clears the last outcome and launches the thread; while it runs, progress and the cancel request
// cross between the threads through m_progress. The result, the error and the cancelled flag have
// no lock, so they are to be read only after Finished.
void FitWorker::Progress::Report(double value, std::string_view name) {
    fraction.store(value);
    const std::lock_guard<std::mutex> lock(stageLock);
    stage.assign(name);
}

FitWorker::FitWorker(QObject* parent) : QObject(parent) {}

FitWorker::~FitWorker() {
    if (m_thread != nullptr) {
        // The fit writes to this object's members, so its thread must have returned before they
        // are destroyed.
        m_progress.cancel.store(true);
        m_thread->wait();
        delete m_thread;
    }
}

std::string FitWorker::Stage() const {
    const std::lock_guard<std::mutex> lock(m_progress.stageLock);
    return m_progress.stage;
}

void FitWorker::Start(FitRequest request) {
    if (m_thread != nullptr) {
        return;
    }
    m_result.reset();
    m_error = nullptr;
    m_cancelled = false;
    m_progress.cancel.store(false);
    m_progress.fraction.store(0.0);
    m_thread = QThread::create([this, request = std::move(request)] {
        try {
            m_result = FitModel(request, &m_progress);
        } catch (const FitCancelled&) {
            m_cancelled = true;
        } catch (...) {
            m_error = std::current_exception();
        }
    });
    // The thread's finished signal arrives here on the window's thread, after the thread's last
    // write.
    connect(m_thread, &QThread::finished, this, &FitWorker::Ended);
    m_thread->start(QThread::LowPriority);
}

void FitWorker::Cancel() {
    m_progress.cancel.store(true);
}

void FitWorker::Ended() {
    // Cleared before Finished is emitted, so Running() is already false in its slots and one may
    // call Start again.
    QThread* thread = std::exchange(m_thread, nullptr);
    if (thread != nullptr) {
        thread->wait();
        thread->deleteLater();
    }
    emit Finished();
}

}  // namespace vandrel
