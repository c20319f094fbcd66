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

// A growth curve drawn beside the reference curve, by its place among the models on offer (the
// built-in ones, then the user's): its colour, none of the catalogue's in the standard palette,
// and in the colour-blind safe one an Okabe-Ito colour with a dash pattern of its own, since the
// catalogue's series already take those colours.
struct GrowthCurveLook {
    Rgb colour;
    int dashPattern = 0;  // 0 solid, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot
};
GrowthCurveLook GrowthCurveLookOf(std::size_t slot, ChartPalette palette);

}  // namespace vandrel
