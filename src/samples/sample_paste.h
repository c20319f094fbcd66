// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_error.h"
#include "samples/sample_record.h"
#include "sheets/csv_reader.h"

// A block of cells pasted into the sample table, as spreadsheet programs put a range of cells on
// the clipboard: a row per line and the cells of a row separated by tabs. The block is read and
// checked whole before the table changes, so a paste is taken entirely or not at all.
namespace vandrel {

// A paste that cannot be taken; the text is the message the user sees, and the table is as it was.
class PasteError : public UserError {
  public:
    using UserError::UserError;
};

enum class PasteFormat {
    TabSeparated,  // plain text: what every spreadsheet program puts on the clipboard
    Csv,           // "text/csv": comma, semicolon or tab, told apart as in a file
};

// Rows of cell texts, as pasted.
using PasteBlock = std::vector<std::vector<std::string>>;

// Reads the clipboard's text into rows of cells: quoting undone, UTF-8 or else Windows-1252.
// Rows with no text after the last row that has some (the line end after the last row, blank
// lines) are dropped.
// Text beyond the limits of a delimited file is refused with PasteError.
PasteBlock ReadPasteBlock(std::string_view text, PasteFormat format,
                          const DelimitedTextLimits& limits = {});

// What a paste does: count rows from at are replaced by rows, which may be more when the block
// reaches past the last row of the table.
struct PastePlan {
    std::size_t at = 0;
    std::size_t count = 0;
    std::vector<SampleRecord> rows;
    std::size_t columns = 0;  // the width of the block, for showing what was pasted
};

// Fills the block into the table from the cell at row and column (counted from 0, columns in
// field order) to the right and down, appending rows past the last one. Each cell is taken as a
// cell typed into the grid: blanks around it dropped, text fields cut to their width in
// characters, ratio fields read as numbers with the decimal separator (an empty cell empties the
// field). A cell that cannot be read, or a value that would go past the last field, raises
// PasteError naming its row and column; a block without any cell changes nothing.
// fieldColumns is the number of field columns of the grid: the nine, or fourteen where the grid
// shows the five error fields after them (columns 9 to 13); a negative error or a correlation
// outside [-1, 1] there is refused like a cell that cannot be read.
PastePlan PlanPaste(const std::vector<SampleRecord>& rows, std::size_t row, std::size_t column,
                    const PasteBlock& block, char decimalSeparator,
                    std::size_t fieldColumns = kSampleFieldCount);

}  // namespace vandrel
