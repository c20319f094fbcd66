// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "model/number_text.h"

namespace vandrel {

namespace {

// Delphi-style general format with 15 digits: fixed notation unless the exponent is beyond 15
// digits or the number is below 0.0001; then "1.5E-7" or "1E20".
std::string GeneralText(double value, char decimalSeparator) {
    if (value == 0) {
        return "0";
    }
    DecimalDigits d = ToDecimalDigits(value, 15);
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
    const auto byText = [value] {
        const std::string text = CellToText(CellValue::Number(value));
        double result = 0;
        std::from_chars(text.data(), text.data() + text.size(), result);
        return result;
    };
    if (value == 0 || !std::isfinite(value)) {
        return byText();  // "0" for either zero; the text's own refusal of the others
    }
    // A value whose shortest exact text has at most 15 digits (every number typed with 15 or
    // fewer) is its own 15-digit rounding: 15-digit decimals lie further apart than doubles.
    char buffer[40];
    const auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view mantissa(
        buffer, static_cast<std::size_t>(std::find(buffer, shortest.ptr, 'e') - buffer));
    const auto digits = std::count_if(mantissa.begin(), mantissa.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (digits <= 15) {
        return value;
    }
    // to_chars rounds the exact binary value correctly, as the text does, but a tie to even: the
    // two differ only where the value is exactly halfway, that is where its exact decimal form
    // ends in a 5 at the 16th digit. Such a value is that 16-digit decimal, so its shortest text
    // is those 16 digits: only then is the text made.
    if (digits == 16 && mantissa.back() == '5') {
        return byText();
    }
    const auto fifteen =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double result = 0;
    std::from_chars(buffer, fifteen.ptr, result);
    return result;
}

}  // namespace vandrel
