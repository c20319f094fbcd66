// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vandrel {

class FileDialogs;

// The kinds of file the window's commands ask for.
enum class FileKind {
    OpenParameters,
    SaveParameters,
    ExportResults,  // the .YK3 export
    ExportResultsCsv,
    OpenSession,
    SaveSession,
    ExportGraph,
    SaveSamplesCopy,  // the window's samples beside a store another program changed
};

// One file-dialog request per kind of file, each starting in the folder where the user last
// opened or saved one: a parameter file, a session or a CSV the user just wrote is usually wanted
// again from the same place.
class WindowFileCommands {
  public:
    explicit WindowFileCommands(FileDialogs& dialogs) : m_dialogs(dialogs) {}

    // Both folders start here (the default parameter folder).
    void StartIn(const QString& folder);
    // The file the user chose; empty when the dialog was cancelled. `runTitle` names the file
    // proposed for a save.
    QString Ask(FileKind kind, const QString& runTitle = QString()) const;
    // After a command succeeded with the file: the next dialog of its direction starts there.
    void Opened(const QString& fileName);
    void Saved(const QString& fileName);

  private:
    FileDialogs& m_dialogs;
    QString m_openFolder;
    QString m_saveFolder;
};

}  // namespace vandrel
