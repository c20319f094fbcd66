#include "graph_output.h"

#include <algorithm>
#include <stdexcept>

#include <qcustomplot.h>
#include <QImageWriter>
#include <QPrinter>
#include <QSaveFile>

#include "chart_page.h"
#include "model/user_error.h"

namespace vandrel {

QImage ChartPicture(const ChartPage& chart) {
    QCustomPlot* plot = chart.Plot();
    // A chart hidden until the first run may never have been laid out; it gets a usable size.
    const int width = std::max(plot->width(), 400);
    const int height = std::max(plot->height(), 300);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QCPPainter painter(&picture);
    plot->toPainter(&painter, width, height);
    painter.end();
    return picture;
}

void ExportChartBitmap(const ChartPage& chart, const QString& fileName) {
    const QImage picture = ChartPicture(chart);
    // Written beside the target and renamed over it at the end, so a failure leaves no half file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw UserError(
            QStringLiteral("Cannot create %1: %2").arg(fileName, file.errorString()).toStdString());
    }
    if (!picture.save(&file, "BMP")) {
        file.cancelWriting();
        throw UserError(QStringLiteral("Cannot write the picture %1").arg(fileName).toStdString());
    }
    if (!file.commit()) {
        throw UserError(
            QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()).toStdString());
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
