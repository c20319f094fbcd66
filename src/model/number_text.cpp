// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "fp_error.h"
#include "model/decimal_rounding.h"

namespace vandrel {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    return i;
}

// Values below this many decimal places are rounded from the value's first 15 significant
// digits, so that 2.675 shows as the 2.68 the user typed and not as the binary 2.67499...
constexpr int kDisplaySignificant = 15;

// The value rounded half up to a number of decimals, as digits without a point: the integer part
// is digits[0 .. size - decimals). Always at least decimals + 1 digits.
std::string RoundedFixedDigits(const DecimalDigits& d, int decimals) {
    // value = 0.digits x 10^exponent; keep exponent + decimals digits.
    const int keep = d.exponent + decimals;
    std::string out;
    if (keep >= static_cast<int>(d.digits.size())) {
        out = d.digits;
        out.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
    } else if (keep < 0) {
        out.assign(1, '0');
    } else {
        out = d.digits.substr(0, static_cast<std::size_t>(keep));
        if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = static_cast<int>(out.size()) - 1;
            while (i >= 0 && out[static_cast<std::size_t>(i)] == '9') {
                out[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                out = std::string(1, '1').append(out);
            } else {
                ++out[static_cast<std::size_t>(i)];
            }
        }
        if (out.empty()) {
            out.assign(1, '0');
        }
    }
    if (static_cast<int>(out.size()) < decimals + 1) {
        out = std::string(static_cast<std::size_t>(decimals + 1) - out.size(), '0').append(out);
    }
    return out;
}

bool AllZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

struct IntegerScan {
    int value = 0;
    std::size_t digits = 0;  // digits taken
    std::size_t end = 0;     // where reading stopped
};

// The one reading of whole numbers behind ReadLeadingInteger and ReadWholeInteger.
IntegerScan ScanInteger(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A hexadecimal number is a bit pattern of up to 32 bits; a decimal one a signed magnitude.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                : negative ? 0x80000000ull
                                           : 0x7FFFFFFFull;
    std::uint64_t magnitude = 0;
    IntegerScan scan;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (IsDigit(c)) {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        const std::uint64_t next =
            magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (digit < 0 || next > limit) {
            break;
        }
        magnitude = next;
        ++scan.digits;
    }
    scan.end = i;
    // Two's complement in 32 bits: the negation of a hexadecimal pattern wraps as it does there.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        bits = ~bits + 1u;
    }
    scan.value = static_cast<std::int32_t>(bits);
    return scan;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            number += '-';
        }
        ++i;
    }
    std::size_t mantissaDigits = 0;
    // The power of ten of the mantissa's leading nonzero digit, plus one: 3 for "123.4", -2 for
    // "0.0012"; what tells an underflow from an overflow below.
    long long magnitude = 0;
    bool nonzeroSeen = false;
    while (i < text.size() && IsDigit(text[i])) {
        nonzeroSeen = nonzeroSeen || text[i] != '0';
        magnitude += nonzeroSeen ? 1 : 0;
        number += text[i++];
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && IsDigit(text[i])) {
            if (!nonzeroSeen && text[i] == '0') {
                --magnitude;
            }
            nonzeroSeen = nonzeroSeen || text[i] != '0';
            number += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        if (j < text.size() && IsDigit(text[j])) {
            const bool negative = exponent == "e-";
            long long power = 0;
            while (j < text.size() && IsDigit(text[j])) {
                // Far beyond any double's range the exact power no longer matters.
                power = std::min(power * 10 + (text[j] - '0'), 1000000000LL);
                exponent += text[j++];
            }
            magnitude += negative ? -power : power;
            number += exponent;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched when out of range: a value below 1 can only be
        // out of range by being too small, and underflows to 0, whether it was written with an
        // exponent or with many zeros after the point.
        if (magnitude <= 0) {
            return 0.0;
        }
        throw FloatingPointError(kMsgOverflow);
    }
    return value;
}

int ReadLeadingInteger(std::string_view text) {
    return ScanInteger(text).value;
}

std::optional<int> ReadWholeInteger(std::string_view text) {
    const IntegerScan scan = ScanInteger(text);
    if (scan.digits == 0 || scan.end != text.size()) {
        return std::nullopt;
    }
    return scan.value;
}

DecimalDigits ToDecimalDigits(double value, int significant) {
    fp::Checked(value);
    DecimalDigits result;
    result.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0) {
        result.digits.assign(static_cast<std::size_t>(significant), '0');
        return result;
    }
    // The exact binary value to the digits asked for, correctly rounded; 40 digits decide every
    // half-up rounding at 15 or fewer significant digits.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 39);
    std::string_view text(buffer, static_cast<std::size_t>(printed.ptr - buffer));
    const auto e = text.find('e');
    std::string all;
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) {
            all += c;
        }
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    std::string kept = all.substr(0, static_cast<std::size_t>(significant));
    exponent += 1;  // d.ddd x 10^e is 0.dddd x 10^(e+1)
    if (all[static_cast<std::size_t>(significant)] >= '5') {
        int i = significant - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    result.digits = kept;
    result.exponent = exponent;
    return result;
}

std::string FormatDisplay(double value, std::string_view pattern) {
    const std::size_t blanks = pattern.find_first_not_of(' ');
    const std::string_view body =
        pattern.substr(blanks == std::string_view::npos ? pattern.size() : blanks);
    const auto point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const int minIntegerDigits =
        static_cast<int>(std::count(integerPart.begin(), integerPart.end(), '0'));
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(body.size() - point - 1);

    const DecimalDigits d = ToDecimalDigits(value, kDisplaySignificant);
    std::string digits = RoundedFixedDigits(d, decimals);
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(integer.size());
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    }
    std::string out(pattern.substr(0, pattern.size() - body.size()));
    if (d.negative && !AllZero(digits)) {
        out += '-';
    }
    out += integer;
    if (decimals > 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string FormatPicture(double value, std::string_view picture, char decimalSeparator) {
    const auto point = picture.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(picture.size() - point - 1);
    const DecimalDigits d = ToDecimalDigits(value, kDisplaySignificant);
    const std::string digits = RoundedFixedDigits(d, decimals);
    if (AllZero(digits)) {
        return {};
    }
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(integer.size());
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
    std::string out = d.negative ? "-" : "";
    out += integer;
    if (!fraction.empty()) {
        out += decimalSeparator;
        out += fraction;
    }
    return out;
}

std::string CsvNumber(double value) {
    // The shortest form that reads back as the same double: 11.152 rather than the 17 digits
    // 11.151999999999999 of its binary value, as the grid and the sample store show it; never
    // dependent on the user's locale.
    char buffer[32];
    const auto result = ShortestChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace vandrel
