// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sample_copy.h"

#include <algorithm>

#include "files/csv_cell_text.h"

namespace vandrel {
namespace {

// Turns sample rows into tab-separated text, either a rectangle of cells or the whole table under
// a line of titles. CopyCells and CopyTable both build a grid of strings through CellText, which
// takes a column from the record or from the extra callback, and pass the grid to
// TabSeparatedText. Quoting happens only in that last step, so the grid holds plain cell text.
bool NeedsQuotes(const std::string& cell) {
    return cell.find_first_of("\t\n\r\"") != std::string::npos;
}

void AppendCell(std::string& out, const std::string& cell) {
    if (!NeedsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    // A quote inside the cell is doubled so that it does not end the cell: a"b is written as
    // "a""b".
    for (const char c : cell) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

}  // namespace

std::string CopyCellText(const SampleRecord& record, SampleField field, char decimalSeparator) {
    if (DefinitionOf(field).isText) {
        return FormulaSafeText(TextOf(record, field));
    }
    const std::optional<double>& value = RatioOf(record, field);
    // A missing value gives an empty cell, while a stored zero is still written as a number.
    if (!value) {
        return {};
    }
    std::string text = ExactNumberText(*value);
    // Swaps the point only after the number is formatted, so 0.25 with a comma as separator
    // becomes 0,25.
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string TabSeparatedText(const std::vector<std::vector<std::string>>& rows) {
    // A single cell gets no line end, whereas in a larger grid every row ends in one, the last
    // included.
    if (rows.size() == 1 && rows.front().size() == 1) {
        std::string out;
        AppendCell(out, rows.front().front());
        return out;
    }
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                out += '\t';
            }
            AppendCell(out, row[i]);
        }
        out += '\n';
    }
    return out;
}

namespace {

std::string CellText(const std::vector<SampleRecord>& rows, std::size_t row, std::size_t column,
                     char decimalSeparator, const ExtraColumnText& extra,
                     std::size_t fieldColumns) {
    // The cast needs fieldColumns to be no larger than the number of sample fields. Columns from
    // there on are extra ones, counted from 0 again: with 8 field columns, column 9 asks extra for
    // 1. If extra is unset, the cell is empty.
    if (column < fieldColumns) {
        return CopyCellText(rows.at(row), static_cast<SampleField>(column), decimalSeparator);
    }
    return extra ? extra(row, column - fieldColumns) : std::string();
}

}  // namespace

std::string CopyCells(const std::vector<SampleRecord>& rows, const CellRect& rect,
                      char decimalSeparator, const ExtraColumnText& extra,
                      std::size_t fieldColumns) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rect.rows);
    // The rectangle must lie within the table, since rows.at throws for a field cell in a row past
    // the end.
    for (std::size_t r = rect.row; r < rect.row + rect.rows; ++r) {
        std::vector<std::string>& line = cells.emplace_back();
        line.reserve(rect.columns);
        for (std::size_t c = rect.column; c < rect.column + rect.columns; ++c) {
            line.push_back(CellText(rows, r, c, decimalSeparator, extra, fieldColumns));
        }
    }
    return TabSeparatedText(cells);
}

std::string CopyTable(const std::vector<SampleRecord>& rows, char decimalSeparator,
                      const std::vector<std::string>& extraTitles, const ExtraColumnText& extra,
                      std::size_t fieldColumns) {
    std::vector<std::vector<std::string>> cells;
    // Room for the title line as well, which is written even when there are no rows.
    cells.reserve(rows.size() + 1);
    std::vector<std::string>& header = cells.emplace_back();
    for (std::size_t c = 0; c < fieldColumns; ++c) {
        header.emplace_back(DefinitionOf(static_cast<SampleField>(c)).title);
    }
    header.insert(header.end(), extraTitles.begin(), extraTitles.end());
    // The titles set the width, so extra is asked for as many columns as extraTitles has entries.
    const std::size_t columns = header.size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string>& line = cells.emplace_back();
        line.reserve(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            line.push_back(CellText(rows, r, c, decimalSeparator, extra, fieldColumns));
        }
    }
    return TabSeparatedText(cells);
}

}  // namespace vandrel
