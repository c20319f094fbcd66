// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

#include "model/number_text.h"
#include "model/pb_model_age.h"
#include "sample_record.h"

// The sample table with its model values as comma-separated text, for spreadsheets and scripts:
// a header row of the store's field names (the five error fields after the nine when a row holds
// one of them) and modelAge, modelMu, modelKappa, then one line per row in table order. Numbers
// use "." and are the shortest text that reads back as the same double; an empty ratio or a value
// that cannot be computed is an empty cell. Text that starts like a spreadsheet formula gets a
// leading "'" (FormulaSafeText), and text holding a comma, a quote or a line break is quoted,
// with quotes doubled.
namespace vandrel {

// values[i] belongs to rows[i]; rows without values get empty model cells.
std::string SampleModelCsv(std::span<const SampleRecord> rows,
                           std::span<const PbModelValues> values);

}  // namespace vandrel
