// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

#include "model/fp_error.h"
#include "model/number_text.h"

namespace vandrel {

namespace {

__extension__ typedef unsigned __int128 Wide;  // the exact products below need 127 bits

// 10^0 to 10^22, every one exact as a double.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

Wide WidePowerOfTen(int n) {
    Wide power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

// |value| rounded half up to 15 significant digits, as whole = digits and |value| ~ whole x
// 10^(exponent - 14); whole has 15 digits, or is 10^15 where the rounding carried. Worked out
// in exact integers: the value's binary mantissa, times or divided by a power of ten and of two,
// with its remainder telling the rounding exactly, a tie too. Values from 1e-8 to 1e22 (every
// ratio and reading a sample table holds) are done here; nothing outside them.
struct FifteenDigitsExactly {
    std::uint64_t whole = 0;
    int exponent = 0;
};

std::optional<FifteenDigitsExactly> RoundToFifteenDigits(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-8 && magnitude < 1e22)) {
        return std::nullopt;
    }
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int twos = binaryExponent - 53;  // magnitude = mantissa x 2^twos, exactly
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = 14 - exponent;  // magnitude x 10^shift lies in [1e14, 1e15)
        if (shift < -22 || shift > 22) {
            return std::nullopt;
        }
        Wide numerator = mantissa;
        Wide denominator = 1;
        if (shift >= 0) {
            numerator *= WidePowerOfTen(shift);
        } else {
            denominator = WidePowerOfTen(-shift);
        }
        if (twos >= 0) {
            numerator <<= twos;
        } else {
            denominator <<= -twos;
        }
        const Wide quotient = numerator / denominator;
        if (quotient >= Wide(1000000000000000u)) {
            ++exponent;  // the logarithm fell short of a power of ten
            continue;
        }
        if (quotient < Wide(100000000000000u)) {
            --exponent;
            continue;
        }
        const Wide remainder = numerator % denominator;
        FifteenDigitsExactly rounded;
        rounded.whole = static_cast<std::uint64_t>(quotient) + (2 * remainder >= denominator);
        rounded.exponent = exponent;
        return rounded;
    }
    return std::nullopt;
}

// The 15 significant digits of a value, rounded half up.
DecimalDigits FifteenDigits(double value) {
    const auto exact = RoundToFifteenDigits(value);
    if (!exact) {
        return ToDecimalDigits(value, 15);
    }
    DecimalDigits d;
    d.negative = std::signbit(value);
    d.digits = std::to_string(exact->whole);
    d.exponent = exact->exponent + 1;  // 0.ddd x 10^(exponent + 1)
    if (d.digits.size() > 15) {
        d.digits.pop_back();  // carried into 10^15: the digits are "1" and zeros
        ++d.exponent;
    }
    return d;
}

// Delphi-style general format with 15 digits: fixed notation unless the exponent is beyond 15
// digits or the number is below 0.0001; then "1.5E-7" or "1E20".
std::string GeneralText(double value, char decimalSeparator) {
    if (value == 0) {
        return "0";
    }
    fp::Checked(value);
    DecimalDigits d = FifteenDigits(value);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int n = static_cast<int>(digits.size());
    const int x = d.exponent;  // value = 0.digits x 10^x
    std::string text = d.negative ? "-" : "";
    if (x > 15 || x < -3) {
        text += digits[0];
        if (n > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(x - 1);
    } else if (x <= 0) {
        text += '0';
        text += decimalSeparator;
        text += std::string(static_cast<std::size_t>(-x), '0') + digits;
    } else if (n <= x) {
        text += digits + std::string(static_cast<std::size_t>(x - n), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(x));
        text += decimalSeparator;
        text += digits.substr(static_cast<std::size_t>(x));
    }
    return text;
}

}  // namespace

std::string CellToText(const CellValue& value, char decimalSeparator) {
    switch (value.resultKind) {
        case CellKind::Number:
            return GeneralText(value.number, decimalSeparator);
        case CellKind::Text:
        case CellKind::Error:
            return value.text;
        case CellKind::Boolean:
            return value.boolean ? "TRUE" : "FALSE";
        default:
            return {};
    }
}

double CellNumberByValue(double value) {
    if (value != 0 && std::isfinite(value)) {
        if (const auto exact = RoundToFifteenDigits(value)) {
            // Both factors exact, so the one division or product rounds correctly, as reading
            // the 15-digit text would.
            const int shift = 14 - exact->exponent;
            const auto whole = static_cast<double>(exact->whole);
            const double magnitude =
                shift >= 0 ? whole / kPowersOfTen[shift] : whole * kPowersOfTen[-shift];
            return std::signbit(value) ? -magnitude : magnitude;
        }
    }
    // "0" for either zero; the text's own refusal of what is not finite; the rare magnitudes
    // beyond the exact reckoning by way of their text.
    const std::string text = CellToText(CellValue::Number(value));
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

}  // namespace vandrel
