// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/xlsx_values.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "sheets/number_format.h"
#include "sheets/workbook_text.h"

namespace vandrel::xlsx {

// Turns the text pieces of spreadsheet XML into names, numbers, cell positions, day serials and
// UTF-8 strings. The functions keep no state between calls. Readers that can fail return false,
// and the caller must then ignore the output: ParseInt and ParseNumber may already have written to
// it, while ParseReference and IsoDateToSerial write after their last check. ParseReference relies
// on ParseInt for its row, and DecodeEscapes passes its result through ValidUtf8 on both of its
// paths.
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The end pointer must reach the end of the text, so "12x" returns false although value already
// holds 12. A leading "-" is accepted; blanks and "+" are not.
bool ParseInt(std::string_view text, long long& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, double& value) {
    // std::from_chars takes neither leading blanks nor "+", so "  +2.5 " has to shrink to "2.5"
    // first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan"; the isfinite check turns those away.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

bool IsTrue(std::string_view text) {
    return text == "1" || text == "true";
}

// Has no failure result: text without leading digits gives 0, "12px" gives 12 and "-0x10" gives
// -16.
int AttributeInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // The magnitude saturates just above what an int holds; the sign then clamps it.
    constexpr std::uint64_t kCeiling = 1ull << 32;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && (c | ' ') >= 'a' && (c | ' ') <= 'f') {
            // Setting the 0x20 bit folds upper case to lower, so "F" becomes "f" and yields 15.
            digit = (c | ' ') - 'a' + 10;
        }
        if (digit < 0) {
            break;
        }
        // Capping after every digit keeps the next product below 2^37, so a digit run of any
        // length cannot wrap the 64-bit value.
        magnitude = std::min(kCeiling, magnitude * static_cast<std::uint64_t>(base) +
                                           static_cast<std::uint64_t>(digit));
    }
    if (negative) {
        // 2147483648 does not fit an int, so INT_MIN is returned directly instead of by negating a
        // cast.
        return magnitude >= static_cast<std::uint64_t>(INT_MAX) + 1 ? INT_MIN
                                                                    : -static_cast<int>(magnitude);
    }
    return magnitude >= static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

bool ParseReference(std::string_view reference, int& row, int& column) {
    std::size_t i = 0;
    long long c = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        // Letters count from 1, not 0: "AB" is 1 * 26 + 2 = 28 and "XFD" is 16384, the last
        // column. Checking the limit inside the loop stops long letter runs before they overflow.
        c = c * 26 + (reference[i] - 'A' + 1);
        if (c > kLastColumn) {
            return false;
        }
        ++i;
    }
    long long r = 0;
    // Lower case letters or "$" end the letter loop and then fail here, as does row 0.
    if (i == 0 || !ParseInt(reference.substr(i), r) || r < 1 || r > kLastRow) {
        return false;
    }
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

bool IsoDateToSerial(std::string_view text, double& serial) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour,
                                   &minute, &second);
    // Three fields are enough: a date without a time keeps zeros for the rest.
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 ||
        year > 9999) {
        return false;
    }
    // The time becomes a fraction of a day: 18:00:00 is 64800 / 86400 = 0.75.
    serial = DaySerialFromDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

std::string DecodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return ValidUtf8(text);
    }
    std::string out;
    std::string units;
    Utf16Decoder decoder(units);
    // Neighbouring escapes share the decoder without a flush between them, so a surrogate pair
    // spelled as two escapes can join into one character.
    auto flushUnits = [&] {
        decoder.Flush();
        out += units;
        units.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        unsigned value = 0;
        // An escape is exactly seven characters, such as "_x000D_". The length test comes first
        // because it guards the indexes, and all four digits must be hexadecimal, otherwise the
        // underscore is copied as plain text.
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, value, 16).ptr ==
                text.data() + i + 6) {
            decoder.Add(static_cast<std::uint16_t>(value));
            i += 7;
        } else {
            // Pending units go out before the literal byte, which keeps the text in order.
            flushUnits();
            out.push_back(text[i]);
            ++i;
        }
    }
    flushUnits();
    return ValidUtf8(out);
}

}  // namespace vandrel::xlsx
