// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "sheets/workbook_cell.h"

namespace vandrel {

// A cell read by value as text: empty, a number in general format with at most 15 significant
// digits (dates are day numbers), the text itself, TRUE/FALSE, an error's spelling; a formula
// gives its stored result.
std::string CellToText(const CellValue& value, char decimalSeparator = '.');

// The number that CellToText's text of a number cell reads back as (its 15 significant digits,
// rounded half up), without making the text: an import hands numbers over as they are. Throws
// as CellToText does for a value that is not finite.
double CellNumberByValue(double value);

}  // namespace vandrel
