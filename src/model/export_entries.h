// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model_parameters.h"
#include "model_run.h"

// What a run hands to the result export: its title and one entry per data point.
namespace vandrel {

// "T1 3700 T2 2000 sigma  mu 9.5 to 9.8R %delta mu -10 to 10R": the parameters that tell runs
// apart, each printed with only the digits it has.
std::string RunTitle(const ModelParameters& params, char decimalSeparator);

// Entry 1: the starting composition, flagged so that the regression leaves it out.
ResultExportEntry ZeroEntry(const ModelParameters& params);

// The entry of a model point, named after its percentage change of 238U/204Pb.
ResultExportEntry PointEntry(const ModelPoint& point, const ModelParameters& params,
                             char decimalSeparator);

// The name an entry is written with: its text, or a point's change as "########.#" shows it.
std::string EntryName(const ResultExportEntry& entry);

}  // namespace vandrel
