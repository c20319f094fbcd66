// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "sheets/number_format.h"
#include "sheets/number_format_render.h"

// Numbers rendered by a format section: fixed decimals with grouping, percent, scientific,
// fractions, and the General format.
namespace vandrel {
namespace format_code {
namespace {

// The value (not negative) with a number of decimals, rounded half away from zero on its
// 15 significant digits as spreadsheets round: 2.5 gives 3, and 0.125 as a percent gives 13.
std::string FixedDigits(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 100);
    if (!std::isfinite(value)) {
        return std::string(10, '#');
    }
    std::string digits(15, '0');
    int exponent = 0;  // value = 0.digits x 10^exponent
    if (value != 0) {
        const DecimalDigits decimal = ToDecimalDigits(value, 15);
        digits = decimal.digits;
        exponent = decimal.exponent;
    }
    // Keep the digits up to the last decimal shown, and round on the next one.
    const int kept = exponent + decimals;
    std::string shown;
    if (kept >= 0) {
        shown = digits.substr(0, static_cast<std::size_t>(std::min(kept, 15)));
        shown.append(static_cast<std::size_t>(std::max(0, kept - 15)), '0');
        if (kept < 15 && digits[static_cast<std::size_t>(kept)] >= '5') {
            int i = static_cast<int>(shown.size()) - 1;
            while (i >= 0 && shown[static_cast<std::size_t>(i)] == '9') {
                shown[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++shown[static_cast<std::size_t>(i)];
            } else {
                shown.insert(shown.begin(), '1');
            }
        }
    }
    // shown holds the digits of round(value x 10^decimals); place the point.
    if (shown.size() <= static_cast<std::size_t>(decimals)) {
        shown.insert(0, static_cast<std::size_t>(decimals) + 1 - shown.size(), '0');
    }
    std::size_t firstNonZero = 0;
    while (firstNonZero + 1 + static_cast<std::size_t>(decimals) < shown.size() &&
           shown[firstNonZero] == '0') {
        ++firstNonZero;
    }
    shown.erase(0, firstNonZero);
    if (decimals > 0) {
        shown.insert(shown.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return shown;
}

std::string StripZeros(std::string text) {
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// "1.23450e+07" to "1.2345E+07": trailing zeros of the mantissa go, the exponent keeps at least
// two digits.
std::string TidyScientific(const std::string& text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return StripZeros(text);
    }
    const std::string mantissa = StripZeros(text.substr(0, e));
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() > 2 && digits[0] == '0') {
        digits.erase(0, 1);
    }
    return mantissa + "E" + sign + digits;
}

std::string Printf(const char* format, int precision, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

// Fills the digit placeholders of tokens [first, last) with the value's digits: integer
// placeholders right to left (the leftmost takes any digits left over), decimals left to right.
// Tokens other than digits, the point and commas are copied as literal text.
std::string RenderDigits(const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                         double absValue, bool grouping) {
    std::size_t point = last;
    int decimals = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (tokens[i].type == TokenType::Point && point == last) {
            point = i;
        } else if (tokens[i].type == TokenType::Digit && point != last) {
            ++decimals;
        }
    }
    const std::string fixed = FixedDigits(absValue, decimals);
    const std::size_t dot = fixed.find('.');
    std::string integer = fixed.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : fixed.substr(dot + 1);
    if (integer == "0") {
        integer.clear();
    }

    // Integer part, built backwards.
    std::string reversed;
    int emitted = 0;
    std::size_t next = integer.size();  // digits of integer still to place, from the right
    auto emitDigit = [&](char digit) {
        if (grouping && emitted > 0 && emitted % 3 == 0) {
            reversed += ',';
        }
        reversed += digit;
        ++emitted;
    };
    std::size_t firstDigit = point;
    for (std::size_t i = first; i < point; ++i) {
        if (tokens[i].type == TokenType::Digit) {
            firstDigit = i;
            break;
        }
    }
    if (firstDigit == point) {
        // A format without integer placeholders (".00") still shows the integer digits.
        while (next > 0) {
            emitDigit(integer[--next]);
        }
    }
    for (std::size_t i = point; i-- > first;) {
        const Token& token = tokens[i];
        if (token.type == TokenType::Digit) {
            if (next > 0) {
                do {
                    emitDigit(integer[--next]);
                } while (i == firstDigit && next > 0);
            } else if (token.text == "0") {
                emitDigit('0');
            } else if (token.text == "?") {
                reversed += ' ';
            }
        } else if (token.type != TokenType::Comma) {
            reversed.append(token.text.rbegin(), token.text.rend());
        }
    }
    std::string out(reversed.rbegin(), reversed.rend());

    // Decimal part.
    std::size_t lastSignificant = 0;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (fraction[i] != '0') {
            lastSignificant = i + 1;
        }
    }
    std::size_t place = 0;
    for (std::size_t i = point; i < last; ++i) {
        const Token& token = tokens[i];
        if (i == point) {
            out += '.';
        } else if (token.type == TokenType::Digit) {
            // Beyond the 100 decimals worked out, every digit is 0.
            if (place < lastSignificant || token.text == "0") {
                out += place < fraction.size() ? fraction[place] : '0';
            } else if (token.text == "?") {
                out += ' ';
            }
            ++place;
        } else if (token.type != TokenType::Comma) {
            out += token.text;
        }
    }
    return out;
}

}  // namespace

std::string RenderNumber(const Section& section, double absValue) {
    const auto& tokens = section.tokens;
    std::size_t point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::Point) {
            point = i;
            break;
        }
    }
    // A comma between integer placeholders groups thousands; commas right after the last
    // integer placeholder each divide by 1000. (Found from the first placeholder and the last
    // one before the point, so that a long code costs no more than its length.)
    std::size_t firstDigit = tokens.size();
    std::size_t lastIntegerDigit = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::Digit) {
            firstDigit = std::min(firstDigit, i);
            if (i < point) {
                lastIntegerDigit = i;
            }
        }
    }
    bool grouping = false;
    int scaling = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::Percent) {
            absValue *= 100;
        }
        if (tokens[i].type != TokenType::Comma) {
            continue;
        }
        const bool digitBefore = firstDigit < i;
        const bool digitAfter = lastIntegerDigit != tokens.size() && lastIntegerDigit > i;
        if (digitBefore && digitAfter && i < point) {
            grouping = true;
        } else if (digitBefore && !digitAfter) {
            ++scaling;
        }
    }
    for (int i = 0; i < scaling; ++i) {
        absValue /= 1000;
    }
    return RenderDigits(tokens, 0, tokens.size(), absValue, grouping);
}

std::string RenderScientific(const Section& section, double absValue) {
    const auto& tokens = section.tokens;
    std::size_t e = 0;
    while (tokens[e].type != TokenType::Exponent) {
        ++e;
    }
    int integerPlaces = 0;
    bool hash = false;
    for (std::size_t i = 0; i < e && tokens[i].type != TokenType::Point; ++i) {
        if (tokens[i].type == TokenType::Digit) {
            ++integerPlaces;
            hash = hash || tokens[i].text != "0";
        }
    }
    int decimals = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < e; ++i) {
        afterPoint = afterPoint || tokens[i].type == TokenType::Point;
        if (afterPoint && tokens[i].type == TokenType::Digit) {
            ++decimals;
        }
    }
    integerPlaces = std::max(integerPlaces, 1);
    // With "##0.0E+0" the exponent is a multiple of the integer places (engineering notation).
    // (Capped: beyond 15 places the steps would leave the range of a double.)
    const int step = hash && integerPlaces > 1 ? std::min(integerPlaces, 15) : 1;
    int exponent = 0;
    double mantissa = 0;
    if (absValue != 0) {
        const int magnitude = static_cast<int>(std::floor(std::log10(absValue)));
        exponent = step > 1
                       ? static_cast<int>(std::floor(magnitude / static_cast<double>(step))) * step
                       : magnitude - (std::min(integerPlaces, 15) - 1);
        // In two steps: 10 to the power of -324 alone would be 0.
        mantissa =
            absValue / std::pow(10.0, exponent / 2) / std::pow(10.0, exponent - exponent / 2);
        const double rounded = std::strtod(FixedDigits(mantissa, decimals).c_str(), nullptr);
        if (rounded >= std::pow(10.0, step > 1 ? step : std::min(integerPlaces, 15))) {
            exponent += step;
            mantissa =
                absValue / std::pow(10.0, exponent / 2) / std::pow(10.0, exponent - exponent / 2);
        }
    }
    std::string out = RenderDigits(tokens, 0, e, mantissa, false);
    out += 'E';
    if (exponent < 0) {
        out += '-';
    } else if (tokens[e].text == "E+") {
        out += '+';
    }
    std::size_t exponentPlaces = 0;
    std::size_t after = e + 1;
    while (after < tokens.size() && tokens[after].type == TokenType::Digit) {
        ++exponentPlaces;
        ++after;
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < exponentPlaces) {
        digits.insert(0, exponentPlaces - digits.size(), '0');
    }
    out += digits;
    for (std::size_t i = after; i < tokens.size(); ++i) {
        out += tokens[i].text;
    }
    return out;
}

std::string RenderFraction(const Section& section, double absValue) {
    const auto& tokens = section.tokens;
    std::size_t slash = 0;
    while (tokens[slash].type != TokenType::Slash) {
        ++slash;
    }
    // Numerator: the placeholders right before the slash; integer: placeholders before those,
    // set apart by text.
    std::size_t numeratorStart = slash;
    while (numeratorStart > 0 && tokens[numeratorStart - 1].type == TokenType::Digit) {
        --numeratorStart;
    }
    std::size_t integerEnd = numeratorStart;
    while (integerEnd > 0 && tokens[integerEnd - 1].type != TokenType::Digit) {
        --integerEnd;
    }
    const bool hasInteger = integerEnd > 0;
    // Denominator: placeholders (the most digits it may have) or a fixed number.
    std::size_t denominatorEnd = slash + 1;
    std::string fixedDenominator;
    std::string denominatorPlaces;
    while (denominatorEnd < tokens.size()) {
        const Token& token = tokens[denominatorEnd];
        if (token.type == TokenType::Digit && fixedDenominator.empty()) {
            denominatorPlaces += token.text;
        } else if (token.type == TokenType::Literal && denominatorPlaces.empty() &&
                   !token.text.empty() &&
                   std::all_of(token.text.begin(), token.text.end(),
                               [](char c) { return c >= '0' && c <= '9'; })) {
            fixedDenominator += token.text;
        } else if (token.type == TokenType::Digit && token.text == "0" &&
                   !fixedDenominator.empty()) {
            fixedDenominator += '0';
        } else {
            break;
        }
        ++denominatorEnd;
    }

    double whole = hasInteger ? std::floor(absValue) : 0;
    const double part = absValue - whole;
    long long numerator = 0;
    long long denominator = 1;
    if (!fixedDenominator.empty()) {
        denominator = std::max(1LL, std::atoll(fixedDenominator.c_str()));
        numerator = std::llround(part * static_cast<double>(denominator));
    } else {
        const int places = std::clamp(static_cast<int>(denominatorPlaces.size()), 1, 6);
        const long long most = static_cast<long long>(std::pow(10.0, places)) - 1;
        const Fraction best = ClosestFraction(part, most);
        numerator = best.numerator;
        denominator = best.denominator;
    }
    if (hasInteger && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }

    std::string out;
    if (hasInteger) {
        const bool showZero = whole == 0 && numerator == 0;
        out += RenderDigits(tokens, 0, integerEnd, whole, false);
        if (showZero && out.find('0') == std::string::npos) {
            out += '0';
        }
    }
    std::string fractionText;
    for (std::size_t i = integerEnd; i < numeratorStart; ++i) {
        fractionText += tokens[i].text;
    }
    std::string numeratorText = std::to_string(numerator);
    const std::size_t numeratorPlaces = slash - numeratorStart;
    if (numeratorText.size() < numeratorPlaces) {
        const char pad = tokens[numeratorStart].text == "0" ? '0' : ' ';
        numeratorText.insert(0, numeratorPlaces - numeratorText.size(), pad);
    }
    std::string denominatorText = std::to_string(denominator);
    if (denominatorText.size() < denominatorPlaces.size()) {
        const char pad = denominatorPlaces.back() == '?' ? ' ' : '\0';
        if (pad != '\0') {
            denominatorText.append(denominatorPlaces.size() - denominatorText.size(), pad);
        }
    }
    std::string tail;
    for (std::size_t i = denominatorEnd; i < tokens.size(); ++i) {
        tail += tokens[i].text;
    }
    const std::string fraction = numeratorText + "/" + denominatorText;
    if (hasInteger && numerator == 0) {
        // A whole number keeps the fraction's room blank, so that columns of numbers align.
        fractionText += std::string(fraction.size(), ' ');
    } else {
        fractionText += fraction;
    }
    return out + fractionText + tail;
}

}  // namespace format_code

std::string FormatGeneral(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const std::size_t room = value < 0 ? 12 : 11;
    std::string text;
    if (magnitude >= -4 && magnitude <= -1) {
        text = format_code::StripZeros(format_code::Printf("%.*f", 9, value));
        if (text.size() > room) {
            text = format_code::TidyScientific(format_code::Printf("%.*e", 5, value));
        }
    } else if (std::abs(magnitude) <= 9) {
        text = format_code::StripZeros(format_code::Printf("%.*f", 12, value));
        if (text.size() > room) {
            // Ten significant digits in fixed notation while the number is not too small.
            const int decimals = std::max(0, 9 - magnitude);
            text = magnitude >= -6
                       ? format_code::StripZeros(format_code::Printf("%.*f", decimals, value))
                       : "";
            if (text.empty() || text.size() > room) {
                text = format_code::TidyScientific(format_code::Printf("%.*e", 5, value));
            }
        }
    } else if (magnitude == 10) {
        text = format_code::Printf("%.*f", 0, value);
    } else {
        text = format_code::TidyScientific(format_code::Printf("%.*e", 5, value));
    }
    return text;
}

}  // namespace vandrel
