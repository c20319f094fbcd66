// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/ragged_rows.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vandrel {
namespace {

// Compares the field count of each row in a span with that of the first row and gathers the rows
// that differ into one sentence, which RaggedRowsNote returns, or an empty string when there is
// nothing to report.
constexpr std::size_t kRowsNamed = 10;

std::string Fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

}  // namespace

std::string RaggedRowsNote(const Workbook& book, int firstRow, int lastRow) {
    // The counts were taken as the text was read; a workbook has none.
    const std::vector<std::size_t>& counts = book.FieldCounts();
    if (counts.empty() || firstRow < 1 || lastRow < firstRow) {
        return {};
    }
    const std::size_t header = counts.front();
    std::string named;
    std::size_t ragged = 0;
    const std::size_t last = std::min(counts.size(), static_cast<std::size_t>(lastRow));
    // Rows count from 1 and counts from 0, hence row - 1 below. With 5 counts and a lastRow of 9,
    // last is 5 and the highest index read is 4.
    for (std::size_t row = static_cast<std::size_t>(firstRow); row <= last; ++row) {
        const std::size_t fields = counts[row - 1];
        if (row == 1 || fields == 0 || fields == header) {
            continue;
        }
        // ragged also goes up past the limit, so the total stays right: of 12 such rows ten are
        // named, and the note opens with 12 and ends in ", ...".
        if (++ragged <= kRowsNamed) {
            named += (ragged > 1 ? ", row " : "row ") + std::to_string(row) + " (" +
                     Fields(fields) + ")";
        }
    }
    if (ragged == 0) {
        return {};
    }
    return std::to_string(ragged) + (ragged == 1 ? " of the rows holds" : " of the rows hold") +
           " another number of fields than the header row (" + Fields(header) + "): " + named +
           (ragged > kRowsNamed ? ", ..." : "") + ".";
}

}  // namespace vandrel
