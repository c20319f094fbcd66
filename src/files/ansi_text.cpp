// SPDX-License-Identifier: GPL-3.0-or-later
#include "ansi_text.h"

namespace vandrel {

// Walks the text one UTF-8 sequence at a time: the lead byte gives the length, each following byte
// is checked and adds six bits, and one byte goes out per sequence, or per byte where no valid
// sequence starts.
std::string Utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // For the bytes C3 A9, code goes from 3 to (3 << 6) | 0x29, which is 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += static_cast<char>(lead);
            // Only one byte is passed over, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

}  // namespace vandrel
