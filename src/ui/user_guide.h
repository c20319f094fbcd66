// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

// Help > User guide: the README's user sections as one HTML page, made by the build. A package
// installs it with the documentation (PREFIX/share/doc/vandrel); a build tree keeps its own copy
// beside the program.
namespace vandrel {

// Shows a page in the desktop's browser; false when nothing could show it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Where the guide is looked for, in this order, for a program run from programFolder: the
// documentation installed with it, then the program's own folder.
QStringList UserGuidePlaces(const QString& programFolder);

// Opens the first of the places that holds the guide. Throws a UserError naming every place
// looked at when none does, or naming the file when the opener could not show it.
void OpenUserGuide(const QStringList& places, const UrlOpener& open);

}  // namespace vandrel
