// SPDX-License-Identifier: GPL-3.0-or-later
#include "six_byte_real.h"

#include <bit>
#include <cmath>

#include "model/fp_error.h"

namespace vandrel {

// Converts between a double and a six-byte real. Byte 0 holds the exponent with a bias of 129,
// bytes 1 to 5 a 39-bit fraction with the lowest byte first, and the top bit of byte 5 the sign.
// Encoding rounds the fraction and can overflow; decoding is exact, because 39 bits fit in a
// double.
SixByteReal DoubleToSixByteReal(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int doubleExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

    if (doubleExponent == 0x7FF) {
        throw FloatingPointError(kMsgOverflow);
    }
    // Swaps the bias 1023 for 129: 1.0 has the exponent 1023 and gets 129, while 0.0 ends at -894
    // and is stored with exponent byte 0.
    int exponent = doubleExponent - (1023 - 129);
    std::uint64_t f = fraction >> 13;
    // Of the 13 bits dropped, half or more rounds up in magnitude. A carry out of the 39 bits
    // means the significand reached 2, so the fraction becomes 0 and the exponent grows by one.
    if ((fraction & 0x1FFF) >= 0x1000) {
        ++f;
        if (f >> 39) {
            f = 0;
            ++exponent;
        }
    }
    // Tested after rounding, since the carry can lift 255 to 256, which no longer fits the byte.
    if (exponent > 255) {
        throw FloatingPointError(kMsgOverflow);
    }
    SixByteReal out{};
    // Too small for the format: the exponent byte 0 makes the value read as 0, while the
    // fraction and sign are written as computed, as files of this format have always held.
    out[0] = exponent < 0 ? 0 : static_cast<std::uint8_t>(exponent);
    out[1] = static_cast<std::uint8_t>(f & 0xFF);
    const std::uint32_t high =
        static_cast<std::uint32_t>(f >> 8) | (negative ? std::uint32_t{1} << 31 : 0);
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(2 + i)] = static_cast<std::uint8_t>(high >> (8 * i));
    }
    return out;
}

double SixByteRealToDouble(const SixByteReal& bytes) {
    if (bytes[0] == 0) {
        return 0.0;
    }
    std::uint32_t high = 0;
    for (int i = 0; i < 4; ++i) {
        high |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(2 + i)]) << (8 * i);
    }
    const bool negative = (high >> 31) != 0;
    const std::uint64_t f = (static_cast<std::uint64_t>(high & 0x7FFFFFFF) << 8) | bytes[1];
    // Restores the implied leading 1: exponent byte 130 with f = 2^38 gives (1 + 0.5) * 2 = 3.
    const double magnitude =
        std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -39), static_cast<int>(bytes[0]) - 129);
    return negative ? -magnitude : magnitude;
}

}  // namespace vandrel
