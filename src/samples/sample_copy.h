// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "samples/sample_record.h"

// Cells of the sample table as text for the clipboard, in the form spreadsheet programs paste:
// tab-separated, a row per line.
namespace vandrel {

// A rectangle of the grid: its first row and column (counted from 0; the columns are the fields
// in order, then any columns the grid adds) and its size.
struct CellRect {
    std::size_t row = 0;
    std::size_t rows = 0;
    std::size_t column = 0;
    std::size_t columns = 0;
};

// The text of a grid column after the nine fields, for a row (counted from 0) and a column
// counted from the first of them.
using ExtraColumnText = std::function<std::string(std::size_t row, std::size_t column)>;

// A cell as it is copied: a text field as stored, with a leading "'" when a spreadsheet would
// take it for a formula (FormulaSafeText; a paste drops it again); a ratio exactly (the shortest
// text that reads back as the same double) with the decimal separator, so that no digit is lost on
// the way to a spreadsheet; an empty ratio as no text.
std::string CopyCellText(const SampleRecord& record, SampleField field, char decimalSeparator);

// Rows of cells as tab-separated text. A cell holding a tab, a line end or a quote is quoted,
// with doubled quotes, as spreadsheet programs write it. Each row ends with a line feed, but a
// single cell is its text alone, so that it also pastes into a text field.
std::string TabSeparatedText(const std::vector<std::vector<std::string>>& rows);

// The cells of a rectangle of the grid; those past the field columns come from extra.
// fieldColumns: the nine fields, or fourteen where the grid shows the five error fields after
// them; extra's columns are counted from the first column after them.
std::string CopyCells(const std::vector<SampleRecord>& rows, const CellRect& rect,
                      char decimalSeparator, const ExtraColumnText& extra = {},
                      std::size_t fieldColumns = kSampleFieldCount);

// The whole table with a header row of the grid's column titles: the field columns' titles,
// then extraTitles, whose cells come from extra.
std::string CopyTable(const std::vector<SampleRecord>& rows, char decimalSeparator,
                      const std::vector<std::string>& extraTitles = {},
                      const ExtraColumnText& extra = {},
                      std::size_t fieldColumns = kSampleFieldCount);

}  // namespace vandrel
