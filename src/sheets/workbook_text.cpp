// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/workbook_text.h"

namespace vandrel {

// Encodes code points as UTF-8, checks UTF-8 bytes and joins UTF-16 units, putting U+FFFD in place
// of what is invalid. ValidUtf8 walks a text with Utf8CharacterAt, while Utf16Decoder writes
// through AppendUtf8. The decoder holds back a high surrogate until the next unit, so its output
// is complete only after Flush or its destruction.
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

// The text must not be empty, as the first byte is read at once. The code counts only when the
// result is not 0, since a failed check may leave a partial value in it.
std::size_t Utf8CharacterAt(std::string_view text, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The least value catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t length = Utf8CharacterAt(text.substr(i), code);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for the one byte that is no character
            // Moving on by one byte keeps a good character after a broken one: E2 41 gives U+FFFD,
            // then "A".
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void Utf16Decoder::Add(std::uint16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        Flush();
        m_high = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (m_high != 0) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(m_out, 0x10000 + ((static_cast<std::uint32_t>(m_high) - 0xD800) << 10) +
                                  (unit - 0xDC00u));
            m_high = 0;
        } else {
            AppendUtf8(m_out, 0xFFFD);
        }
        return;
    }
    // A high surrogate still waiting has no partner now, and its U+FFFD must precede this unit.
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
