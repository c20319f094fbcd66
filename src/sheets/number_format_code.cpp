// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/number_format_code.h"

#include <algorithm>
#include <cstdlib>

#include "model/number_text.h"

namespace vandrel::format_code {

// Breaks a format code into sections and each section into typed tokens for the renderers.
// ParseFormat first lets SplitSections cut the code at its semicolons, then ParseSection scans
// each piece from left to right, leaving bracketed parts to ParseBracket. Once the tokens stand,
// ParseSection derives the section's kind from the token types present and turns symbols without a
// role in that kind into literals. Letters are compared through Lower, which changes ASCII
// capitals only, so the bytes of UTF-8 text pass through unharmed.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

namespace {

// at must not lie beyond the end of text, or the unsigned subtraction would wrap to a huge length;
// ParseSection calls it only with an index inside the text.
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

// Starts with one section, so the result is never empty, and a closing ";" adds an empty last one.
// Quotes, brackets and escapes are copied along, because ParseSection has to interpret them again.
std::vector<std::string> SplitSections(std::string_view code) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // These three characters take the next one with them, so that "\;" does not split and an
        // escaped quote does not open a quotation. As the last character of the code they have no
        // partner and are copied like any other.
        if (!quoted && !bracket && (c == '\\' || c == '_' || c == '*') && i + 1 < code.size()) {
            sections.back() += c;
            sections.back() += code[++i];
            continue;
        }
        // Quotes and brackets shield each other: a quote inside brackets opens nothing, and a
        // bracket inside quotes is text. So 0"a;b";0 has two sections, not three.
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

// Joins neighbouring literals into one token. ParseSection adds plain text byte by byte, so this
// also puts the bytes of a UTF-8 character back together.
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
        // Takes the second character of "<=", ">=" and "<>" into the operator: "[<=100]" gives
        // "<=" and 100.
        if (inner.size() > 1 && (inner[1] == '=' || inner[1] == '>')) {
            opLength = 2;
        }
        section.condition.present = true;
        section.condition.op = std::string(inner.substr(0, opLength));
        // atof needs a terminated string, hence the copy; an operand that is no number becomes 0.
        section.condition.operand = std::atof(std::string(inner.substr(opLength)).c_str());
        return;
    }
    if (inner[0] == '$') {
        // [$€-407]: a currency symbol, then the locale after the dash.
        const std::size_t dash = inner.find('-');
        // Without a dash the symbol runs to the end of the bracket. In "[$-409]" the dash comes
        // right after the "$", so the symbol is empty and no token is added.
        const std::string_view symbol =
            inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1);
        if (!symbol.empty()) {
            AddLiteral(section.tokens, symbol);
        }
        return;
    }
    const char first = Lower(inner[0]);
    // All letters must be the same, so that a colour name starting with one of them is not taken
    // for a time unit. The length is kept, since "[hh]" asks for two digits at least.
    if ((first == 'h' || first == 'm' || first == 's') &&
        std::all_of(inner.begin(), inner.end(), [first](char c) { return Lower(c) == first; })) {
        section.tokens.push_back(Token{TokenType::Elapsed, std::string(inner.size(), first)});
        return;
    }
    // Colours ([Red], [Color12]) and anything unknown are not shown.
}

Section ParseSection(std::string_view text) {
    Section section;
    auto& tokens = section.tokens;
    // Each branch moves i on by what it consumed. That may carry it past the end, after an
    // unclosed quote for one, which the loop condition allows for.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char lower = Lower(c);
        if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            // An unclosed quote takes in the rest of the section.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            AddLiteral(tokens, text.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == '\\') {
            if (i + 1 < text.size()) {
                AddLiteral(tokens, text.substr(i + 1, 1));
            }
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
            // A point followed by zeros right after seconds is a fraction of a second: "ss.00"
            // gives the token "00", without the point, which RenderDate writes itself. Elsewhere
            // the point is a decimal point.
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
            // The letter is stored as a capital, so "0e+0" and "0E+0" give the same token. An "e"
            // without a sign after it is plain text.
            tokens.push_back(Token{TokenType::Exponent, std::string("E") + text[i + 1]});
            i += 2;
        } else if (c == '/') {
            tokens.push_back(Token{TokenType::Slash, "/"});
            ++i;
        } else if (StartsWithNoCase(text, i, "general")) {
            tokens.push_back(Token{TokenType::General, ""});
            i += 7;
        } else if (StartsWithNoCase(text, i, "am/pm")) {
            // Taken as a whole, since its "m" letters would otherwise be read as months or
            // minutes. The spelling is kept because RenderDate chooses capitals or small letters
            // by it.
            tokens.push_back(Token{TokenType::AmPm, std::string(text.substr(i, 5))});
            i += 5;
        } else if (StartsWithNoCase(text, i, "a/p")) {
            tokens.push_back(Token{TokenType::AmPm, std::string(text.substr(i, 3))});
            i += 3;
        } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            // A run of one letter is one token, its length choosing the form: "MMM" becomes "mmm",
            // the short month name.
            std::size_t run = 1;
            while (i + run < text.size() && Lower(text[i + run]) == lower) {
                ++run;
            }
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
    // The order of these tests decides mixed sections. Date comes first, so that the slashes of
    // "m/d/yyyy" do not make a fraction; with no match the kind stays Literal.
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
        if ((token.type == TokenType::Slash && section.kind != SectionKind::Fraction &&
             section.kind != SectionKind::Date) ||
            (token.type == TokenType::Exponent && section.kind != SectionKind::Scientific)) {
            // Changing the type is enough, as the token's text already holds the characters to
            // print.
            token.type = TokenType::Literal;
        }
    }
    return section;
}

}  // namespace

// Returns at least one section, an empty one for an empty code, which callers rely on when they
// take the first. The number of sections is not limited here.
std::vector<Section> ParseFormat(std::string_view code) {
    std::vector<Section> sections;
    for (const std::string& text : SplitSections(code)) {
        sections.push_back(ParseSection(text));
    }
    return sections;
}

}  // namespace vandrel::format_code
