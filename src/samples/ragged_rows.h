// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "sheets/workbook.h"

// Delimited text split on the wrong delimiter, or cut and pasted together, imports rows whose
// fields land in the wrong columns without any error: what tells them is that they hold another
// number of fields than the header row.
namespace vandrel {

// A note naming the rows from firstRow to lastRow (counted from 1) of a delimited text read as
// the workbook `book` that hold another number of fields than its first row, the header, with their
// counts: "2 of the rows hold another number of fields than the header row (9 fields): row 3 (4
// fields), row 4 (1 field)." The first ten rows are named. Blank lines do not count. Empty when
// every row agrees, and for a workbook that is no delimited text.
std::string RaggedRowsNote(const Workbook& book, int firstRow, int lastRow);

}  // namespace vandrel
