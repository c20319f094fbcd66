// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text cells of the CSV files and clipboard texts the program writes, made safe for spreadsheet
// programs: a text such as a sample number "=HYPERLINK(...)" or "+cmd|' /C calc'!A0" would
// otherwise become a live formula when the file is opened (CSV injection). As OWASP recommends,
// a text cell that starts with "=", "+", "-", "@", a tab or a carriage return gets a leading
// "'", which spreadsheets take as "this is text". Numbers are written as numbers and never pass
// through here, so "-3" stays a number.
namespace vandrel {

// Whether a spreadsheet could take the text for a formula.
bool StartsLikeAFormula(std::string_view text);

// The text with a leading "'" when it starts like a formula, else unchanged. Quoting for the
// file's separators is the writer's own step, after this one.
std::string FormulaSafeText(std::string_view text);

// The text a cell held before FormulaSafeText: the leading "'" is dropped when a formula start
// follows it, so that the program's own copies paste back as they were.
std::string_view WithoutFormulaGuard(std::string_view cell);

}  // namespace vandrel
