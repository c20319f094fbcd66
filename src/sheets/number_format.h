// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "sheets/workbook_cell.h"

// Spreadsheet number formats, rendered as the spreadsheet program shows a cell: General, fixed
// decimals, thousands separators, percent, scientific, fractions, text "@", literal text,
// colour and condition sections, dates and times. Both readers share it; it serves the preview
// only, since the import reads values. The decimal point is "." and the thousands separator ","
// as the format codes spell them.
namespace vandrel {

// The code of a built-in format (ids 0 to 49); the empty text for an id that has none.
std::string BuiltInFormatCode(int id);

// A cell's text with its number format applied.
std::string FormatCell(const CellValue& value, std::string_view code, bool date1904);

// A number with a format code applied.
std::string FormatNumber(double value, std::string_view code, bool date1904);

// The General format: as many digits as fit in a cell of standard width (11 characters, the
// sign aside), switching to scientific notation when a number does not fit.
std::string FormatGeneral(double value);

// The day number of a date in the 1900 date system (1 January 1900 is 1; the system counts a
// 29 February 1900 that never was, so later dates are one higher than plain counting gives).
double DaySerialFromDate(int year, int month, int day);

}  // namespace vandrel
