// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_output.h"

#include "chart_text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <qcustomplot.h>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QToolBar>

#include "chart_page.h"
#include "checkable_legend_item.h"
#include "command_boundary.h"
#include "file_dialogs.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "model/user_error.h"
#include "plots/series_table_text.h"
#include "qt_text.h"

namespace vandrel {
namespace {

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

// The size a chart is drawn at away from the screen: its size on the screen, or a usable size for
// a chart hidden until the first run, which may never have been laid out.
QSize ChartDrawingSize(const QWidget& plot) {
    return {std::max(plot.width(), 400), std::max(plot.height(), 300)};
}

// The formats a chart is written in, known by the file name's extension.
enum class ChartFormat { Bmp, Jpeg, Png, Svg, Pdf };

std::optional<ChartFormat> FormatOfName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QStringLiteral("bmp")) {
        return ChartFormat::Bmp;
    }
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg")) {
        return ChartFormat::Jpeg;
    }
    if (suffix == QStringLiteral("png")) {
        return ChartFormat::Png;
    }
    if (suffix == QStringLiteral("svg")) {
        return ChartFormat::Svg;
    }
    if (suffix == QStringLiteral("pdf")) {
        return ChartFormat::Pdf;
    }
    return std::nullopt;
}

// JPEG's default quality blurs the thin lines and small text of a chart.
constexpr int kJpegQuality = 92;

// The chart drawn in the format, as the bytes of its file; empty when it could not be drawn.
QByteArray ChartFileBytes(const ChartPage& chart, ChartFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = ChartOutputSize(chart);
    const int width = size.width();
    const int height = size.height();
    bool drawn = false;
    switch (format) {
        case ChartFormat::Bmp:
            drawn = ChartPicture(chart).save(&buffer, "BMP");
            break;
        case ChartFormat::Jpeg:
            drawn = ChartPicture(chart).save(&buffer, "JPEG", kJpegQuality);
            break;
        case ChartFormat::Png: {
            // At the screen's pixel ratio, as sharp as the chart on the screen.
            const double ratio = chart.Plot()->devicePixelRatioF();
            QPixmap picture(QSize(width, height) * ratio);
            picture.setDevicePixelRatio(ratio);
            QCPPainter painter(&picture);
            DrawChartOutput(chart, &painter, width, height);
            painter.end();
            drawn = picture.save(&buffer, "PNG");
            break;
        }
        case ChartFormat::Svg: {
            // Vector lines and text that journals and drawing programs take as they are.
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            svg.setViewBox(QRect(0, 0, width, height));
            svg.setTitle(ChartText(chart.Def().caption));
            QCPPainter painter(&svg);
            DrawChartOutput(chart, &painter, width, height);
            drawn = painter.end();
            break;
        }
        case ChartFormat::Pdf: {
            QPdfWriter writer(&buffer);
            // At the screen's resolution the chart's fonts keep the size they have on the screen.
            const double dpi = ScreenDpi();
            writer.setResolution(static_cast<int>(dpi));
            writer.setPageSize(
                QPageSize(QSizeF(width * 72.0 / dpi, height * 72.0 / dpi), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QCPPainter painter(&writer);
            DrawChartOutput(chart, &painter, width, height);
            drawn = painter.end();
            break;
        }
    }
    return drawn ? bytes : QByteArray();
}

// Writes the chart's file whole or not at all, through the writer every file of the program
// goes through. Throws a UserError naming the file.
void WriteChartFile(const ChartPage& chart, const QString& fileName, ChartFormat format) {
    const QByteArray bytes = ChartFileBytes(chart, format);
    if (bytes.isEmpty()) {
        throw UserError(VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot write the picture %1"),
                        {fileName.toStdString()});
    }
    try {
        WriteFileAtomically(
            std::filesystem::path(fileName.toStdString()),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& error) {
        throw UserError(VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot write %1: %2"),
                        {fileName.toStdString(), error.what()});
    }
}

}  // namespace

void DrawChartOutput(const ChartPage& chart, QCPPainter* painter, int width, int height) {
    QCustomPlot* plot = chart.Plot();
    painter->save();
    painter->fillRect(QRect(0, 0, width, height), Qt::white);
    QStringList lines{ChartText(chart.Def().caption)};
    if (!chart.RunTitle().isEmpty()) {
        lines << chart.RunTitle();
    }
    QFont font = plot->font();
    font.setBold(true);
    const QFontMetrics metrics(font, painter->device());
    const int titleHeight = metrics.height() * static_cast<int>(lines.size()) + 8;
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(QRect(0, 4, width, titleHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
                      lines.join(QLatin1Char('\n')));
    QCPLegend* legend = plot->legend;
    const auto showBoxes = [legend](bool shown) {
        for (int i = 0; i < legend->itemCount(); ++i) {
            if (auto* item = qobject_cast<CheckableLegendItem*>(legend->item(i))) {
                item->SetCheckBoxShown(shown);
            }
        }
    };
    showBoxes(false);
    painter->translate(0, titleHeight);
    plot->toPainter(painter, width, height - titleHeight);
    showBoxes(true);
    painter->restore();
}

QSize ChartOutputSize(const ChartPage& chart) {
    // A page off the screen keeps the size it had when last shown, and one never shown has none
    // yet: it takes the place its page stack gives the page it shows, as it will when shown.
    const QWidget* stack = chart.parentWidget();
    if (!chart.isVisible() && stack != nullptr && stack->layout() != nullptr &&
        chart.layout() != nullptr) {
        // The stack's layout gives its current page the stack's contents, not its own frame.
        const QRect place = stack->contentsRect();
        if (place.isValid()) {
            auto& page = const_cast<ChartPage&>(chart);
            page.AddToolButtons();
            page.setGeometry(place);
            page.layout()->setGeometry(page.contentsRect());
        }
    }
    return ChartDrawingSize(*chart.Plot());
}

QImage ChartPicture(const ChartPage& chart) {
    const QSize size = ChartOutputSize(chart);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QCPPainter painter(&picture);
    DrawChartOutput(chart, &painter, size.width(), size.height());
    painter.end();
    return picture;
}

void SaveChart(const ChartPage& chart, const QString& fileName) {
    const std::optional<ChartFormat> format = FormatOfName(fileName);
    if (format != ChartFormat::Png && format != ChartFormat::Pdf && format != ChartFormat::Svg) {
        throw UserError(ChartPage::tr("Charts are saved as PNG, SVG or PDF files").toStdString());
    }
    WriteChartFile(chart, fileName, *format);
}

void ExportChart(const ChartPage& chart, const QString& fileName) {
    WriteChartFile(chart, fileName, FormatOfName(fileName).value_or(ChartFormat::Bmp));
}

QString PictureFilter() {
    return ChartPage::tr(
        "Pictures (*.bmp *.jpg *.jpeg *.png *.svg *.pdf);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;"
        "PNG (*.png);;SVG (*.svg);;PDF (*.pdf)");
}

QRectF PlaceOnPage(const QSizeF& chart, const QSizeF& page, bool proportional) {
    if (!proportional || chart.isEmpty()) {
        return QRectF(QPointF(0, 0), page);
    }
    const double scale = std::min(page.width() / chart.width(), page.height() / chart.height());
    const QSizeF size = chart * scale;
    return QRectF(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2),
                  size);
}

void RenderChart(const ChartPage& chart, QPrinter* printer) {
    const QSize size = ChartOutputSize(chart);
    // The chart's fonts are sized in points but its lines and markers in pixels: on a printer
    // of finer resolution the text would come out many times too large for the chart. At the
    // screen's resolution both keep the proportions they have on the screen; the page is still
    // sent as vector drawing.
    const int dpi = static_cast<int>(ScreenDpi());
    if (printer->resolution() != dpi) {
        printer->setResolution(dpi);
    }
    QCPPainter painter(printer);
    if (!painter.isActive()) {
        const QString name =
            printer->printerName().isEmpty() ? printer->outputFileName() : printer->printerName();
        throw UserError(VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot print on %1"),
                        {name.toStdString()});
    }
    const bool proportional = chart.Proportional();
    const QRectF place =
        PlaceOnPage(QSizeF(size), QSizeF(printer->width(), printer->height()), proportional);
    painter.translate(place.topLeft());
    if (proportional) {
        const double scale = place.width() / size.width();
        painter.scale(scale, scale);
        DrawChartOutput(chart, &painter, size.width(), size.height());
    } else {
        DrawChartOutput(chart, &painter, static_cast<int>(place.width()),
                        static_cast<int>(place.height()));
    }
}

void PrintChart(const ChartPage& chart, QPrinter& printer) {
    // The printer is the user's for the rest of the session: whatever happens, it gets its own
    // orientation back.
    class OrientationKeeper {
      public:
        explicit OrientationKeeper(QPrinter& printer)
            : m_printer(printer), m_orientation(printer.pageLayout().orientation()) {}
        ~OrientationKeeper() { m_printer.setPageOrientation(m_orientation); }
        OrientationKeeper(const OrientationKeeper&) = delete;
        OrientationKeeper& operator=(const OrientationKeeper&) = delete;

      private:
        QPrinter& m_printer;
        QPageLayout::Orientation m_orientation;
    };
    OrientationKeeper keeper(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
    RenderChart(chart, &printer);
}

void SaveChartAs(const ChartPage& chart, FileDialogs& dialogs, UserMessages& messages) {
    QString proposed = Q(chart.Def().caption);
    proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
    FileRequest request;
    request.title = ChartPage::tr("Save chart");
    request.filter = ChartPage::tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
    request.defaultSuffix = QStringLiteral("png");
    request.suffixFromFilter = true;
    request.fileName = proposed + QStringLiteral(".png");
    const QString fileName = dialogs.SaveFileName(request);
    if (fileName.isEmpty()) {
        return;
    }
    RunCommand(messages, [&] { SaveChart(chart, fileName); });
}

void ShowPrintPreview(ChartPage& chart, UserMessages& messages, const QString& note) {
    // A printer at the screen's resolution: QCustomPlot sizes its fonts in the device's pixels.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!note.isEmpty()) {
        // No printer: the preview's Print writes a PDF file, proposed under the chart's caption.
        QString proposed = Q(chart.Def().caption);
        proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(proposed + QStringLiteral(".pdf")));
    }
    QPrintPreviewDialog dialog(&printer, &chart);
    dialog.setWindowTitle(ChartPage::tr("Print preview - %1").arg(ChartText(chart.Def().caption)));
    auto* proportional = new QCheckBox(ChartPage::tr("Proportional"), &dialog);
    proportional->setObjectName(QStringLiteral("cbProportional"));
    proportional->setChecked(chart.Proportional());
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(proportional);
    }
    if (!note.isEmpty()) {
        // A line of its own below the page, as a status line: the tool bar has no room left.
        auto* label = new QLabel(note, &dialog);
        label->setObjectName(QStringLiteral("lPrintNote"));
        label->setContentsMargins(8, 4, 8, 4);
        if (auto* column = qobject_cast<QBoxLayout*>(dialog.layout())) {
            column->addWidget(label);
        }
    }
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    QObject::connect(proportional, &QCheckBox::toggled, &dialog, [&chart, preview](bool on) {
        chart.SetProportional(on);
        if (preview != nullptr) {
            preview->updatePreview();
        }
    });
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &chart,
                     [&chart, &messages](QPrinter* target) {
                         // An exception must not cross Qt's signal machinery.
                         RunCommand(messages, [&] { RenderChart(chart, target); });
                     });
    dialog.exec();
}

QString ChartDataText(const ChartPage& chart) {
    // Every visible series in the order drawn, those the window adds ("Sample isochron") too.
    QCustomPlot& plot = *chart.Plot();
    std::vector<std::string> titles;
    titles.reserve(static_cast<std::size_t>(plot.plottableCount()));
    std::vector<TitledSeries> shown;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        const QCPAbstractPlottable* plottable = plot.plottable(i);
        if (!plottable->visible()) {
            continue;
        }
        TitledSeries series{titles.emplace_back(plottable->name().toStdString()), {}};
        for (const QPointF& p : PlottablePoints(plottable)) {
            series.points.emplace_back(p.x(), p.y());
        }
        if (!series.points.empty()) {
            shown.push_back(std::move(series));
        }
    }
    return QString::fromStdString(SeriesTableText(shown, chart.Def().x.title, chart.Def().y.title));
}

void CopyChartPicture(const ChartPage& chart) {
    QApplication::clipboard()->setPixmap(chart.Plot()->toPixmap());
}

void CopyChartData(const ChartPage& chart) {
    QApplication::clipboard()->setText(ChartDataText(chart));
}

}  // namespace vandrel
