#pragma once

#include <functional>

#include <QSize>
#include <QString>

class QIODevice;
class QWidget;

// The one way a chart becomes a picture file, for "Export graph" and a chart page's Save.
namespace vandrel {

// The size a chart is drawn at away from the screen: its size on the screen, or a usable size for
// a chart hidden until the first run, which may never have been laid out.
QSize ChartDrawingSize(const QWidget& plot);

// Writes the file whole or not at all: `draw` writes the picture into the device and returns
// false when it could not. Throws a UserError naming the file.
void WriteChartFile(const QString& fileName, const std::function<bool(QIODevice&)>& draw);

}  // namespace vandrel
