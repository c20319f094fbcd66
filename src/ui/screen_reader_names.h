// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What a screen reader is told about the window, through Qt's accessibility bridge (AT-SPI on
// Linux): page tabs are page tabs, every field is named by its label, every button that shows
// only an icon by its tip, and every chart by its caption.
namespace vandrel {

// Reports the page tabs (tool buttons that only look like check buttons) with the page-tab role.
// Installed once for the whole application.
void ReportPageTabsAsPageTabs();

// Gives each label of the page the field beside it as its buddy (so that a click on the label or
// its mnemonic reaches the field), and each field and button of the Definition page (and the
// Samples page's check box) the name the runner's --list-controls gives it, which says which
// group and which "From" or "To" it is.
void NameDefinitionControls(QWidget& window);

// Names the buttons that show only an icon by their tip, wherever they are in `window`.
void NameIconButtons(QWidget& window);

}  // namespace vandrel
