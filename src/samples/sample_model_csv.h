#pragma once

#include <span>
#include <string>

#include "model/pb_model_age.h"
#include "sample_record.h"

// The sample table with its model values as comma-separated text, for spreadsheets and scripts:
// a header row of the store's field names and modelAge, modelMu, modelKappa, then one line per
// row in table order. Numbers use "." and up to 17 significant digits, so that each reads back
// as the same double; an empty ratio or a value that cannot be computed is an empty cell. Text
// holding a comma, a quote or a line break is quoted, with quotes doubled.
namespace vandrel {

// values[i] belongs to rows[i]; rows without values get empty model cells.
std::string SampleModelCsv(std::span<const SampleRecord> rows,
                           std::span<const PbModelValues> values);

// A finite number in the file's form: rounded to 17 significant digits, trailing zeros
// dropped ("18.5", "0.10000000000000001", "1e+22").
std::string CsvNumber(double value);

}  // namespace vandrel
