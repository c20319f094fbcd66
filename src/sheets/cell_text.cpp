// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "model/decimal_rounding.h"
#include "model/fp_error.h"
#include "model/number_text.h"

namespace vandrel {

namespace {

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
            return ValueOf(*exact, std::signbit(value));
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
