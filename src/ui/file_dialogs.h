// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The open and save file dialogs of the file commands. Behind an interface so that the tests
// can answer them with a path of their own.
namespace vandrel {

struct FileRequest {
    QString title;
    QString filter;              // "Parameters (*.PRM)"
    QString defaultSuffix;       // added to a typed name without one, "PRM"
    QString folder;              // where the dialog starts; empty: see DialogStartFolder
    QString fileName;            // proposed name
    bool confirmCreate = false;  // a save dialog also asks before creating a file that is new
    // A typed name without a suffix takes the one of the chosen filter, not defaultSuffix.
    bool suffixFromFilter = false;
};

// The folder a dialog opens in: the requested one when it is a folder that exists, otherwise
// (nothing requested, or a folder not made yet, such as the default data folder before the
// first save) the user's Documents folder, or the home folder when there is none. Never the
// folder the program happened to be started from.
QString DialogStartFolder(const QString& requested);

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // An existing file in an existing folder; empty when the user cancels.
    virtual QString OpenFileName(const FileRequest& request) = 0;
    // A file in an existing folder, after confirming the overwrite of an existing one (and, when
    // asked, the creation of a new one); empty when the user cancels.
    virtual QString SaveFileName(const FileRequest& request) = 0;
};

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}
    QString OpenFileName(const FileRequest& request) override;
    QString SaveFileName(const FileRequest& request) override;

  private:
    QWidget* m_parent;
};

}  // namespace vandrel
