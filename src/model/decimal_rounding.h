// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>

// Decimal forms of doubles that an import and the sample store meet for every number: the
// 15-significant-digit rounding that spreadsheet cells are read by, and the shortest text that
// reads back as the same double.
namespace vandrel {

// |value| rounded half up to 15 significant digits: |value| ~ whole x 10^(exponent - 14), where
// whole has 15 digits, or is 10^15 where the rounding carried into the next power of ten.
struct FifteenDigitRounding {
    std::uint64_t whole = 0;
    int exponent = 0;  // of the value's leading digit
};

// Worked out exactly (a tie too) for 1e-8 <= |value| < 1e22, which holds every ratio and
// reading a sample table meets; nothing outside that range, nor for zero, infinity or NaN.
std::optional<FifteenDigitRounding> RoundToFifteenDigits(double value);

// The double nearest to the rounding, with the sign asked for: what reading its text gives.
double ValueOf(const FifteenDigitRounding& rounding, bool negative);

// Exactly what std::to_chars(first, last, value) writes: the shortest text that reads back as
// value, in fixed or scientific notation, whichever is shorter (fixed on a tie). A value that
// 15 significant digits hold (every number typed or imported) is written without the general
// shortest search.
std::to_chars_result ShortestChars(char* first, char* last, double value);

}  // namespace vandrel
