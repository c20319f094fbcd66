// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "sheets/workbook_cell.h"

namespace vandrel {

// A cell read by value as text: empty, a number in general format with at most 15 significant
// digits (dates are day numbers), the text itself, TRUE/FALSE, an error's spelling; a formula
// gives its stored result.
std::string CellToText(const CellValue& value, char decimalSeparator = '.');

}  // namespace vandrel
