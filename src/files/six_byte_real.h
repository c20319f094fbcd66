// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The 6-byte real of the Pb-Pb data files: an exponent byte with bias 129 (0 means the value
// 0), then a 39-bit fraction with the sign in the top bit of the last byte. It has the range
// of a float with the precision of about 12 decimal digits.
namespace vandrel {

using SixByteReal = std::array<std::uint8_t, 6>;

// Rounds the double's 52-bit fraction to 39 bits, halves away from zero. A value too small
// for the format reads back as 0; one of magnitude 2^127 or more, an infinity or a
// not-a-number throws FloatingPointError "Floating point overflow".
SixByteReal DoubleToSixByteReal(double value);

// The value a 6-byte real stands for (for reading files back and for tests).
double SixByteRealToDouble(const SixByteReal& bytes);

}  // namespace vandrel
