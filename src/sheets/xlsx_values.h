// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The small readings an XLSX part needs again and again: names without their namespace prefix,
// numbers, booleans, cell references, ISO dates and the "_xHHHH_" escapes of text.
namespace vandrel::xlsx {

inline constexpr int kLastRow = 1048576;
inline constexpr int kLastColumn = 16384;

// "x:c" to "c": writers bind the main namespace to whatever prefix they like.
std::string_view LocalName(std::string_view name);

// The whole text as a whole number.
bool ParseInt(std::string_view text, long long& value);
// A finite number, blanks and a leading "+" allowed around it.
bool ParseNumber(std::string_view text, double& value);
bool IsTrue(std::string_view text);
// An integer attribute read the lenient way of the DOM reader that styles and workbook parts go
// through (blanks, a sign, "0x" hexadecimal, digits up to the first other character; out of
// range clamps), so that a cell's style number means the same whichever reader met it.
int AttributeInt(std::string_view text);

// "B12" to column 2, row 12. Returns false for anything else.
bool ParseReference(std::string_view reference, int& row, int& column);
// A date stored as ISO 8601 text (cell type "d") as the day number the 1900 system gives it.
bool IsoDateToSerial(std::string_view text, double& serial);
// XML cannot carry every character, so the format spells some as "_xHHHH_". The result is
// always UTF-8, whatever bytes the part held.
std::string DecodeEscapes(std::string_view text);

}  // namespace vandrel::xlsx
