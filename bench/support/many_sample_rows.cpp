// SPDX-License-Identifier: GPL-3.0-or-later
#include "many_sample_rows.h"

#include <string>

namespace vandrel::bench {

// Fills the rows in place, setting number and Show before the filler runs, so a filler can
// override them.
std::vector<SampleRecord> ManySampleRows(std::size_t count, const RatioFiller& fill) {
    std::vector<SampleRecord> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        SampleRecord& row = rows[i];
        row.Sample_No = "ZQ-" + std::to_string(i);
        row.Show = i % 3 ? "Y" : "N";
        // For 4 rows the places are 0, 0.25, 0.5 and 0.75; a zero count skips the division.
        fill(row, i, static_cast<double>(i) / static_cast<double>(count));
    }
    return rows;
}

}  // namespace vandrel::bench
