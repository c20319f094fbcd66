// SPDX-License-Identifier: GPL-3.0-or-later
// A second floor for start_to_window.sh: the empty main window with one line of text and one of
// the style's standard tool icons. Any window that shows text loads the font database and any
// standard icon looks through the icon themes; the empty window pays neither. It carries the
// empty window's title, so that the script times it in that one's place.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(1000, 700);
    window.addToolBar(QStringLiteral("Tools"))
        ->addAction(window.style()->standardIcon(QStyle::SP_DialogOpenButton),
                    QStringLiteral("Open"));
    window.setCentralWidget(new QLabel(QStringLiteral("One line of text")));
    window.show();
    return QApplication::exec();
}
