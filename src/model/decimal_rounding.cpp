// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/decimal_rounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vandrel {
namespace {

__extension__ typedef unsigned __int128 Wide;  // the exact products below need 127 bits

// 10^0 to 10^22, every one exact as a double.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t kFifteenDigitsLow = 100000000000000u;    // 10^14
constexpr std::uint64_t kFifteenDigitsHigh = 1000000000000000u;  // 10^15

// 10^0 to 10^22 as exact integers.
constexpr std::array<Wide, 23> WidePowersOfTen() {
    std::array<Wide, 23> powers{};
    Wide power = 1;
    for (Wide& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}
constexpr std::array<Wide, 23> kWidePowersOfTen = WidePowersOfTen();

// "00" to "99", so that digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// value < 10^8 as eight digits, leading zeros included.
void WriteEightDigits(char* out, std::uint32_t value) {
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
}

}  // namespace

std::optional<FifteenDigitRounding> RoundToFifteenDigits(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-8 && magnitude < 1e22)) {
        return std::nullopt;
    }
    // A normal double in this range: magnitude = mantissa x 2^twos, exactly.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int twos = biased - 1075;
    // log10(2) ~ 78913 / 2^18 of the exponent of the leading bit: the leading digit's exponent,
    // or one below it, which the quotient's size corrects.
    int exponent = ((biased - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = 14 - exponent;  // magnitude x 10^shift lies in [1e14, 1e15)
        if (shift < -22 || shift > 22) {
            return std::nullopt;
        }
        Wide quotient = 0;
        Wide remainder = 0;
        Wide denominator = 0;
        if (shift >= 0 && twos < 0) {
            // Below 10^15 a value has a fraction, so the division is by a power of two: shifts.
            const Wide numerator =
                Wide{mantissa} * kWidePowersOfTen[static_cast<std::size_t>(shift)];
            quotient = numerator >> -twos;
            remainder = numerator & ((Wide{1} << -twos) - 1);
            denominator = Wide{1} << -twos;
        } else {
            Wide numerator = mantissa;
            denominator = 1;
            if (shift >= 0) {
                numerator *= kWidePowersOfTen[static_cast<std::size_t>(shift)];
            } else {
                denominator = kWidePowersOfTen[static_cast<std::size_t>(-shift)];
            }
            if (twos >= 0) {
                numerator <<= twos;
            } else {
                denominator <<= -twos;
            }
            quotient = numerator / denominator;
            remainder = numerator % denominator;
        }
        if (quotient >= kFifteenDigitsHigh) {
            ++exponent;
            continue;
        }
        if (quotient < kFifteenDigitsLow) {
            --exponent;
            continue;
        }
        FifteenDigitRounding rounded;
        rounded.whole = static_cast<std::uint64_t>(quotient) + (2 * remainder >= denominator);
        rounded.exponent = exponent;
        return rounded;
    }
    return std::nullopt;
}

double ValueOf(const FifteenDigitRounding& rounding, bool negative) {
    // Both factors are exact, so the one division or product rounds correctly, as reading the
    // digits as text would.
    const int shift = 14 - rounding.exponent;
    const auto whole = static_cast<double>(rounding.whole);
    const double magnitude = shift >= 0 ? whole / kPowersOfTen[static_cast<std::size_t>(shift)]
                                        : whole * kPowersOfTen[static_cast<std::size_t>(-shift)];
    return negative ? -magnitude : magnitude;
}

std::to_chars_result ShortestChars(char* first, char* last, double value) {
    const double magnitude = std::fabs(value);
    // Only where the fixed form of every such value is its digits with a point or zeros: no
    // whole number beyond what a double holds exactly.
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) {
        return std::to_chars(first, last, value);
    }
    const auto rounding = RoundToFifteenDigits(value);
    // 15-digit decimals lie further apart than doubles, so at most one reads back as the value:
    // when the rounding does, its digits are the shortest text's.
    if (!rounding || ValueOf(*rounding, false) != magnitude) {
        return std::to_chars(first, last, value);
    }
    int point = rounding->exponent + 1;  // value = 0.digits x 10^point
    std::uint64_t whole = rounding->whole;
    if (whole == kFifteenDigitsHigh) {
        whole = kFifteenDigitsLow;  // carried into the next power of ten: "1" and zeros
        ++point;
    }
    // Two groups of eight; the first has a leading zero, as whole has 15 digits.
    char sixteen[16];
    WriteEightDigits(sixteen, static_cast<std::uint32_t>(whole / 100000000u));
    WriteEightDigits(sixteen + 8, static_cast<std::uint32_t>(whole % 100000000u));
    const char* digits = sixteen + 1;
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    const int scientificExponent = point - 1;
    const int absExponent = std::abs(scientificExponent);
    const int exponentDigits = absExponent >= 100 ? 3 : 2;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength = point >= count ? point : point > 0 ? count + 1 : 2 - point + count;
    const int sign = std::signbit(value) ? 1 : 0;
    const int length = sign + std::min(fixedLength, scientificLength);
    if (last - first < length) {
        return {last, std::errc::value_too_large};
    }
    char* out = first;
    if (sign != 0) {
        *out++ = '-';
    }
    if (fixedLength <= scientificLength) {
        if (point >= count) {
            out = std::copy(digits, digits + count, out);
            out = std::fill_n(out, point - count, '0');
        } else if (point > 0) {
            out = std::copy(digits, digits + point, out);
            *out++ = '.';
            out = std::copy(digits + point, digits + count, out);
        } else {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -point, '0');
            out = std::copy(digits, digits + count, out);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'e';
        *out++ = scientificExponent < 0 ? '-' : '+';
        if (absExponent < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, last, absExponent).ptr;
    }
    return {out, std::errc()};
}

}  // namespace vandrel
