/*
 * Turns code points and UTF-16 units into UTF-8 text appended to the caller's string. The decoder
 * holds back a high surrogate until the next unit or a Flush decides whether it forms a pair.
 */
#include "samples/workbook_text.h"

namespace vandrel {

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A second high surrogate in a row first flushes the one waiting, which becomes U+FFFD.
void Utf16Decoder::Add(std::uint16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        Flush();
        m_high = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (m_high != 0) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(m_out, 0x10000 + ((static_cast<std::uint32_t>(m_high) - 0xD800) << 10) +
                                  (unit - 0xDC00u));
            m_high = 0;
        } else {
            AppendUtf8(m_out, 0xFFFD);
        }
        return;
    }
    // A waiting surrogate goes out before this unit, which keeps the order of the text.
    Flush();
    AppendUtf8(m_out, unit);
}

void Utf16Decoder::Flush() {
    if (m_high != 0) {
        AppendUtf8(m_out, 0xFFFD);
        m_high = 0;
    }
}

}  // namespace vandrel
