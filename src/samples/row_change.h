// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sample_record.h"

// A change of the sample table as one replaced run of rows: what an undo step keeps. An edited
// cell replaces one row by another, a deleted row is replaced by none, an insert replaces none by
// one, an import replaces them all. Undoing and redoing are the same act, exchanging the run now
// in the table for the one kept, so a step holds only the side that is not in the table.
namespace vandrel {

struct RowChange {
    std::size_t at = 0;
    std::vector<SampleRecord> removed;   // the rows from at before the change
    std::vector<SampleRecord> inserted;  // the rows from at after it

    bool operator==(const RowChange&) const = default;
};

// The smallest run that turns before into after: the rows both share at the start and at the
// end are left out. None when they are equal.
std::optional<RowChange> DiffRows(const std::vector<SampleRecord>& before,
                                  const std::vector<SampleRecord>& after);

// Replaces count rows from at by replacement and returns the rows taken out. Throws
// std::out_of_range when the run is not within the rows.
std::vector<SampleRecord> ExchangeRows(std::vector<SampleRecord>& rows, std::size_t at,
                                       std::size_t count, std::vector<SampleRecord> replacement);

// Whether current is what undoing change (as it was made to before-and-after) would leave of
// after: the change's own rows put back and every other row as it is.
bool UndoesChange(const RowChange& change, const std::vector<SampleRecord>& after,
                  const std::vector<SampleRecord>& current);

}  // namespace vandrel
