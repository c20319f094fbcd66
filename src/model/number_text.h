// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How numbers are read from and written to the Definition page, the run title and the files.
// The page always uses "." as decimal point, whatever the user's regional settings.
namespace vandrel {

// The leading number of a text: blanks, an optional sign, digits with an optional "." and
// fraction, an optional exponent. Whatever follows is ignored without a message; a text without
// a leading number reads as 0. A number too large for a double is a floating-point overflow.
double ReadLeadingNumber(std::string_view text);

// Whole numbers (the page's count of points, the import's row numbers) follow one rule: blanks,
// an optional sign, then decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X"
// ("$14" is 20). A decimal number stays within the signed 32-bit range; a hexadecimal one fills
// all 32 bits, so "$FFFFFFFF" is -1 and "$80000000" the most negative value. A digit that would
// leave that range is not taken.

// The leading whole number of a text; whatever follows is ignored, and a text without one reads
// as 0.
int ReadLeadingInteger(std::string_view text);

// The whole text as a whole number: nothing may follow the digits, not even a blank.
std::optional<int> ReadWholeInteger(std::string_view text);

// The decimal digits of a value rounded half up (away from zero) to a number of significant
// digits: value = 0.d1 d2 d3 ... x 10^exponent with d1 non-zero (all digits "0" and exponent 0
// for the value zero).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits ToDecimalDigits(double value, int significant);

// A display pattern of the Definition page such as " ###0.0" or "  ##0.000": leading blanks are
// literal, "0" before the point sets the least number of integer digits, the count of places
// after the point the decimals. A negative value carries its sign after the leading blanks so
// that the reading rule, which skips blanks before the sign, reads back the value shown.
std::string FormatDisplay(double value, std::string_view pattern);

// A picture made of "#" only, with an optional ".": the value rounded to the places given, no
// leading or trailing zeros, no separator when no decimal digit follows, and nothing at all for
// a value that rounds to 0 ("####.#" turns 3700 into "3700", 9.5 into "9.5", 0 into "").
std::string FormatPicture(double value, std::string_view picture, char decimalSeparator);

// A finite number as the CSV files and clipboard texts write it, for spreadsheets and scripts:
// the shortest text that reads back as the same double, "." as decimal point ("18.5", "0.1",
// "11.152", "0.30000000000000004", "1e+22").
std::string CsvNumber(double value);

}  // namespace vandrel
