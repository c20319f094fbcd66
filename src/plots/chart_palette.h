// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart_catalog.h"

// The colour sets the charts can be drawn in. The catalogue's own colours are the look users of
// the program know; their red against green and their pale yellow and cyan on white are hard to
// tell apart for many readers, so a second set takes the Okabe-Ito colours, which stay distinct
// under the common colour-vision deficiencies, and dashes the secondary isochron so that it
// differs from the primary one by more than its hue.
namespace vandrel {

enum class ChartPalette { Standard, ColourBlindSafe };

// The series as drawn in the palette: the catalogue's look for the standard palette; in the
// colour-blind safe one each catalogue colour replaced by its Okabe-Ito counterpart.
SeriesDef InPalette(const SeriesDef& def, ChartPalette palette);

// The Okabe-Ito counterpart of a catalogue colour (black stays black).
Rgb ColourBlindSafe(Rgb catalogueColour);

}  // namespace vandrel
