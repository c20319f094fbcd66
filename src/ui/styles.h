// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QPalette>
#include <QString>
#include <QStringList>

// The program's visual styles: the platform's own look, named "Windows", and nine looks of the
// program's own, each a Qt style with a palette and a few style-sheet rules.
namespace vandrel {

// "Windows" first, then the program's styles in menu order.
QStringList StyleNames();

// The style's own name for a name given in any letter case; none when no style has that name.
std::optional<QString> FindStyle(const QString& name);

// Makes the named style (any letter case) the look of every window at once and returns its own
// name. A name that no style has changes nothing and gives none.
std::optional<QString> ApplyStyle(const QString& name);

// The name of the style applied last ("Windows" before any).
QString CurrentStyle();

// The palette the desktop gave the program (a dark desktop's dark colours), which the "Windows"
// look shows. The first ApplyStyle takes it from the application before any look replaces it;
// this hands one in instead (the tests' stand-in for a dark desktop).
void KeepDesktopPalette(const QPalette& palette);

}  // namespace vandrel
