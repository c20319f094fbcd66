// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_menus.h"

#include <optional>
#include <span>

#include <QKeySequence>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "main_window.h"
#include "sample_edit_commands.h"
#include "tool_icons.h"

namespace vandrel {
namespace {

using Command = void (MainWindow::*)();

// A row of the tool bar. The tip serves as both the action's text and its tool tip, and is
// translated when the button is made.
struct ToolEntry {
    const char* objectName;
    // Not used for SaveParameters, whose icon BuildToolBar replaces.
    QStyle::StandardPixmap icon;
    const char* tip;
    Command command;
};

// The tool bar's buttons, left to right.
const ToolEntry kTools[] = {
    {"ExitBtn", QStyle::SP_BrowserStop, QT_TRANSLATE_NOOP("vandrel::MainWindow", "Exit"),
     &MainWindow::Exit},
    {"sbFileOpen", QStyle::SP_DialogOpenButton,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Open parameter file"), &MainWindow::OpenParameters},
    {"sbFileSave", QStyle::SP_FileIcon,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save parameter file"), &MainWindow::SaveParameters},
    {"sbFileSaveSTRAVON", QStyle::SP_DialogSaveButton,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save model results in STRAVON file"),
     &MainWindow::SaveResults},
    {"sbCalculate", QStyle::SP_BrowserReload,
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "Calculate model"), &MainWindow::Calculate},
};

// A menu entry; an entry without an object name is a separator.
struct MenuEntry {
    // Null in an entry written as {}, which leaves the other members null or empty too.
    const char* objectName;
    const char* text;
    // Without a value the action gets no key.
    std::optional<QKeySequence> shortcut;
    Command command;
};

// MainWindow::tr looks texts up under the class's own context, the one named in the
// QT_TRANSLATE_NOOP marks of the tables.
QString Tr(const char* text) {
    return MainWindow::tr(text);
}

// Appends the entries in table order, so the table is the menu's layout from top to bottom. The
// table is read only during the call and may be a local of the caller; the menu owns the actions
// made from it.
void AddEntries(QMenu& menu, std::span<const MenuEntry> entries, MainWindow& window) {
    for (const MenuEntry& entry : entries) {
        if (entry.objectName == nullptr) {
            menu.addSeparator();
            // A separator has no text or command, so it must be skipped before either is used.
            continue;
        }
        QAction* action = menu.addAction(Tr(entry.text));
        action->setObjectName(QString::fromLatin1(entry.objectName));
        if (entry.shortcut) {
            action->setShortcut(*entry.shortcut);
        }
        // With the window as receiver, the connection ends when the window is destroyed. The
        // triggered signal carries a checked flag, which these commands without parameters simply
        // drop.
        QObject::connect(action, &QAction::triggered, &window, entry.command);
    }
}

QMenu* AddMenu(QMenuBar& menus, const char* objectName, const char* text) {
    QMenu* menu = menus.addMenu(Tr(text));
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

// Each button is made from its action in kTools, in the order of that table.
void BuildToolBar(MainWindow& window) {
    QToolBar* tools = window.addToolBar(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "Tools")));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(18, 18));
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolEntry& entry : kTools) {
        // The style's file icon is a blank page that reads as a disabled button.
        const QIcon icon = entry.command == &MainWindow::SaveParameters
                               ? SaveParameterFileIcon()
                               : window.style()->standardIcon(entry.icon);
        QAction* action = tools->addAction(icon, Tr(entry.tip));
        action->setToolTip(Tr(entry.tip));
        // The tool bar creates the button itself when the action is added, so it has to be fetched
        // afterwards. The object name and the fixed size go on this widget, not on the action.
        QWidget* button = tools->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(entry.objectName));
        button->setFixedSize(25, 25);
        QObject::connect(action, &QAction::triggered, &window, entry.command);
    }
}

}  // namespace

// The menu bar shows its titles in the order they are added, so the order of the blocks below is
// the order on screen. The tool bar's actions are separate from the menu's, though both run the
// same window commands.
WindowMenus BuildWindowMenus(MainWindow& window, SampleEditHistory& history) {
    BuildToolBar(window);
    QMenuBar& menus = *window.menuBar();
    // The keys given as QKeySequence standard keys, such as Open, Save and Quit, follow the
    // platform; the session commands name theirs outright.
    const MenuEntry file[] = {
        {"Open1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Open"), QKeySequence::Open,
         &MainWindow::OpenParameters},
        // "&Save" saves the parameter file, as its place in the menu promises.
        {"Save1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Save"), QKeySequence::Save,
         &MainWindow::SaveParameters},
        {"SaveasStravonfile1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "Save as &Stravon file"),
         std::nullopt, &MainWindow::SaveResults},
        {"ExportresultsasCSV1",
         QT_TRANSLATE_NOOP("vandrel::MainWindow", "Export results as CS&V..."), std::nullopt,
         &MainWindow::ExportResultsCsv},
        {},
        {"Opensession1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "Open sessio&n..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &MainWindow::OpenSession},
        {"Savesession1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "S&ave session..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::SaveSession},
        {},
        {"Importsampledata1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Import sample data"),
         std::nullopt, &MainWindow::ImportSamples},
        {},
        {"Printgraph1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Print graph"), std::nullopt,
         &MainWindow::PrintGraph},
        {"Exportgraph1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Export graph"), std::nullopt,
         &MainWindow::ExportGraph},
        {},
        {"Exit1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "E&xit"), QKeySequence::Quit,
         &MainWindow::Exit},
    };
    QMenu* fileMenu = AddMenu(menus, "File1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&File"));
    AddEntries(*fileMenu, file, window);
    WindowMenus kept;
    // Open Recent stands under Open, the command it repeats.
    auto* recent =
        new QMenu(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "Open &Recent")), fileMenu);
    recent->setObjectName(QStringLiteral("OpenRecent1"));
    // Inserting before the action at index 1 puts the submenu between Open1 at 0 and Save1. The
    // index counts on AddEntries having filled the menu and on Open staying its first entry.
    // insertMenu takes no ownership, so the submenu is a child of the File menu.
    fileMenu->insertMenu(fileMenu->actions().at(1), recent);
    kept.recentFiles = recent;

    // Called between File and Calculate so that what it adds to the menu bar stands there.
    AddEditMenu(menus, history, window);

    // A menu title that runs its command when clicked, with no menu under it.
    QAction* calculate =
        menus.addAction(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Calculate")));
    calculate->setObjectName(QStringLiteral("Calculate1"));
    calculate->setShortcut(QKeySequence(Qt::Key_F9));
    calculate->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well ties F9 to the window itself, not just to the title
    // in the menu bar.
    window.addAction(calculate);
    QObject::connect(calculate, &QAction::triggered, &window, &MainWindow::Calculate);
    // The Calculate title runs at a click and has no menu, so its second command lives on the
    // window with its key alone.
    auto* repeat =
        new QAction(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "Repeat last run")), &window);
    repeat->setObjectName(QStringLiteral("Repeatlastrun1"));
    repeat->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    repeat->setShortcutContext(Qt::WindowShortcut);
    // Being the window's child only settles who deletes the action. Its key works because the
    // action is added to a widget here; without this line Shift+F9 would do nothing, as no menu
    // holds the action.
    window.addAction(repeat);
    QObject::connect(repeat, &QAction::triggered, &window, &MainWindow::RepeatLastRun);
    // Calculate's neighbour: the model fitted to the samples rather than run from the page.
    QAction* fit =
        menus.addAction(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "Fi&t model to samples...")));
    // This title also runs its command at a click, but has no shortcut.
    fit->setObjectName(QStringLiteral("Fitmodeltosamples1"));
    QObject::connect(fit, &QAction::triggered, &window, &MainWindow::FitModelToSamples);

    QMenu* view = AddMenu(menus, "View1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&View"));
    kept.view = view;
    kept.colourBlindSafe =
        view->addAction(Tr(QT_TRANSLATE_NOOP("vandrel::MainWindow", "Colour-blind safe colours")));
    kept.colourBlindSafe->setObjectName(QStringLiteral("Colourblindsafecolours1"));
    kept.colourBlindSafe->setCheckable(true);
    // toggled, unlike triggered, is also emitted when code changes the check mark, so setting it
    // through the kept pointer runs the command just as a click does. It passes the new state and
    // stays silent when the state does not change.
    QObject::connect(kept.colourBlindSafe, &QAction::toggled, &window,
                     &MainWindow::UseColourBlindSafeColours);

    // Left empty here; the menu is made now so that its title takes its place between View and
    // Help.
    kept.styles = AddMenu(menus, "Styles1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Styles"));

    const MenuEntry help[] = {
        {"Userguide1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&User guide"),
         QKeySequence(QKeySequence::HelpContents), &MainWindow::ShowUserGuide},
        {"About1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&About"), std::nullopt,
         &MainWindow::ShowAbout},
    };
    // Added last, which puts Help at the end of the bar.
    AddEntries(*AddMenu(menus, "Help1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "&Help")), help,
               window);
    // The kept pointers own nothing: the menus and actions belong to the menu bar or to a menu in
    // it, and are valid only as long as those live.
    return kept;
}

}  // namespace vandrel
