// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Character helpers shared by the two readers.
namespace vandrel {

// Appends one Unicode code point in UTF-8; code points that are not valid become U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// The length of the well-formed UTF-8 character at the start of text, or 0 when the bytes there
// are not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point beyond U+10FFFF); code receives the code point.
std::size_t Utf8CharacterAt(std::string_view text, std::uint32_t& code);

// The text with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD:
// a workbook's XML may carry any bytes, and what the program shows or writes must be UTF-8.
std::string ValidUtf8(std::string_view text);

// Collects UTF-16 code units, pairing surrogates; a lone surrogate becomes U+FFFD.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(std::string& out) : m_out(out) {}
    ~Utf16Decoder() { Flush(); }
    void Add(std::uint16_t unit);
    void Flush();

  private:
    std::string& m_out;
    std::uint16_t m_high = 0;
};

}  // namespace vandrel
