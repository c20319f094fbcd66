// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/cell_text.h"

#include <cstddef>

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

}  // namespace vandrel
