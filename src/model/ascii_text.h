// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Trimming and case folding of ASCII letters only: the file formats and entries that use them
// (INI keys, column letters, compound document names, file extensions) fold A-Z alone, whatever
// the locale, and every other byte, UTF-8 included, stays as it is.
namespace vandrel {

// Space and every control character below it: what an entry typed or pasted may carry around it.
inline constexpr std::string_view kSpaceAndControls{
    "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20",
    33};

// The text without the bytes of `blanks` at either end; each caller names the blanks of its
// format.
std::string_view TrimAscii(std::string_view text, std::string_view blanks);

char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLowerCase(std::string_view text);
std::string AsciiUpperCase(std::string_view text);

// Equal once the ASCII letters of both are folded.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace vandrel
