// SPDX-License-Identifier: GPL-3.0-or-later
#include "row_change.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace vandrel {

// Finds the run of rows in which two tables differ, swaps such a run in place, and tells whether a
// table equals the result of undoing a change. DiffRows walks in from both ends and copies what is
// left between, so the run's position and its two sides make up a RowChange. ExchangeRows hands
// back the rows it takes out, which makes its result the replacement for the opposite exchange at
// the same position. UndoesChange works by comparison alone and builds no table.
std::optional<RowChange> DiffRows(const std::vector<SampleRecord>& before,
                                  const std::vector<SampleRecord>& after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) {
        ++head;
    }
    if (head == before.size() && head == after.size()) {
        return std::nullopt;
    }
    // The shared end may not reach into the shared start.
    std::size_t tail = 0;
    // With two equal rows before and three of the same after, head is 2 and the bound is 0, so the
    // change is one row inserted at 2. Without the bound tail would reach 2 and the removed run
    // would end before it starts.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const auto from = [](const std::vector<SampleRecord>& rows, std::size_t first,
                         std::size_t last) {
        return std::vector<SampleRecord>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                         rows.begin() + static_cast<std::ptrdiff_t>(last));
    };
    return RowChange{head, from(before, head, before.size() - tail),
                     from(after, head, after.size() - tail)};
}

std::vector<SampleRecord> ExchangeRows(std::vector<SampleRecord>& rows, std::size_t at,
                                       std::size_t count, std::vector<SampleRecord> replacement) {
    // Subtracting at, once it is known to be within the table, avoids the sum at + count, which
    // could wrap around for a huge count.
    if (at > rows.size() || count > rows.size() - at) {
        throw std::out_of_range("the rows to exchange are not within the table");
    }
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    // Moving leaves the run's rows with unspecified contents, so each of them has to be
    // overwritten or erased below.
    std::vector<SampleRecord> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    // Overwrite the common part in place and insert or erase only the difference, so that an
    // edit of one row in a long table moves no other row.
    const std::size_t common = std::min(count, replacement.size());
    std::move(replacement.begin(), replacement.begin() + static_cast<std::ptrdiff_t>(common),
              first);
    // Three rows for one overwrite that one and insert two before last. Inserting may invalidate
    // first and last, so neither is used afterwards.
    if (replacement.size() > count) {
        rows.insert(
            last,
            std::make_move_iterator(replacement.begin() + static_cast<std::ptrdiff_t>(common)),
            std::make_move_iterator(replacement.end()));
    } else {
        rows.erase(first + static_cast<std::ptrdiff_t>(common), last);
    }
    return taken;
}

bool UndoesChange(const RowChange& change, const std::vector<SampleRecord>& after,
                  const std::vector<SampleRecord>& current) {
    // The rows of after outside the inserted run. With 5 rows, 2 inserted and 1 removed, kept is 3
    // and current must hold 4. The min keeps the subtraction from wrapping.
    const std::size_t kept = after.size() - std::min(after.size(), change.inserted.size());
    if (change.at > after.size() || change.inserted.size() > after.size() - change.at ||
        current.size() != kept + change.removed.size()) {
        return false;
    }
    const auto at = static_cast<std::ptrdiff_t>(change.at);
    const auto afterRun = at + static_cast<std::ptrdiff_t>(change.inserted.size());
    const auto currentRun = at + static_cast<std::ptrdiff_t>(change.removed.size());
    // The first two comparisons pass no end for their second range and rely on the size checks
    // above to stay within it.
    return std::equal(current.begin(), current.begin() + at, after.begin()) &&
           std::equal(change.removed.begin(), change.removed.end(), current.begin() + at) &&
           std::equal(current.begin() + currentRun, current.end(), after.begin() + afterRun,
                      after.end());
}

}  // namespace vandrel
