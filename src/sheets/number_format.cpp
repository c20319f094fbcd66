// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/number_format.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheets/number_format_code.h"
#include "sheets/number_format_render.h"

namespace vandrel {

namespace {

using format_code::Condition;
using format_code::RenderDate;
using format_code::RenderFraction;
using format_code::RenderNumber;
using format_code::RenderScientific;
using format_code::Section;
using format_code::SectionKind;
using format_code::Token;
using format_code::TokenType;

// Turns a cell's value and a format code into the text shown. FormatCell branches on the kind of
// result: numbers go to FormatNumber, texts are set into a section's tokens, booleans and errors
// bypass the code. FormatNumber parses the code, picks a section by condition or by sign, and
// hands it to RenderSection, which renders the absolute value by the section's kind and puts the
// minus back in front. Nothing is kept between calls, so the code is parsed anew for each number
// or text cell.
bool Matches(const Condition& condition, double value) {
    const std::string& op = condition.op;
    const double x = condition.operand;
    if (op == "<")
        return value < x;
    if (op == "<=")
        return value <= x;
    if (op == ">")
        return value > x;
    if (op == ">=")
        return value >= x;
    if (op == "<>")
        return value != x;
    return value == x;
}

// showSign is false when the chosen section stands for negative numbers and so spells the sign
// itself, as the brackets of "(0)" do. The section must have tokens: an empty one would count as
// Literal and turn a negative value into a lone "-".
std::string RenderSection(const Section& section, double value, bool showSign, bool date1904) {
    const bool negative = value < 0 && showSign;
    const double absValue = std::fabs(value);
    std::string body;
    switch (section.kind) {
        case SectionKind::Date:
            // A date gets the signed value and returns at once, since RenderDate answers a
            // negative serial with hash marks and no minus sign may be put before them.
            return RenderDate(section, value, date1904);
        case SectionKind::General:
            for (const Token& token : section.tokens) {
                // Literal tokens stay around the number, so General" kg" shows 5 as "5 kg".
                body += token.type == TokenType::General ? FormatGeneral(absValue) : token.text;
            }
            break;
        case SectionKind::Number:
            body = RenderNumber(section, absValue);
            break;
        case SectionKind::Scientific:
            body = RenderScientific(section, absValue);
            break;
        case SectionKind::Fraction:
            body = RenderFraction(section, absValue);
            break;
        case SectionKind::Literal:
            for (const Token& token : section.tokens) {
                body += token.text;
            }
            break;
    }
    // A value that rounds to zero is shown without its minus sign.
    const bool nonZeroShown =
        std::any_of(body.begin(), body.end(), [](char c) { return c >= '1' && c <= '9'; });
    // With "0.00", -0.001 gives the body "0.00", which has no digit from 1 to 9, and so no minus.
    // A Literal section has no number that could round to zero, so it keeps the sign.
    return negative && (nonZeroShown || section.kind == SectionKind::Literal) ? "-" + body : body;
}

// The spreadsheet programs refuse a format code longer than this; a longer one comes from no
// spreadsheet, and could make one cell's text as long as the code times the value's.
constexpr std::size_t kLongestFormatCode = 255;

// The result either views the caller's text or a string literal, which lives as long as the
// program; the caller's text must outlive the returned view.
std::string_view UsableCode(std::string_view code) {
    return code.size() > kLongestFormatCode ? std::string_view("General") : code;
}

}  // namespace

std::string BuiltInFormatCode(int id) {
    switch (id) {
        case 0:
            return "General";
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 5:
            return "\"$\"#,##0_);(\"$\"#,##0)";
        case 6:
            return "\"$\"#,##0_);[Red](\"$\"#,##0)";
        case 7:
            return "\"$\"#,##0.00_);(\"$\"#,##0.00)";
        case 8:
            return "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 11:
            return "0.00E+00";
        case 12:
            return "# ?/?";
        case 13:
            return "# ?\?/?\?";
        case 14:
            return "m/d/yyyy";
        case 15:
            return "d-mmm-yy";
        case 16:
            return "d-mmm";
        case 17:
            return "mmm-yy";
        case 18:
            return "h:mm AM/PM";
        case 19:
            return "h:mm:ss AM/PM";
        case 20:
            return "h:mm";
        case 21:
            return "h:mm:ss";
        case 22:
            return "m/d/yyyy h:mm";
        case 37:
            return "#,##0_);(#,##0)";
        case 38:
            return "#,##0_);[Red](#,##0)";
        case 39:
            return "#,##0.00_);(#,##0.00)";
        case 40:
            return "#,##0.00_);[Red](#,##0.00)";
        case 41:
            // The four sections serve positive, negative, zero and text. Zero takes the third,
            // where "_(" gives a blank, "* " nothing, the quoted dash itself and "_)" a blank: " -
            // ".
            return "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)";
        case 42:
            return "_(\"$\"* #,##0_);_(\"$\"* (#,##0);_(\"$\"* \"-\"_);_(@_)";
        case 43:
            return "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)";
        case 44:
            return "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"?\?_);_(@_)";
        case 45:
            return "mm:ss";
        case 46:
            // The brackets make the hours run past 24: 1.5 days show as "36:00:00", where
            // "h:mm:ss" gives "12:00:00".
            return "[h]:mm:ss";
        case 47:
            return "mm:ss.0";
        case 48:
            return "##0.0E+0";
        case 49:
            return "@";
        default:
            return "";
    }
}

std::string FormatNumber(double value, std::string_view code, bool date1904) {
    code = UsableCode(code);
    // Infinity and NaN stop here, before any comparison or rounding has to deal with them.
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    // Even an empty code yields one section, so sections[0] exists in all that follows.
    const std::vector<Section> sections = format_code::ParseFormat(code);
    // Sections that take numbers: the fourth is for text. A section that only holds "@" is not
    // a number section either.
    std::size_t numeric = std::min<std::size_t>(sections.size(), 3);
    // A lone "@" leaves the kind at Literal, and rendering it as such would print the "@" instead
    // of the number.
    if (numeric == 1 && sections[0].hasText && sections[0].kind == SectionKind::Literal) {
        return FormatGeneral(value);
    }
    const Section* chosen = &sections[0];
    bool showSign = true;
    // A condition in either of the first two sections replaces the choice by sign. With
    // "[<1]0.00;[<10]0.0;0", 0.5 takes the first section, 5 the second and 50 the third.
    if (sections[0].condition.present || (numeric > 1 && sections[1].condition.present)) {
        // Matches treats an empty operator as equality, so its answer counts only together with
        // the present flag.
        if (Matches(sections[0].condition, value) && sections[0].condition.present) {
            chosen = &sections[0];
        } else if (numeric > 1 &&
                   (!sections[1].condition.present || Matches(sections[1].condition, value))) {
            chosen = &sections[1];
        } else if (numeric > 2) {
            chosen = &sections[2];
        } else {
            // No section accepts the value: "[<1]0;[<10]0.0" has none for 50.
            return std::string(10, '#');
        }
    } else if (numeric >= 2 && value < 0) {
        chosen = &sections[1];
        // The section carries its own sign: "0;(0)" shows -5 as "(5)", not "-(5)".
        showSign = false;
    } else if (numeric >= 3 && value == 0) {
        // Only an exact zero comes here; 0.001 stays with the first section even if its digits
        // round to zero.
        chosen = &sections[2];
    }
    // An empty section hides the value, so "0;;" shows neither negative numbers nor zero.
    if (chosen->tokens.empty()) {
        return "";
    }
    return RenderSection(*chosen, value, showSign, date1904);
}

std::string FormatCell(const CellValue& value, std::string_view code, bool date1904) {
    switch (value.resultKind) {
        case CellKind::Number:
            return FormatNumber(value.number, code, date1904);
        case CellKind::Boolean:
            return value.boolean ? "TRUE" : "FALSE";
        case CellKind::Error:
            return value.text;
        case CellKind::Text: {
            const std::vector<Section> sections = format_code::ParseFormat(UsableCode(code));
            const Section* textSection = nullptr;
            if (sections.size() >= 4) {
                // The fourth section is used even without "@": with 0;0;0;"n/a" any text shows as
                // "n/a", and an empty fourth section hides it.
                textSection = &sections[3];
            } else if (sections.size() == 1 && sections[0].hasText) {
                textSection = &sections[0];
            }
            if (textSection == nullptr) {
                // Codes meant for numbers alone, such as "0.00", leave a text as it is.
                return value.text;
            }
            std::string out;
            for (const Token& token : textSection->tokens) {
                out += token.type == TokenType::TextAt ? value.text : token.text;
            }
            return out;
        }
        default:
            return "";
    }
}

}  // namespace vandrel
