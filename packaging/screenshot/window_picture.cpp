// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the picture of one X window, found by its id, as PNG: the build's screenshot of the
// program's real window on a virtual display, for the AppStream metadata.
// Usage: window_picture WINDOW_ID OUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: window_picture WINDOW_ID OUT.png\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    bool ok = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr) {
        std::cerr << "window_picture: no window " << argv[1] << " or no screen\n";
        return 1;
    }
    const QPixmap picture = screen->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << "window_picture: cannot save the picture of " << argv[1] << " as " << argv[2]
                  << '\n';
        return 1;
    }
    return 0;
}
