// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <qcustomplot.h>

#include "files/settings.h"
#include "model/random_source.h"
#include "ui/chart_page.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/page_control.h"
#include "ui/user_messages.h"

namespace vandrel::test {

// Message boxes answered at once with OK; what they said is kept for the test to look at.
class RecordingMessages : public UserMessages {
  public:
    void Warning(const QString& text) override { warnings << text; }
    void Error(const QString& text) override { errors << text; }
    void Plain(const QString& text) override { plain << text; }
    int Choose(const QString& text, const QStringList& answers) override {
        questions << text + QStringLiteral(" [") + answers.join(QLatin1Char('|')) +
                         QLatin1Char(']');
        return choice;
    }
    QStringList warnings;
    QStringList errors;
    QStringList plain;
    QStringList questions;
    int choice = -1;  // the answer the test gives to every question
};

// File dialogs that answer with the path the test set (empty: cancel) and keep every request.
class RecordingDialogs : public FileDialogs {
  public:
    QString OpenFileName(const FileRequest& request) override {
        opened << request;
        return answer;
    }
    QString SaveFileName(const FileRequest& request) override {
        saved << request;
        return answer;
    }
    QString answer;
    QList<FileRequest> opened;
    QList<FileRequest> saved;
};

// A window as the program opens it, with an application-data folder of its own, recorded
// message boxes and file dialogs, and a seeded generator.
// Before the window is created, prepare may put files (the settings, a sample store) into the
// application-data folder; printer, when given, is the window's current printer.
struct WindowFixture {
    using Prepare = std::function<void(const SettingsPaths&)>;

    QTemporaryDir appData;
    bool prepared;
    QPrinter* printer;
    RecordingMessages messages;
    RecordingDialogs dialogs;
    MersenneUniformSource random{12345};
    MainWindow window;

    MainWindowOptions Options() {
        MainWindowOptions options;
        options.messages = &messages;
        options.random = &random;
        options.dialogs = &dialogs;
        options.printer = printer;
        options.appDataFolder = appData.path().toStdString();
        return options;
    }

    explicit WindowFixture(const Prepare& prepare = {}, QPrinter* printer = nullptr)
        : prepared(Run(prepare)), printer(printer), window(Options()) {
        window.show();
        QApplication::processEvents();
    }

    bool Run(const Prepare& prepare) {
        if (prepare) {
            prepare(SettingsPaths(appData.path().toStdString()));
        }
        return true;
    }

    // Brings a chart's page up and draws the chart afresh, as the user then sees it.
    ChartPage* ShowChart(int chart) {
        window.Pages()->SetCurrentPage(window.Chart(chart));
        QApplication::processEvents();
        window.Chart(chart)->Plot()->replot();
        return window.Chart(chart);
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks a radio button or check box on its indicator, where a click counts even when the
    // button is wider than its text.
    void Choose(const char* name) const {
        QWidget* button = Find(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Replaces a field's text the way a user does: select all, type.
    void Type(const char* field, const QString& text) const {
        QLineEdit* edit = Find<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

}  // namespace vandrel::test
