#pragma once

#include <cstdint>
#include <string>

// Character helpers shared by the two readers.
namespace vandrel {

// Appends one Unicode code point in UTF-8; code points that are not valid become U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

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
