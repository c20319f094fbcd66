// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// Small icons drawn in code for the tools the platform's standard icon set lacks.
namespace vandrel {

enum class ToolIcon {
    ZoomIn,
    ZoomOut,
    ZoomRect,
    Pan,
    Reset,
    Copy,
    CopyData,
    Save,
    Print,
    SaveDocument
};

// Drawn at the sizes tool bars ask for at any screen scale, so that no size is blown up blurred.
QIcon MakeToolIcon(ToolIcon tool);

// "Save parameter file": the desktop theme's document-save icon where the theme has one,
// otherwise a page with a bold arrow into it, which no style shows as a blank or greyed page.
QIcon SaveParameterFileIcon();

}  // namespace vandrel
