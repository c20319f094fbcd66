// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;

namespace vandrel {

class MainWindow;
class SampleEditHistory;

// What the window keeps of its menus after building them.
struct WindowMenus {
    QMenu* styles = nullptr;             // filled once the chosen style is applied
    QAction* colourBlindSafe = nullptr;  // View > Colour-blind safe colours
    QMenu* recentFiles = nullptr;        // File > Open Recent, filled from the settings
    QMenu* view = nullptr;               // View, where the growth curves' submenu goes
};

// The tool bar and the menus of the main window, each entry from one table (object name, text,
// shortcut, icon, command), connected to the window's commands.
WindowMenus BuildWindowMenus(MainWindow& window, SampleEditHistory& history);

}  // namespace vandrel
