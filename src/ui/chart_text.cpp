// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_text.h"

#include <qcustomplot.h>
#include <QCoreApplication>

#include "model/translatable.h"

namespace vandrel {
namespace {

// Translates the chart catalogue's English texts and names the plot's series with them. NameSeries
// stores the English title as a dynamic property beside the translated name, and SeriesTitle reads
// it back under the same key.
constexpr auto kTitleProperty = "vandrelSeriesTitle";

}  // namespace

QString ChartText(std::string_view english) {
    // A string_view need not end in a zero, which translate() relies on, hence the copy.
    const std::string text(english);
    return QCoreApplication::translate(kChartsContext, text.c_str());
}

void NameSeries(QCPAbstractPlottable& series, std::string_view english) {
    series.setName(ChartText(english));
    series.setProperty(kTitleProperty,
                       QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size())));
}

std::string SeriesTitle(const QCPAbstractPlottable& series) {
    const QVariant title = series.property(kTitleProperty);
    return (title.isValid() ? title.toString() : series.name()).toStdString();
}

IsochronPhrases TranslatedIsochronPhrases() {
    return [](const char* english) {
        return QCoreApplication::translate(kIsochronContext, english).toStdString();
    };
}

}  // namespace vandrel
