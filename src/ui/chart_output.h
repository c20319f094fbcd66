// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QCPPainter;
class QPrinter;

// What leaves a chart page: its pictures (PNG, SVG, PDF; JPEG and BMP too from the File menu),
// its printouts with their preview, and its copies to the clipboard (the picture, or the
// numbers behind it).
namespace vandrel {

class ChartPage;
class FileDialogs;
class UserMessages;

// Draws the chart as every picture and printout shows it: under a title (the caption and the
// run's title), its legend without check boxes, on white.
void DrawChartOutput(const ChartPage& chart, QCPPainter* painter, int width, int height);

// The size of the chart's pictures: that of the chart as its page shows it, also while the page
// is not on the screen (a page never shown yet is laid out at the size it will have).
QSize ChartOutputSize(const ChartPage& chart);

// The chart drawn at its full size on white.
QImage ChartPicture(const ChartPage& chart);

// Writes the chart as PNG, SVG or PDF (by the file's extension), whole or not at all.
void SaveChart(const ChartPage& chart, const QString& fileName);

// The File menu's "Export graph": writes the chart in the format the file's extension names,
// PNG, JPEG (.jpg, .jpeg), BMP, SVG or PDF, and as a Windows bitmap under any other name, whole
// or not at all.
void ExportChart(const ChartPage& chart, const QString& fileName);

// The name filter of the formats "Export graph" writes, "Pictures (*.bmp *.jpg ...)" first.
QString PictureFilter();

// Where a chart of `chart` size lands on a page of `page` size: scaled to fit with its
// proportions kept and centred, or stretched over the whole page.
QRectF PlaceOnPage(const QSizeF& chart, const QSizeF& page, bool proportional);

// Draws the chart on one page of a printer, at the screen's scale so that fonts keep their size,
// proportional or stretched as the chart's page says. A printer that cannot start raises an
// error.
void RenderChart(const ChartPage& chart, QPrinter* printer);

// Prints the chart on one landscape page of the printer, without a dialog; the printer's own
// orientation is back as it was afterwards, also when printing fails.
void PrintChart(const ChartPage& chart, QPrinter& printer);

// The page's Save button: asks for a file name (PNG, SVG or PDF) and saves the chart there.
void SaveChartAs(const ChartPage& chart, FileDialogs& dialogs, UserMessages& messages);

// The page's Print preview button: a landscape preview with a "Proportional" box that the chart
// keeps for its later printouts. With a note (there is no printer) the note stands in its tool
// bar and its Print writes a PDF file.
void ShowPrintPreview(ChartPage& chart, UserMessages& messages, const QString& note = {});

// The visible series as tab-separated x and y columns under their titles.
QString ChartDataText(const ChartPage& chart);

// The page's copy buttons: the chart as a picture, or its numbers ready to paste into a
// spreadsheet.
void CopyChartPicture(const ChartPage& chart);
void CopyChartData(const ChartPage& chart);

}  // namespace vandrel
