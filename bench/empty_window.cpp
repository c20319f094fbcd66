// SPDX-License-Identifier: GPL-3.0-or-later
// An empty Qt main window: the floor that start_to_window.sh measures the program's start against.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
