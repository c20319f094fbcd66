#include "chart_image_file.h"

#include <algorithm>

#include <QSaveFile>
#include <QWidget>

#include "model/user_error.h"

namespace vandrel {

QSize ChartDrawingSize(const QWidget& plot) {
    return {std::max(plot.width(), 400), std::max(plot.height(), 300)};
}

void WriteChartFile(const QString& fileName, const std::function<bool(QIODevice&)>& draw) {
    // Written beside the target and renamed over it at the end, so a failure leaves no half file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw UserError(
            QStringLiteral("Cannot create %1: %2").arg(fileName, file.errorString()).toStdString());
    }
    if (!draw(file)) {
        file.cancelWriting();
        throw UserError(QStringLiteral("Cannot write the picture %1").arg(fileName).toStdString());
    }
    if (!file.commit()) {
        throw UserError(
            QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()).toStdString());
    }
}

}  // namespace vandrel
