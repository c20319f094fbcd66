// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "files/standard_output.h"
#include "ui/main_window.h"
#include "ui/translations.h"

namespace {

int UsageFailure(const vandrel::UsageError& e) {
    vandrel::PrintUsageError("vandrel", e.what(), std::cerr);
    return vandrel::kExitUsage;
}

const char* Environment(const char* name) {
    return std::getenv(name);
}

// Writes an answer on standard output; a text that did not arrive fails the command.
template <typename Write>
int Answer(Write write) {
    vandrel::StandardOutput out;
    write(out.Stream());
    try {
        out.Finish();
    } catch (const std::exception& e) {
        vandrel::PrintError("vandrel", e.what(), std::cerr);
        return vandrel::kExitFailure;
    }
    return vandrel::kExitSuccess;
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer before the toolkit looks for a display.
    const std::vector<std::string_view> raw(argv + 1, argv + argc);
    try {
        switch (vandrel::FindStandardOption(raw)) {
            case vandrel::StandardOption::Help:
                return Answer([](std::ostream& out) {
                    out << vandrel::DesktopUsage() << vandrel::DesktopHelp();
                });
            case vandrel::StandardOption::Version:
                return Answer([](std::ostream& out) { vandrel::PrintVersion("vandrel", out); });
            case vandrel::StandardOption::None:
                break;
        }
        vandrel::CheckDesktopOptions(raw);
    } catch (const vandrel::UsageError& e) {
        return UsageFailure(e);
    }
    if (!vandrel::DisplayAvailable(raw, Environment)) {
        vandrel::PrintError("vandrel",
                            "no display to show the window on: DISPLAY and WAYLAND_DISPLAY are "
                            "not set (vandrel-run needs none)",
                            std::cerr);
        return vandrel::kExitFailure;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel"));
    // The desktop entry's reverse-DNS id (packaging/): the desktop finds the window's entry by it.
    QApplication::setDesktopFileName(QStringLiteral("io.github.vandrel.Vandrel"));
    // The window's texts in the user's language; the command line above stays in English.
    vandrel::InstallTranslations(app, vandrel::SystemLanguages());

    // What is left once the toolkit has taken its own options.
    std::vector<std::string> rest;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        rest.push_back(arg.toStdString());
    }
    vandrel::DesktopCommand command;
    try {
        command =
            vandrel::ParseDesktopArguments(std::vector<std::string_view>(rest.begin(), rest.end()));
    } catch (const vandrel::UsageError& e) {
        return UsageFailure(e);
    }

    vandrel::MainWindow window;
    window.show();
    if (command.file) {
        // Once the window is on the screen, so that an error box has it as its parent.
        const QString file = QString::fromStdString(*command.file);
        QTimer::singleShot(0, &window, [&window, file] { window.OpenFileAtStartup(file); });
    }
    return QApplication::exec();
}
