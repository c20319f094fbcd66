// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "model/model_fit_types.h"
#include "sample_model.h"
#include "sample_record.h"

// The samples a fit of the model takes, as the window and the runner both take them: the rows
// whose Show is Y, like the isochrons, each with its own errors where it has them.
namespace vandrel {

// The rows whose Show is Y and that have both 206Pb/204Pb and 207Pb/204Pb, with the page's
// errors; rowIndices receives each one's row in the table, counted from 0.
std::vector<FitSample> FitSamplesOf(std::span<const SampleRecord> rows, const RatioErrors& errors,
                                    std::vector<int>& rowIndices);

}  // namespace vandrel
