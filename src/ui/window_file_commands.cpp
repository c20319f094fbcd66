// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_file_commands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "chart_output.h"
#include "file_dialogs.h"

namespace vandrel {
namespace {

// The context must be the same as in the QT_TRANSLATE_NOOP marks of the table below; under another
// one the lookup finds nothing and the text stays as written.
QString Tr(const char* text) {
    return QCoreApplication::translate("vandrel::MainWindow", text);
}

// One row per kind of file. The texts are kept untranslated and go through Tr only when Ask builds
// a request, so they follow the translation in use at that moment. A null filter stands for the
// one PictureFilter gives.
struct RequestDef {
    FileKind kind;
    bool save;
    const char* title;
    const char* filter;
    const char* suffix;
    bool startsInFolder;  // in the remembered folder of its direction
};

constexpr RequestDef kRequests[] = {
    {FileKind::OpenParameters, false,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Open parameter file"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Parameters (*.PRM)"), "PRM", true},
    {FileKind::SaveParameters, true,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save parameter file"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Parameters (*.PRM)"), "PRM", true},
    {FileKind::ExportResults, true,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save model results in STRAVON file"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "STRAVON Pb-Pb (*.YK3)"), "YK3", false},
    {FileKind::ExportResultsCsv, true,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Export results as CSV"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Comma-separated values (*.csv)"), "csv", true},
    {FileKind::OpenSession, false, QT_TRANSLATE_NOOP("vandrel::MainWindow", "Open session"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Vandrel sessions (*.vandrel)"), "", true},
    {FileKind::SaveSession, true, QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save session"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Vandrel sessions (*.vandrel)"), "vandrel", true},
    {FileKind::ExportGraph, true, QT_TRANSLATE_NOOP("vandrel::MainWindow", "Export graph"), nullptr,
     "jpg", false},
    {FileKind::SaveSamplesCopy, true, QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save samples as"),
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Sample tables (*.XML)"), "XML", true},
};

// A linear search by kind, so the order of the rows is free except for the first, which is the
// fallback.
const RequestDef& DefOf(FileKind kind) {
    for (const RequestDef& def : kRequests) {
        if (def.kind == kind) {
            return def;
        }
    }
    // A kind without a row would get the request for opening a parameter file, even for a save, so
    // each new FileKind needs its own row.
    return kRequests[0];
}

}  // namespace

void WindowFileCommands::StartIn(const QString& folder) {
    m_openFolder = folder;
    m_saveFolder = folder;
}

// Asking leaves both remembered folders as they are; they move only through Opened and Saved, so a
// cancelled dialog or a failed command does not change where the next one starts.
QString WindowFileCommands::Ask(FileKind kind, const QString& runTitle) const {
    const RequestDef& def = DefOf(kind);
    FileRequest request;
    request.title = Tr(def.title);
    request.filter = def.filter != nullptr ? Tr(def.filter) : PictureFilter();
    request.defaultSuffix = QString::fromLatin1(def.suffix);
    // The other kinds leave the request's folder empty.
    if (def.startsInFolder) {
        request.folder = def.save ? m_saveFolder : m_openFolder;
    }
    switch (kind) {
        case FileKind::SaveParameters:
        case FileKind::ExportResults:
        case FileKind::ExportResultsCsv:
            // A run titled "Basin" is proposed as "Basin.PRM", "Basin.YK3" or "Basin.csv",
            // depending on the row's suffix.
            request.fileName = runTitle + QLatin1Char('.') + request.defaultSuffix;
            break;
        case FileKind::ExportGraph:
            request.fileName = QStringLiteral("Vandrel.jpg");
            request.confirmCreate = true;
            break;
        // Sessions, the samples copy and opened files get no proposed name, and runTitle is
        // ignored for them.
        default:
            break;
    }
    return def.save ? m_dialogs.SaveFileName(request) : m_dialogs.OpenFileName(request);
}

void WindowFileCommands::Opened(const QString& fileName) {
    // absolutePath drops the file name: "/data/run.PRM" leaves "/data".
    m_openFolder = QFileInfo(fileName).absolutePath();
}

void WindowFileCommands::Saved(const QString& fileName) {
    m_saveFolder = QFileInfo(fileName).absolutePath();
}

}  // namespace vandrel
