// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ascii_text.h"

#include <algorithm>

namespace vandrel {

// Trims and folds text byte by byte with explicit A-Z and a-z ranges instead of the locale's
// functions; trimming returns a view into the caller's text, which must outlive it, while the case
// functions return new strings.
std::string_view TrimAscii(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiLowerCase(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), AsciiLower);
    return folded;
}

std::string AsciiUpperCase(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), AsciiUpper);
    return folded;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Texts of different length are unequal; otherwise both sides are folded pair by pair, without
    // building lowered copies.
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace vandrel
