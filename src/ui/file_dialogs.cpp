// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "files/settings.h"

namespace vandrel {

// Asks the user for a file to open or save and returns the chosen path, or an empty string on
// cancel. Both public methods go through Run, which sets up one QFileDialog from the request and
// repeats it until there is an answer to return. DialogStartFolder supplies its folder and falls
// back to the default when the requested one is empty or not an existing folder.
QString DialogStartFolder(const QString& requested) {
    if (!requested.isEmpty() && QFileInfo(requested).isDir()) {
        return requested;
    }
    return QString::fromStdString(DefaultParameterFolder().string());
}

namespace {

QString Run(QWidget* parent, const FileRequest& request, bool save) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setDirectory(DialogStartFolder(request.folder));
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (request.suffixFromFilter) {
        // Until the user picks a filter, the default suffix set above stays in force.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             // "PNG image (*.png)" -> "png"
                             const qsizetype dot = filter.indexOf(QStringLiteral("*."));
                             // In "PNG image (*.png)" the star is at 11 and the bracket at 16, so
                             // three characters from 13 give "png". A filter such as "(*)" leaves
                             // the suffix alone.
                             const qsizetype end =
                                 filter.indexOf(QRegularExpression(QStringLiteral("[ );]")), dot);
                             if (dot >= 0 && end > dot) {
                                 dialog.setDefaultSuffix(filter.mid(dot + 2, end - dot - 2));
                             }
                         });
    }
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return {};
        }
        const QString chosen = dialog.selectedFiles().front();
        // Only a save under a new name with confirmCreate set goes on to the question; answering
        // No shows the same dialog again.
        if (!save || !request.confirmCreate || QFileInfo::exists(chosen)) {
            return chosen;
        }
        const auto answer = QMessageBox::question(
            &dialog, request.title,
            QCoreApplication::translate("vandrel::FileDialogs",
                                        "%1 does not exist.\nDo you want to create it?")
                .arg(QFileInfo(chosen).fileName()));
        if (answer == QMessageBox::Yes) {
            return chosen;
        }
    }
}

}  // namespace

QString QtFileDialogs::OpenFileName(const FileRequest& request) {
    return Run(m_parent, request, false);
}

QString QtFileDialogs::SaveFileName(const FileRequest& request) {
    return Run(m_parent, request, true);
}

}  // namespace vandrel
