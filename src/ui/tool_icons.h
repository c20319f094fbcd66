#pragma once

#include <QIcon>

// Small icons drawn in code for the tools the platform's standard icon set lacks.
namespace vandrel {

enum class ToolIcon { ZoomIn, ZoomOut, ZoomRect, Pan, Reset, Copy, Save, Print };

QIcon MakeToolIcon(ToolIcon tool);

}  // namespace vandrel
