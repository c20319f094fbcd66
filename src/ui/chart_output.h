#pragma once

#include <QImage>
#include <QString>

class QPrinter;

// The File menu's "Export graph" and "Print graph" for the chart of one page.
namespace vandrel {

class ChartPage;

// The chart drawn at its full size on white.
QImage ChartPicture(const ChartPage& chart);

// Writes the chart as a Windows bitmap, whatever the file's extension, whole or not at all.
void ExportChartBitmap(const ChartPage& chart, const QString& fileName);

// Prints the chart on one landscape page of the printer, without a dialog; the printer's own
// orientation is back as it was afterwards, also when printing fails.
void PrintChart(const ChartPage& chart, QPrinter& printer);

// The name filter of the picture formats that Qt can write here, "Pictures (*.bmp *.jpg ...)"
// first.
QString PictureFilter();

}  // namespace vandrel
