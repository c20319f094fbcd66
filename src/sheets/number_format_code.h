// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A spreadsheet number format code read into sections of tokens, as the renderers of numbers and
// dates take it. Internal to the number formats.
namespace vandrel::format_code {

enum class TokenType {
    Literal,
    Digit,  // "0", "#" or "?"
    Point,  // the decimal point
    Comma,  // thousands separator or scaling by 1000
    Percent,
    Exponent,  // "E+", "E-"
    Slash,
    DatePart,   // y, m, d, h, s runs
    SubSecond,  // ".0", ".00", ".000" after seconds
    AmPm,       // "AM/PM" or "A/P"
    Elapsed,    // [h], [m], [s]
    TextAt,     // "@"
    General,
};

struct Token {
    TokenType type;
    std::string text;  // the literal text, or the code letters ("yyyy", "E+", "0")
};

enum class SectionKind { Number, Scientific, Fraction, Date, General, Literal };

struct Condition {
    bool present = false;
    std::string op;
    double operand = 0;
};

struct Section {
    std::vector<Token> tokens;
    Condition condition;
    SectionKind kind = SectionKind::Literal;
    bool hasText = false;
};

char Lower(char c);

// The sections of a format code, separated by ";" outside quotes and brackets: for positive
// numbers, negative numbers, zero and text.
std::vector<Section> ParseFormat(std::string_view code);

}  // namespace vandrel::format_code
