// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "model/user_error.h"

namespace vandrel {
namespace {

constexpr char kGuideFile[] = "user-guide.html";

}  // namespace

QStringList UserGuidePlaces(const QString& programFolder) {
    const QDir folder(programFolder);
    // VANDREL_DOC_FROM_BIN is the installed documentation folder as seen from the installed
    // program's folder ("../share/doc/vandrel"), so that any prefix, and a package unpacked
    // elsewhere, finds its own guide.
    return {QDir::cleanPath(folder.filePath(QStringLiteral(VANDREL_DOC_FROM_BIN "/") + kGuideFile)),
            QDir::cleanPath(folder.filePath(QString::fromLatin1(kGuideFile)))};
}

void OpenUserGuide(const QStringList& places, const UrlOpener& open) {
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile()) {
            continue;
        }
        if (!open(QUrl::fromLocalFile(place))) {
            throw UserError(QCoreApplication::translate("vandrel::UserGuide",
                                                        "The user guide %1 could not be shown: no "
                                                        "program to show web pages was found.")
                                .arg(place)
                                .toStdString());
        }
        return;
    }
    throw UserError(
        QCoreApplication::translate("vandrel::UserGuide",
                                    "The user guide was not found. It was looked for as %1.")
            .arg(places.join(QCoreApplication::translate("vandrel::UserGuide", " and as ")))
            .toStdString());
}

}  // namespace vandrel
