#include <QApplication>
#include <QTimer>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "ui/main_window.h"

namespace {

int UsageFailure(const vandrel::UsageError& e) {
    std::cerr << e.what() << '\n' << vandrel::DesktopUsage();
    return vandrel::kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer before the toolkit looks for a display.
    const std::vector<std::string_view> raw(argv + 1, argv + argc);
    try {
        switch (vandrel::FindStandardOption(raw)) {
            case vandrel::StandardOption::Help:
                std::cout << vandrel::DesktopUsage() << vandrel::DesktopHelp();
                return vandrel::kExitSuccess;
            case vandrel::StandardOption::Version:
                vandrel::PrintVersion("vandrel", std::cout);
                return vandrel::kExitSuccess;
            case vandrel::StandardOption::None:
                break;
        }
        vandrel::CheckDesktopOptions(raw);
    } catch (const vandrel::UsageError& e) {
        return UsageFailure(e);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel"));
    // The desktop entry's reverse-DNS id (packaging/): the desktop finds the window's entry by it.
    QApplication::setDesktopFileName(QStringLiteral("io.github.vandrel.Vandrel"));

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
