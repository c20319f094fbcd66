// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sample_paste.h"

#include <algorithm>
#include <array>

#include "files/csv_cell_text.h"
#include "model/ascii_text.h"
#include "sheets/workbook_error.h"

namespace vandrel {
namespace {

// A cell's text in a message is cut short: a pasted cell may hold a whole paragraph.
constexpr std::size_t kQuotedCharacters = 40;

std::string_view Trimmed(std::string_view text) {
    return TrimAscii(text, " \t\n\v\f\r");
}

// For 41 ASCII letters the result is the first 40, then "...", all in single quotes.
std::string Quoted(std::string_view text) {
    std::string cut = CutToCharacters(text, kQuotedCharacters);
    if (cut.size() < text.size()) {
        cut += "...";
    }
    return "'" + cut + "'";
}

// Cells of blanks only count as empty, and a row without cells has no text.
bool HasText(const std::vector<std::string>& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return !Trimmed(cell).empty(); });
}

}  // namespace

PasteBlock ReadPasteBlock(std::string_view text, PasteFormat format,
                          const DelimitedTextLimits& limits) {
    PasteBlock block;
    try {
        block = ReadDelimitedFields(
            text, format == PasteFormat::TabSeparated ? std::optional<char>('\t') : std::nullopt,
            "The pasted text", limits);
    } catch (const WorkbookError& e) {
        // A reader failure becomes a PasteError with the reader's message as %1, so a caller that
        // handles PasteError covers this case too.
        throw PasteError(VANDREL_TRANSLATABLE("vandrel::Messages", "Nothing was pasted. %1"),
                         {e.what()});
    }
    // Only rows at the end go. A blank row between filled ones stays, and PlanPaste then empties
    // the fields it covers. A block of blanks only ends up empty, which PlanPaste turns into a
    // plan without changes.
    while (!block.empty() && !HasText(block.back())) {
        block.pop_back();
    }
    return block;
}

PastePlan PlanPaste(const std::vector<SampleRecord>& rows, std::size_t row, std::size_t column,
                    const PasteBlock& block, char decimalSeparator, std::size_t fieldColumns) {
    PastePlan plan;
    // A start row past the end is pulled back to the end, so the block is appended without a gap:
    // for 5 rows and row 9, at is 5 and count becomes 0. It also keeps the subtraction for count
    // from wrapping below zero.
    plan.at = std::min(row, rows.size());
    for (const std::vector<std::string>& cells : block) {
        plan.columns = std::max(plan.columns, cells.size());
    }
    if (block.empty() || plan.columns == 0) {
        return plan;
    }
    // Only rows that exist can be replaced: with 10 rows, at 8 and a block of 3 rows, count is 2
    // while plan.rows grows to 3.
    plan.count = std::min(block.size(), rows.size() - plan.at);
    plan.rows.reserve(block.size());
    // Starts from copies of the present rows, so fields to the left and right of the block keep
    // their values. The resize below then adds empty records for the rows to be appended.
    plan.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(plan.at),
                     rows.begin() + static_cast<std::ptrdiff_t>(plan.at + plan.count));
    plan.rows.resize(block.size());
    std::vector<SampleFieldDefinition> fields(SampleFields().begin(), SampleFields().end());
    // Any count above nine brings in all five error fields; without them, text aimed at column 9
    // or beyond is refused as past the last column.
    if (fieldColumns > kSampleFieldCount) {
        fields.insert(fields.end(), SampleErrorFields().begin(), SampleErrorFields().end());
    }
    // A block is a rectangle: a short row empties the fields it does not reach. Past the last
    // field only the cells a row holds are looked at, so the work follows the block's size.
    const std::size_t fieldsReached =
        std::min(plan.columns, column < fields.size() ? fields.size() - column : 0);
    for (std::size_t i = 0; i < block.size(); ++i) {
        SampleRecord& record = plan.rows[i];
        // Hides the parameter of the same name: from here on row is the table's row number counted
        // from 1, as the messages show it, not the row within the block.
        const std::string row = std::to_string(plan.at + i + 1);
        // With nine fields, column 7 and a block 4 cells wide, fieldsReached is 2. A row of one
        // cell still runs to j = 1 and empties field 8; a row of four cells runs to j = 3, and its
        // last two must be blank.
        for (std::size_t j = 0; j < std::max(block[i].size(), fieldsReached); ++j) {
            const std::string_view text =
                j < block[i].size() ? Trimmed(block[i][j]) : std::string_view();
            const std::size_t target = column + j;
            if (target >= fields.size()) {
                // Blank cells beyond the last column are passed over; only text there refuses the
                // paste.
                if (!text.empty()) {
                    throw PasteError(
                        VANDREL_TRANSLATABLE(
                            "vandrel::Messages",
                            "Nothing was pasted: %1 in row %2 would go past the last column, %3."),
                        {Quoted(text), row, fields.back().title});
                }
                continue;
            }
            const SampleFieldDefinition& field = fields[target];
            // The guard is taken off before the cut, so it does not use up one of the field's
            // characters.
            if (field.isText) {
                // The guard a copy put before a formula-like text is not part of the text.
                TextOf(record, field.field) =
                    CutToCharacters(WithoutFormulaGuard(text), field.width);
                continue;
            }
            std::optional<double>& value = RatioOf(record, field.field);
            if (text.empty()) {
                value.reset();
                continue;
            }
            // Written before it is checked, which does no harm: record belongs to the local plan,
            // and a throw below discards the plan while the caller's rows stay untouched.
            value = ParseRatioText(text, decimalSeparator);
            if (!value) {
                throw PasteError(
                    VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "Nothing was pasted: %1 in row %2, column %3 is not a "
                                         "valid floating point value."),
                    {Quoted(text), row, field.title});
            }
            // Can be asked for each ratio field, since fields other than the five error fields
            // never give a fault.
            if (const auto fault = ErrorFieldFault(field.field, *value)) {
                throw PasteError(
                    VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "Nothing was pasted: %1 in row %2, column %3 is %4."),
                    {Quoted(text), row, field.name, *fault});
            }
        }
    }
    return plan;
}

}  // namespace vandrel
