/*
 * Turns a number or a cell value into the text that a spreadsheet format code asks for. The code
 * is split at its semicolons into sections, and each section is cut into tokens and given a kind
 * by the tokens it holds. FormatNumber picks the section that fits the value, and RenderSection
 * hands it to the renderer for its kind. The renderers for numbers, scientific notation and
 * fractions get the value without its sign and share RenderDigits, which rounds through
 * FixedDigits; the minus is put back at the end. FormatCell sends numbers down this path and gives
 * text a section of its own. Nothing is kept between calls, so the code is parsed anew each time.
 */
#include "samples/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/number_text.h"

namespace vandrel {

namespace {

// ParseSection first gives types by spelling alone, then turns a Slash or Exponent back into
// Literal where the kind of the section has no use for it.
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

// Date and elapsed letters are stored in lower case, one for each letter of the run, so text[0]
// tells the unit and size() the width. AM/PM keeps its case, because that decides the case shown.
struct Token {
    TokenType type;
    std::string text;  // the literal text, or the code letters ("yyyy", "E+", "0")
};

// Literal is what remains when a section has no date part, no General and no digit placeholder; a
// section of only "@" is one of these.
enum class SectionKind { Number, Scientific, Fraction, Date, General, Literal };

struct Condition {
    // While this is false, op and operand mean nothing and must not be tested.
    bool present = false;
    std::string op;
    double operand = 0;
};

struct Section {
    std::vector<Token> tokens;
    Condition condition;
    SectionKind kind = SectionKind::Literal;
    // Set by "@": such a section can show a cell's text.
    bool hasText = false;
};

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 character pass through
// untouched.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Needs at <= text.size(); beyond that the unsigned subtraction would wrap round and the test for
// length would pass.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[at + i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Splits at semicolons outside quotes and brackets and returns at least one section, also for an
// empty code. "0;;" gives "0" and two empty sections. Quotes and escapes are left in, since
// ParseSection reads them again.
std::vector<std::string> SplitSections(std::string_view code) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // The marked character is copied along with its mark, so that "\;" does not end the
        // section and "\"" does not open a quotation.
        if (!quoted && !bracket && (c == '\\' || c == '_' || c == '*') && i + 1 < code.size()) {
            sections.back() += c;
            sections.back() += code[++i];
            continue;
        }
        if (c == '"' && !bracket) {
            quoted = !quoted;
        } else if (!quoted && c == '[') {
            bracket = true;
        } else if (!quoted && c == ']') {
            bracket = false;
        } else if (!quoted && !bracket && c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// Neighbouring literals are joined into one token. RenderFraction counts on this: the "16" of "#
// ?/16" arrives as one text of digits.
void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (!tokens.empty() && tokens.back().type == TokenType::Literal) {
        tokens.back().text += text;
    } else {
        tokens.push_back(Token{TokenType::Literal, std::string(text)});
    }
}

// Reads the bracketed part of a section: colour, condition, currency and locale, or an elapsed
// time unit.
void ParseBracket(std::string_view inner, Section& section) {
    if (inner.empty()) {
        return;
    }
    if (inner[0] == '<' || inner[0] == '>' || inner[0] == '=') {
        std::size_t opLength = 1;
        // Takes "<=", ">=" and "<>" whole: "[>=100]" gives the operator ">=" and the operand 100.
        if (inner.size() > 1 && (inner[1] == '=' || inner[1] == '>')) {
            opLength = 2;
        }
        section.condition.present = true;
        section.condition.op = std::string(inner.substr(0, opLength));
        // atof gives 0 where no number follows the operator.
        section.condition.operand = std::atof(std::string(inner.substr(opLength)).c_str());
        return;
    }
    if (inner[0] == '$') {
        // [$€-407]: a currency symbol, then the locale after the dash.
        const std::size_t dash = inner.find('-');
        // The symbol starts at position 1, so its length is dash - 1: "$USD-409" has the dash at 4
        // and gives the three characters "USD". "$-409" gives an empty symbol and adds nothing.
        const std::string_view symbol =
            inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1);
        if (!symbol.empty()) {
            AddLiteral(section.tokens, symbol);
        }
        return;
    }
    const char first = Lower(inner[0]);
    if ((first == 'h' || first == 'm' || first == 's') &&
        std::all_of(inner.begin(), inner.end(), [first](char c) { return Lower(c) == first; })) {
        // Only a run of one letter gets here, so "[hh]" is an elapsed time and "[hm]" is not.
        section.tokens.push_back(Token{TokenType::Elapsed, std::string(inner.size(), first)});
        return;
    }
    // Colours ([Red], [Color12]) and anything unknown are not shown.
}

// Reads the text once from left to right, then sets the kind from the tokens found. Bracketed
// conditions go into section.condition and leave no token behind.
Section ParseSection(std::string_view text) {
    Section section;
    auto& tokens = section.tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char lower = Lower(c);
        if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            // A quotation that is never closed runs to the end of the section.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            AddLiteral(tokens, text.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == '\\') {
            if (i + 1 < text.size()) {
                AddLiteral(tokens, text.substr(i + 1, 1));
            }
            // May step past the end when the backslash is the last character; the loop's test
            // allows for that.
            i += 2;
        } else if (c == '_') {
            // Room as wide as the next character: a blank here.
            AddLiteral(tokens, " ");
            i += 2;
        } else if (c == '*') {
            // Fill with the next character up to the column width: nothing without a width.
            i += 2;
        } else if (c == '[') {
            const std::size_t end = text.find(']', i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            ParseBracket(text.substr(i + 1, stop - i - 1), section);
            i = stop + 1;
        } else if (c == '0' || c == '#' || c == '?') {
            tokens.push_back(Token{TokenType::Digit, std::string(1, c)});
            ++i;
        } else if (c == '.') {
            // A point belongs to the seconds only directly after an "s" run and before a zero:
            // "ss.00" gives a SubSecond of "00", while "0.00" gives a Point and two Digits.
            const bool afterSeconds = !tokens.empty() &&
                                      tokens.back().type == TokenType::DatePart &&
                                      tokens.back().text[0] == 's';
            if (afterSeconds && i + 1 < text.size() && text[i + 1] == '0') {
                std::size_t zeros = 0;
                while (i + 1 + zeros < text.size() && text[i + 1 + zeros] == '0') {
                    ++zeros;
                }
                tokens.push_back(Token{TokenType::SubSecond, std::string(zeros, '0')});
                i += 1 + zeros;
            } else {
                tokens.push_back(Token{TokenType::Point, "."});
                ++i;
            }
        } else if (c == ',') {
            tokens.push_back(Token{TokenType::Comma, ","});
            ++i;
        } else if (c == '%') {
            tokens.push_back(Token{TokenType::Percent, "%"});
            ++i;
        } else if (lower == 'e' && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-')) {
            // The sign is kept because "E+" shows a plus for positive exponents and "E-" does not.
            tokens.push_back(Token{TokenType::Exponent, std::string("E") + text[i + 1]});
            i += 2;
        } else if (c == '/') {
            tokens.push_back(Token{TokenType::Slash, "/"});
            ++i;
        } else if (StartsWithNoCase(text, i, "general")) {
            tokens.push_back(Token{TokenType::General, ""});
            i += 7;
        } else if (StartsWithNoCase(text, i, "am/pm")) {
            // Taken as a whole, or its "m" would be read as a month or a minute and its slash as a
            // token of its own.
            tokens.push_back(Token{TokenType::AmPm, std::string(text.substr(i, 5))});
            i += 5;
        } else if (StartsWithNoCase(text, i, "a/p")) {
            tokens.push_back(Token{TokenType::AmPm, std::string(text.substr(i, 3))});
            i += 3;
        } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            std::size_t run = 1;
            while (i + run < text.size() && Lower(text[i + run]) == lower) {
                ++run;
            }
            // A run is one token whatever the case of its letters, as its length chooses the form:
            // "m", "mm" and "mmm" are shown differently.
            tokens.push_back(Token{TokenType::DatePart, std::string(run, lower)});
            i += run;
        } else if (c == '@') {
            tokens.push_back(Token{TokenType::TextAt, "@"});
            section.hasText = true;
            ++i;
        } else {
            AddLiteral(tokens, text.substr(i, 1));
            ++i;
        }
    }

    // A section of only a colour or a condition ("[Red]") shows the number as General does; a
    // section with nothing at all hides it.
    if (tokens.empty() && !text.empty()) {
        tokens.push_back(Token{TokenType::General, ""});
    }
    bool digits = false, date = false, exponent = false, slash = false, general = false;
    for (const Token& token : tokens) {
        digits = digits || token.type == TokenType::Digit;
        date = date || token.type == TokenType::DatePart || token.type == TokenType::AmPm ||
               token.type == TokenType::Elapsed || token.type == TokenType::SubSecond;
        exponent = exponent || token.type == TokenType::Exponent;
        slash = slash || token.type == TokenType::Slash;
        general = general || token.type == TokenType::General;
    }
    // The order decides mixed sections. A date token wins over everything, so the digit
    // placeholders in "h:mm 0" do not make it a number, and General wins over the placeholders.
    if (date) {
        section.kind = SectionKind::Date;
    } else if (general) {
        section.kind = SectionKind::General;
    } else if (digits && exponent) {
        section.kind = SectionKind::Scientific;
    } else if (digits && slash) {
        section.kind = SectionKind::Fraction;
    } else if (digits) {
        section.kind = SectionKind::Number;
    }
    // Outside a fraction, a slash and a stray exponent are plain text.
    for (Token& token : tokens) {
        // A date section keeps its Slash tokens, since RenderDate copies them as text. Elsewhere
        // they become literals, so that only RenderFraction sees a Slash as a division.
        if ((token.type == TokenType::Slash && section.kind != SectionKind::Fraction &&
             section.kind != SectionKind::Date) ||
            (token.type == TokenType::Exponent && section.kind != SectionKind::Scientific)) {
            token.type = TokenType::Literal;
        }
    }
    return section;
}

// The result has at least one section, which is why FormatNumber may look at sections[0] without a
// test.
std::vector<Section> ParseFormat(std::string_view code) {
    std::vector<Section> sections;
    for (const std::string& text : SplitSections(code)) {
        sections.push_back(ParseSection(text));
    }
    return sections;
}

// The value (not negative) with a number of decimals, rounded half away from zero on its
// 15 significant digits as spreadsheets round: 2.5 gives 3, and 0.125 as a percent gives 13.
std::string FixedDigits(double value, int decimals) {
    // Limits the length of the result; RenderDigits writes zeros for placeholders beyond the
    // hundredth.
    decimals = std::clamp(decimals, 0, 100);
    if (!std::isfinite(value)) {
        return std::string(10, '#');
    }
    // Stands for zero, whose exponent stays 0: with 2 decimals "00" is kept and ends up as "0.00".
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
    // Below zero the first digit lies more than one place beyond the last decimal and cannot round
    // up into it: 0.001 with 1 decimal gives "0.0". At exactly 0 it still can: 0.05 gives "0.1".
    if (kept >= 0) {
        shown = digits.substr(0, static_cast<std::size_t>(std::min(kept, 15)));
        // Places beyond the 15 significant digits are filled with zeros.
        shown.append(static_cast<std::size_t>(std::max(0, kept - 15)), '0');
        if (kept < 15 && digits[static_cast<std::size_t>(kept)] >= '5') {
            // Carries through the nines. 9.99 with 1 decimal keeps "99", which turns into "00";
            // the carry has no digit left to go to, so a 1 is put in front: "100", shown as
            // "10.0".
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
        // Leaves one digit more than there are decimals, so that a zero stands before the point.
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

// Touches only text with a point: "1.500" becomes "1.5" and "2.000" becomes "2", but "100" keeps
// its zeros.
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
    // printf writes a sign after every "e", so the exponent's digits start two characters on.
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() > 2 && digits[0] == '0') {
        digits.erase(0, 1);
    }
    return mantissa + "E" + sign + digits;
}

// The format must take the precision through ".*" and then a double. Text beyond 63 characters
// would be cut off; FormatGeneral keeps within that by its limits on the magnitude.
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
    // The value last stands for "no point": the integer loop then covers all tokens and the
    // decimal loop none.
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
    // A zero before the point is left to the placeholders: 0.5 is ".50" with "#.00" and "0.50"
    // with "0.00".
    if (integer == "0") {
        integer.clear();
    }

    // Integer part, built backwards.
    std::string reversed;
    int emitted = 0;
    std::size_t next = integer.size();  // digits of integer still to place, from the right
    auto emitDigit = [&](char digit) {
        // Counts digits and not characters, so literal text between them does not shift the
        // groups. Zeros written by placeholders count as well: 12 with "0,000" gives "0,012".
        if (grouping && emitted > 0 && emitted % 3 == 0) {
            reversed += ',';
        }
        reversed += digit;
        ++emitted;
    };
    // The leftmost placeholder has to be known beforehand, because the loop below runs from the
    // right and must empty the number there.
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
                // Other placeholders take one digit each; the leftmost goes on until none is left,
                // so "0" shows 1234 in full.
                do {
                    emitDigit(integer[--next]);
                } while (i == firstDigit && next > 0);
            } else if (token.text == "0") {
                emitDigit('0');
            } else if (token.text == "?") {
                reversed += ' ';
            }
        } else if (token.type != TokenType::Comma) {
            // Added back to front, because the whole string is turned round at the end; this also
            // restores characters of several bytes.
            reversed.append(token.text.rbegin(), token.text.rend());
        }
    }
    std::string out(reversed.rbegin(), reversed.rend());

    // Decimal part.
    std::size_t lastSignificant = 0;
    // Finds the last decimal that is not 0. Beyond it "#" shows nothing: 1.5 with "0.0##" works
    // out the decimals "500" and shows only the 5, giving "1.5".
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (fraction[i] != '0') {
            lastSignificant = i + 1;
        }
    }
    std::size_t place = 0;
    for (std::size_t i = point; i < last; ++i) {
        const Token& token = tokens[i];
        if (i == point) {
            // The point is shown even when no decimal follows it: 3 with "0.##" gives "3.".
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

std::string RenderNumber(const Section& section, double absValue) {
    const auto& tokens = section.tokens;
    // Stays at tokens.size() when there is no point, so that every comma then counts as being
    // before it.
    std::size_t point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::Point) {
            point = i;
            break;
        }
    }
    // A comma between integer placeholders groups thousands; commas right after the last
    // integer placeholder each divide by 1000.
    bool grouping = false;
    int scaling = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::Percent) {
            // Each percent sign multiplies by 100; the sign itself is copied by RenderDigits as
            // text.
            absValue *= 100;
        }
        if (tokens[i].type != TokenType::Comma) {
            continue;
        }
        // In "#,##0," the first comma has placeholders on both sides and groups, the last one
        // scales: 1234567 becomes 1234.567 and shows as "1,235". The search for later digits stops
        // at the point, so a comma after the decimals scales too: 1500 with "0.0," gives "1.5".
        bool digitBefore = false, digitAfter = false;
        for (std::size_t j = 0; j < i; ++j) {
            digitBefore = digitBefore || tokens[j].type == TokenType::Digit;
        }
        for (std::size_t j = i + 1; j < point; ++j) {
            digitAfter = digitAfter || tokens[j].type == TokenType::Digit;
        }
        if (digitBefore && digitAfter && i < point) {
            grouping = true;
        } else if (digitBefore && !digitAfter) {
            ++scaling;
        }
    }
    // Scaling comes before the rounding in RenderDigits, so that the value is rounded only once.
    for (int i = 0; i < scaling; ++i) {
        absValue /= 1000;
    }
    return RenderDigits(tokens, 0, tokens.size(), absValue, grouping);
}

std::string RenderScientific(const Section& section, double absValue) {
    const auto& tokens = section.tokens;
    // The kind Scientific is given only to sections with an Exponent token, so this search ends.
    std::size_t e = 0;
    while (tokens[e].type != TokenType::Exponent) {
        ++e;
    }
    int integerPlaces = 0;
    // Set by any integer placeholder other than "0"; together with more than one place it switches
    // to exponents in steps.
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
        // The power of ten of the first significant digit: 12345 gives 4. Zero has no logarithm
        // and keeps exponent and mantissa 0.
        const int magnitude = static_cast<int>(std::floor(std::log10(absValue)));
        // With "##0.0E+0" the step is 3, so 12345 gets exponent 3 and shows "12.3E+3". Rounding
        // down matters for small numbers: 0.05 has magnitude -2, which goes to -3 and shows
        // "50.0E-3". With "00.0E+00" the step is 1 and the exponent is set so that two integer
        // digits are filled.
        exponent = step > 1
                       ? static_cast<int>(std::floor(magnitude / static_cast<double>(step))) * step
                       : magnitude - (std::min(integerPlaces, 15) - 1);
        // In two steps: 10 to the power of -324 alone would be 0.
        mantissa =
            absValue / std::pow(10.0, exponent / 2) / std::pow(10.0, exponent - exponent / 2);
        const double rounded = std::strtod(FixedDigits(mantissa, decimals).c_str(), nullptr);
        // Rounding can push the mantissa over its places: 9.999 with "0.00E+00" rounds to 10.00,
        // so the exponent rises to 1 and the result is "1.00E+01", not "10.00E+00".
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
    // The placeholders right after the exponent give its least width: 7 with "E+00" is written
    // "07", and a longer exponent is not cut.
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
    // The kind Fraction is given only to sections with a Slash token, so this search ends.
    std::size_t slash = 0;
    while (tokens[slash].type != TokenType::Slash) {
        ++slash;
    }
    // Numerator: the placeholders right before the slash; integer: placeholders before those,
    // set apart by text.
    std::size_t numeratorStart = slash;
    // In "# ?/?" the numerator starts at the first "?", and going back over the blank finds "#" as
    // the integer part. "?/?" has nothing before the numerator, so hasInteger is false and 2.5
    // shows as "5/2".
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
        // Placeholders and a fixed number exclude each other: whichever comes first decides how
        // the rest is read.
        if (token.type == TokenType::Digit && fixedDenominator.empty()) {
            denominatorPlaces += token.text;
        } else if (token.type == TokenType::Literal && denominatorPlaces.empty() &&
                   !token.text.empty() &&
                   std::all_of(token.text.begin(), token.text.end(),
                               [](char c) { return c >= '0' && c <= '9'; })) {
            fixedDenominator += token.text;
        } else if (token.type == TokenType::Digit && token.text == "0" &&
                   !fixedDenominator.empty()) {
            // A 0 in the code is read as a placeholder, so the "100" of "?/100" arrives as the
            // literal "1" and two digits and is put together again here.
            fixedDenominator += '0';
        } else {
            break;
        }
        ++denominatorEnd;
    }

    // Without integer placeholders the whole value stays in part and gives an improper fraction.
    double whole = hasInteger ? std::floor(absValue) : 0;
    const double part = absValue - whole;
    long long numerator = 0;
    long long denominator = 1;
    if (!fixedDenominator.empty()) {
        // At least 1, so that the denominator is never zero.
        denominator = std::max(1LL, std::atoll(fixedDenominator.c_str()));
        numerator = std::llround(part * static_cast<double>(denominator));
    } else {
        // One placeholder allows denominators up to 9, two up to 99. The limit of 6 bounds the
        // search below to 999999 steps.
        const int places = std::clamp(static_cast<int>(denominatorPlaces.size()), 1, 6);
        const long long most = static_cast<long long>(std::pow(10.0, places)) - 1;
        // Larger than any error a rounded numerator can leave, so the denominator 1 is taken
        // first.
        double best = 2;
        for (long long d = 1; d <= most; ++d) {
            const long long n = std::llround(part * static_cast<double>(d));
            const double error = std::fabs(part - static_cast<double>(n) / static_cast<double>(d));
            // A later denominator must be clearly better, so the smallest of equal ones stays: 0.5
            // is 1/2, not 2/4.
            if (error < best - 1e-12) {
                best = error;
                numerator = n;
                denominator = d;
            }
        }
    }
    // A part that rounds up to one goes into the integer: 2.99 with "# ?/?" comes out as 1/1 and
    // shows as 3 with a blank fraction.
    if (hasInteger && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }

    std::string out;
    if (hasInteger) {
        // "#" writes nothing for 0, which would leave zero without a digit. A value such as 0.25
        // needs none, as its fraction is shown.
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
        // Only a final "?" asks for blanks; with "0" or "#" the denominator is left at its own
        // length.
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

// Indexed by month - 1; the names are English whatever the locale.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Starts with Sunday, to fit the weekday numbers RenderDate works out.
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

struct CivilDate {
    int year = 1900;
    int month = 1;
    // Day 0 is real here: serial 0 of the 1900 count shows as 0 January 1900.
    int day = 0;
};

// Counts in years that begin in March, so that a leap day comes last, and in eras of 400 years,
// which have 146097 days each. Day 0 becomes 719468: era 4, year 369 of the era and day 306 of
// that year, which is month 10 after March, and so 1 January 1970.
CivilDate CivilFromDays(long long days) {  // days since 1970-01-01
    days += 719468;
    // Division truncates towards zero; the shift by 146096 makes it round down for days before the
    // first era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes out the leap days before dividing by 365, or the last days of an era would fall into a
    // year too many.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March on have 153 days, and this formula spreads them as 31, 30, 31, 30,
    // 31. 0 is March and 11 is February.
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March year before, so the civil year is one higher.
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// The reverse of CivilFromDays, with the same March years; 1 January 1970 gives 0.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Widens to two digits and cuts nothing: 123 elapsed hours stay "123".
std::string Pad2(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string RenderDate(const Section& section, double serial, bool date1904) {
    const auto& tokens = section.tokens;
    // The longest run of fraction digits in the section sets the unit that the time is rounded to.
    int subSecondDigits = 0;
    bool twelveHour = false;
    for (const Token& token : tokens) {
        if (token.type == TokenType::SubSecond) {
            // Spreadsheets keep times to the millisecond; further places show zeros.
            subSecondDigits =
                std::min(3, std::max(subSecondDigits, static_cast<int>(token.text.size())));
        }
        twelveHour = twelveHour || token.type == TokenType::AmPm;
    }
    // The last day a spreadsheet shows is 31 December 9999.
    if (serial < 0 || serial >= 2958466) {
        return "########";
    }
    // Round to the finest unit shown, so that 0.99999999 shows as the next day at 0:00:00.
    const double unitsPerDay = 86400.0 * std::pow(10.0, subSecondDigits);
    // Rounds once and takes all parts from this integer, so that a carry reaches the minutes, the
    // hours and the day. Without fraction digits the unit is one second, also for "h:mm": 0:59:59
    // shows as 0:59, because the seconds are dropped and not rounded into the minute.
    const long long units = std::llround(serial * unitsPerDay);
    const long long unitsPerDayInt = static_cast<long long>(unitsPerDay);
    const long long dayNumber = units / unitsPerDayInt;
    const long long inDay = units % unitsPerDayInt;
    // Units in a second: 1, 10, 100 or 1000.
    const long long scale = unitsPerDayInt / 86400;
    const long long seconds = inDay / scale;
    const long long fractionUnits = inDay % scale;
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);

    CivilDate date;
    int weekday = 0;
    if (date1904) {
        date = CivilFromDays(DaysFromCivil(1904, 1, 1) + dayNumber);
        // Day 0 of this count is 1 January 1904, a Friday: (0 + 5) % 7 = 5.
        weekday = static_cast<int>((dayNumber + 5) % 7);
    } else {
        if (dayNumber == 0) {
            date = CivilDate{1900, 1, 0};
        } else if (dayNumber == 60) {
            // The 1900 count has a 29 February that the calendar lacks, so CivilFromDays cannot
            // give it.
            date = CivilDate{1900, 2, 29};
        } else {
            // The base moves back a day after the phantom one: 59 days after 31 December 1899 is
            // 28 February 1900, and 61 days after 30 December is 1 March.
            date = CivilFromDays(DaysFromCivil(1899, 12, dayNumber < 60 ? 31 : 30) + dayNumber);
        }
        // Serial 61 gives 67 % 7 = 4, the Thursday that 1 March 1900 was. Before the phantom day
        // the names run one day behind the calendar, as in spreadsheets: 1 January 1900 shows as
        // Sunday.
        weekday = static_cast<int>((dayNumber + 6) % 7);
    }

    // "m" means minutes right after an hour or right before a second.
    auto isMinute = [&](std::size_t at) {
        for (std::size_t i = at; i-- > 0;) {
            if (tokens[i].type == TokenType::DatePart || tokens[i].type == TokenType::Elapsed) {
                if (tokens[i].text[0] == 'h') {
                    return true;
                }
                break;
            }
        }
        for (std::size_t i = at + 1; i < tokens.size(); ++i) {
            if (tokens[i].type == TokenType::DatePart || tokens[i].type == TokenType::Elapsed) {
                return tokens[i].text[0] == 's';
            }
        }
        return false;
    };

    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const std::size_t length = token.text.size();
        switch (token.type) {
            case TokenType::DatePart:
                switch (token.text[0]) {
                    case 'y':
                        out += length <= 2 ? Pad2(date.year % 100) : std::to_string(date.year);
                        break;
                    case 'm':
                        // Three letters or more name the month even next to an hour or a second.
                        if (length <= 2 && isMinute(i)) {
                            out += length == 1 ? std::to_string(minute) : Pad2(minute);
                        } else if (length == 1) {
                            out += std::to_string(date.month);
                        } else if (length == 2) {
                            out += Pad2(date.month);
                        } else if (length == 3) {
                            out += std::string(kMonths[date.month - 1]).substr(0, 3);
                        } else if (length == 5) {
                            // Five letters ask for the initial alone; four, or more than five,
                            // give the full name.
                            out += kMonths[date.month - 1][0];
                        } else {
                            out += kMonths[date.month - 1];
                        }
                        break;
                    case 'd':
                        if (length == 1) {
                            out += std::to_string(date.day);
                        } else if (length == 2) {
                            out += Pad2(date.day);
                        } else if (length == 3) {
                            out += std::string(kDays[weekday]).substr(0, 3);
                        } else {
                            out += kDays[weekday];
                        }
                        break;
                    case 'h': {
                        int shown = hour;
                        if (twelveHour) {
                            // Midnight and noon both show as 12, and 13 shows as 1.
                            shown = hour % 12 == 0 ? 12 : hour % 12;
                        }
                        out += length == 1 ? std::to_string(shown) : Pad2(shown);
                        break;
                    }
                    case 's':
                        out += length == 1 ? std::to_string(second) : Pad2(second);
                        break;
                    default:
                        break;
                }
                break;
            case TokenType::SubSecond: {
                std::string digits = std::to_string(fractionUnits);
                // fractionUnits is below 10 to the power of subSecondDigits, so it has no more
                // digits than that and the subtraction cannot wrap. 5 hundredths become "05".
                digits.insert(0, static_cast<std::size_t>(subSecondDigits) - digits.size(), '0');
                // Lengthens the digits for a run of more than three zeros; a run shorter than the
                // longest one in the section is cut by the substr below.
                digits.resize(std::max(digits.size(), length), '0');
                out += '.' + digits.substr(0, length);
                break;
            }
            case TokenType::Elapsed: {
                // Whole days count too, so the value may pass 24 hours: 1.5 with "[h]:mm" gives
                // "36:00".
                const long long totalSeconds = dayNumber * 86400 + seconds;
                long long value = totalSeconds / 3600;
                if (token.text[0] == 'm') {
                    value = totalSeconds / 60;
                } else if (token.text[0] == 's') {
                    value = totalSeconds;
                }
                out += length > 1 ? Pad2(value) : std::to_string(value);
                break;
            }
            case TokenType::AmPm: {
                const bool pm = hour >= 12;
                if (length == 5) {
                    // The first letter of the code sets the case: "am/pm" gives "pm", "AM/PM"
                    // gives "PM".
                    out += Lower(token.text[0]) == token.text[0] ? (pm ? "pm" : "am")
                                                                 : (pm ? "PM" : "AM");
                } else {
                    const char letter = pm ? 'P' : 'A';
                    out += Lower(token.text[0]) == token.text[0] ? Lower(letter) : letter;
                }
                break;
            }
            case TokenType::Digit:
            case TokenType::Point:
                // Digit placeholders have no meaning beside date parts and show nothing, while a
                // point is kept as text.
                out += token.type == TokenType::Point ? "." : "";
                break;
            default:
                out += token.text;
                break;
        }
    }
    return out;
}

// Any operator not listed counts as "=". An absent condition has an empty operator and would match
// 0, so callers must look at present as well.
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

// showSign is false when the section was chosen for negative numbers and brings its own sign or
// brackets.
std::string RenderSection(const Section& section, double value, bool showSign, bool date1904) {
    const bool negative = value < 0 && showSign;
    const double absValue = std::fabs(value);
    std::string body;
    switch (section.kind) {
        case SectionKind::Date:
            // Gets the value with its sign, so that a negative date is refused there and not shown
            // as a positive one.
            return RenderDate(section, value, date1904);
        case SectionKind::General:
            for (const Token& token : section.tokens) {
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
    // The minus goes before all other text: -5 with "\"$\"0" is "-$5". -0.001 with "0.00" is plain
    // "0.00". A literal section shows no digits of the value, so it keeps the minus regardless.
    return negative && (nonZeroShown || section.kind == SectionKind::Literal) ? "-" + body : body;
}

}  // namespace

// An id that is not listed gives an empty code. FormatNumber shows nothing for that, so a caller
// has to tell it from a real format.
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
            // The second section puts negative amounts in brackets, and "_)" gives the others a
            // blank in the bracket's place: "$1,234 " and "($1,234)".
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
            // Has all four sections: positive, negative, zero and text. The "* " fill adds nothing
            // here, so zero shows as " - ".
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

// Fits the number into 11 characters, or 12 with a minus, as fixed notation where possible and
// otherwise as scientific with up to 6 significant digits. NaN and infinity show as "0";
// FormatNumber sorts them out before it gets here.
std::string FormatGeneral(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const std::size_t room = value < 0 ? 12 : 11;
    std::string text;
    // Nine decimals after "0." fill the 11 characters exactly: a third is "0.333333333".
    if (magnitude >= -4 && magnitude <= -1) {
        text = StripZeros(Printf("%.*f", 9, value));
        if (text.size() > room) {
            text = TidyScientific(Printf("%.*e", 5, value));
        }
    } else if (std::abs(magnitude) <= 9) {
        text = StripZeros(Printf("%.*f", 12, value));
        if (text.size() > room) {
            // Ten significant digits in fixed notation while the number is not too small.
            const int decimals = std::max(0, 9 - magnitude);
            // 123.456789012 is too long with 12 decimals; its magnitude 2 leaves 7, and without
            // the final zero it is "123.456789". 0.0000123456 still needs 12 characters and
            // becomes "1.23456E-05".
            text = magnitude >= -6 ? StripZeros(Printf("%.*f", decimals, value)) : "";
            if (text.empty() || text.size() > room) {
                text = TidyScientific(Printf("%.*e", 5, value));
            }
        }
    } else if (magnitude == 10) {
        // Eleven integer digits fill the room, so no decimals are shown.
        text = Printf("%.*f", 0, value);
    } else {
        text = TidyScientific(Printf("%.*e", 5, value));
    }
    return text;
}

// The reverse of the 1900 count in RenderDate. 1 March 1900 is 61 days after 30 December 1899 and
// keeps 61; 28 February is 60 days after it and gets 59, which leaves 60 to the phantom day.
double DaySerialFromDate(int year, int month, int day) {
    const long long days = DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
    // Before 1 March 1900 the count lacks the phantom 29 February.
    return static_cast<double>(days <= 60 ? days - 1 : days);
}

// Conditions, where the first or second section has one, replace the usual choice by sign.
// Otherwise the second section takes negative numbers and the third takes zero; with fewer
// sections the first one stands in.
std::string FormatNumber(double value, std::string_view code, bool date1904) {
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    const std::vector<Section> sections = ParseFormat(code);
    // Sections that take numbers: the fourth is for text. A section that only holds "@" is not
    // a number section either.
    std::size_t numeric = std::min<std::size_t>(sections.size(), 3);
    // A lone text section shows a number as General does, with its sign.
    if (numeric == 1 && sections[0].hasText && sections[0].kind == SectionKind::Literal) {
        return FormatGeneral(value);
    }
    const Section* chosen = &sections[0];
    bool showSign = true;
    if (sections[0].condition.present || (numeric > 1 && sections[1].condition.present)) {
        // With "[<1]0.00;0" the value 0.5 takes the first section and 5 the second, which has no
        // condition and so takes the rest. The sign is still shown here, because a condition says
        // nothing about it.
        if (Matches(sections[0].condition, value) && sections[0].condition.present) {
            chosen = &sections[0];
        } else if (numeric > 1 &&
                   (!sections[1].condition.present || Matches(sections[1].condition, value))) {
            chosen = &sections[1];
        } else if (numeric > 2) {
            chosen = &sections[2];
        } else {
            // No section accepts the value.
            return std::string(10, '#');
        }
    } else if (numeric >= 2 && value < 0) {
        chosen = &sections[1];
        // The section carries its own sign: -5 with "0;(0)" is "(5)", not "-(5)".
        showSign = false;
    } else if (numeric >= 3 && value == 0) {
        chosen = &sections[2];
    }
    // An empty section hides the value: "0;;" shows neither negative numbers nor zero.
    if (chosen->tokens.empty()) {
        return "";
    }
    return RenderSection(*chosen, value, showSign, date1904);
}

// Goes by resultKind. Only numbers and text use the format code; booleans and errors look the same
// under every code.
std::string FormatCell(const CellValue& value, std::string_view code, bool date1904) {
    switch (value.resultKind) {
        case CellKind::Number:
            return FormatNumber(value.number, code, date1904);
        case CellKind::Boolean:
            return value.boolean ? "TRUE" : "FALSE";
        case CellKind::Error:
            return value.text;
        case CellKind::Text: {
            const std::vector<Section> sections = ParseFormat(code);
            const Section* textSection = nullptr;
            // Text takes the fourth section, or the only one if it holds "@". With ";;;" the
            // fourth is there but empty, so the text is hidden; with two or three sections the
            // text is shown as it is.
            if (sections.size() >= 4) {
                textSection = &sections[3];
            } else if (sections.size() == 1 && sections[0].hasText) {
                textSection = &sections[0];
            }
            if (textSection == nullptr) {
                return value.text;
            }
            std::string out;
            for (const Token& token : textSection->tokens) {
                // Each "@" becomes the cell's text and the other tokens are copied: "_(@_)" puts a
                // blank on either side.
                out += token.type == TokenType::TextAt ? value.text : token.text;
            }
            return out;
        }
        default:
            return "";
    }
}

}  // namespace vandrel
