#include "chart_output.h"

#include <qcustomplot.h>
#include <QImageWriter>
#include <QPrinter>

#include "chart_image_file.h"
#include "chart_page.h"

namespace vandrel {

QImage ChartPicture(const ChartPage& chart) {
    const QSize size = chart.OutputSize();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QCPPainter painter(&picture);
    chart.DrawOutput(&painter, size.width(), size.height());
    painter.end();
    return picture;
}

void ExportChartBitmap(const ChartPage& chart, const QString& fileName) {
    const QImage picture = ChartPicture(chart);
    WriteChartFile(fileName, [&](QIODevice& file) { return picture.save(&file, "BMP"); });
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
    chart.Render(&printer);
}

QString PictureFilter() {
    QStringList patterns;
    QStringList single;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        patterns << QStringLiteral("*.") + suffix;
        single << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
    }
    return QStringLiteral("Pictures (%1);;%2")
        .arg(patterns.join(QLatin1Char(' ')), single.join(QStringLiteral(";;")));
}

}  // namespace vandrel
