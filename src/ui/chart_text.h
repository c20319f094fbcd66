// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "samples/sample_isochron_text.h"

class QCPAbstractPlottable;

// The chart catalogue's texts (captions, axis titles, series titles) as the window shows them:
// in the user's language. A series keeps its English title beside the shown one, since sessions
// name legend entries in English whatever the language of the window that saved them.
namespace vandrel {

// A caption or title of the catalogue, translated in the context "vandrel::Charts".
QString ChartText(std::string_view english);

// Gives the series its translated name and keeps the English title for SeriesTitle.
void NameSeries(QCPAbstractPlottable& series, std::string_view english);

// The English title a series was named with; its shown name for a series not named so.
std::string SeriesTitle(const QCPAbstractPlottable& series);

// The phrases of the sample isochrons' texts and figures, translated in "vandrel::Isochron".
IsochronPhrases TranslatedIsochronPhrases();

}  // namespace vandrel
