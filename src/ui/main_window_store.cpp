// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the sample store on disk: the store is the user's data and may have a
// second writer (the runner, another window on the same store), whose rows are never replaced
// without the user's say.
#include <QEvent>
#include <QFileInfo>
#include <QLabel>

#include "command_boundary.h"
#include "main_window.h"
#include "sample_edit_commands.h"
#include "samples/sample_store.h"
#include "samples/sample_store_keeper.h"
#include "samples_page.h"
#include "user_messages.h"

namespace vandrel {

void MainWindow::ReloadStore() {
    std::optional<std::string> problem;
    m_samplesPage->History()->Record(tr("store reload"), [&] { problem = Store().Load(m_table); });
    m_samplesPage->Refresh();
    if (problem) {
        m_messages->Warning(QString::fromStdString(*problem));
    }
}

bool MainWindow::SaveSamplesToStore() {
    SampleStoreKeeper& store = Store();
    if (store.ChangedOnDisk()) {
        const QString file = QString::fromStdString(store.StorePath().string());
        if (m_table.Records() == store.StoredRecords()) {
            // Nothing of this window's to save: the file's rows stay, and are shown.
            ReloadStore();
            m_statusPanels[1]->setText(tr("Samples reloaded from %1").arg(file));
            return true;
        }
        const int choice = m_messages->Choose(
            tr("The sample store %1 was changed by another program since this window loaded it, "
               "and the samples here were changed too.")
                .arg(file),
            {tr("Keep mine"), tr("Keep the file's"), tr("Save mine as...")});
        if (choice == 1) {
            ReloadStore();
            return true;
        }
        if (choice == 2) {
            const QString copy = m_files->Ask(FileKind::SaveSamplesCopy);
            if (copy.isEmpty()) {
                return false;
            }
            m_table.SaveToFile(copy.toStdString());
            m_files->Saved(copy);
            ReloadStore();
            return true;
        }
        if (choice != 0) {
            return false;  // the question was closed: nothing is replaced
        }
    }
    store.Save(m_table);
    return true;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Back in this window after working in another (a second window, the runner in a terminal):
    // a store changed meanwhile is shown at once when this window has nothing of its own to
    // keep; with changes of its own, the question waits for the next save.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_store) {
        return;
    }
    if (m_store->ChangedOnDisk() && m_table.Records() == m_store->StoredRecords()) {
        RunCommand(*m_messages, [&] {
            ReloadStore();
            m_statusPanels[1]->setText(
                tr("Samples reloaded from %1")
                    .arg(QString::fromStdString(m_store->StorePath().string())));
        });
    }
}

}  // namespace vandrel
