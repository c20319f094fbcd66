// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_record.h"

#include "model/decimal_rounding.h"
#include "model/translatable.h"
#include "sheets/workbook_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vandrel {

// Describes the fourteen sample fields in two tables and gives access to a record's members by
// field. The tables follow the order of SampleField, because DefinitionOf finds an entry by
// position; a new or moved field therefore has to change the enum, the counts, the tables and the
// accessor switches together. The other half converts text: CutToCharacters limits and cleans it,
// ParseRatioText reads a number and ExactNumberText writes one. ParseRatioText knows nothing of a
// field's range, so callers ask ErrorFieldFault separately once they have a value.
const std::array<SampleFieldDefinition, kSampleFieldCount>& SampleFields() {
    static const std::array<SampleFieldDefinition, kSampleFieldCount> fields{{
        {SampleField::Sample_No, "Sample_No", "Sample_No", true, 15, 0},
        {SampleField::Show, "Show", "Show", true, 1, 0},
        {SampleField::U238Pb204, "U238Pb204", "238U/204Pb", false, 0, 3},
        {SampleField::Th232U238, "Th232U238", "232Th/238U", false, 0, 3},
        {SampleField::Pb206Pb204, "Pb206Pb204", "206Pb/204Pb", false, 0, 3},
        {SampleField::Pb207Pb204, "Pb207Pb204", "207Pb/204Pb", false, 0, 3},
        {SampleField::Pb208Pb204, "Pb208Pb204", "208Pb/204Pb", false, 0, 3},
        {SampleField::Pb207Pb206, "Pb207Pb206", "207Pb/206Pb", false, 0, 5},
        {SampleField::Pb208Pb206, "Pb208Pb206", "208Pb/206Pb", false, 0, 5},
    }};
    return fields;
}

// Entry k must describe the enumerator at kSampleFieldCount + k. Like the first table, it is built
// on the first call and lives until the program ends, so references to its entries stay valid.
const std::array<SampleFieldDefinition, kSampleErrorFieldCount>& SampleErrorFields() {
    static const std::array<SampleFieldDefinition, kSampleErrorFieldCount> fields{{
        {SampleField::Pb206Pb204_1s, "Pb206Pb204_1s", "206Pb/204Pb 1\u03C3", false, 0, 4},
        {SampleField::Pb207Pb204_1s, "Pb207Pb204_1s", "207Pb/204Pb 1\u03C3", false, 0, 4},
        {SampleField::Pb208Pb204_1s, "Pb208Pb204_1s", "208Pb/204Pb 1\u03C3", false, 0, 4},
        {SampleField::Rho_7_6, "Rho_7_6", "\u03C1 7/4-6/4", false, 0, 4},
        {SampleField::Rho_8_6, "Rho_8_6", "\u03C1 8/4-6/4", false, 0, 4},
    }};
    return fields;
}

// Rho_7_6 is enumerator 12, so it is entry 12 - 9 = 3 of the error table.
const SampleFieldDefinition& DefinitionOf(SampleField field) {
    const auto index = static_cast<std::size_t>(field);
    return index < kSampleFieldCount ? SampleFields()[index]
                                     : SampleErrorFields()[index - kSampleFieldCount];
}

// Asks whether a value is present, not what it is: an error of 0 counts as the sample's own.
bool HasOwnErrors(const SampleRecord& record) {
    return record.Pb206Pb204_1s || record.Pb207Pb204_1s || record.Pb208Pb204_1s || record.Rho_7_6 ||
           record.Rho_8_6;
}

std::optional<std::string> ErrorFieldFault(SampleField field, double value) {
    switch (field) {
        case SampleField::Pb206Pb204_1s:
        case SampleField::Pb207Pb204_1s:
        case SampleField::Pb208Pb204_1s:
            // Written as a negated test so that NaN, for which each comparison is false, is
            // refused as well; 0 is accepted.
            if (!(value >= 0)) {
                return VANDREL_TRANSLATABLE("vandrel::Messages", "a negative error");
            }
            return std::nullopt;
        case SampleField::Rho_7_6:
        case SampleField::Rho_8_6:
            // Negated for NaN as above; exactly -1 and 1 are accepted.
            if (!(value >= -1.0 && value <= 1.0)) {
                return VANDREL_TRANSLATABLE("vandrel::Messages", "a correlation outside [-1, 1]");
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The reference points into the record, so writing through it changes the record, and it is valid
// only as long as the record is. A ratio field throws instead of returning some other member.
std::string& TextOf(SampleRecord& record, SampleField field) {
    switch (field) {
        case SampleField::Sample_No:
            return record.Sample_No;
        case SampleField::Show:
            return record.Show;
        default:
            throw std::invalid_argument(std::string(DefinitionOf(field).name) +
                                        " is not a text field");
    }
}

// Casting const away is sound here because the other overload only selects a member and writes
// nothing; the result is const again. This keeps a single switch to maintain.
const std::string& TextOf(const SampleRecord& record, SampleField field) {
    return TextOf(const_cast<SampleRecord&>(record), field);
}

// Hands out the optional itself, so callers can empty a field as well as set it.
std::optional<double>& RatioOf(SampleRecord& record, SampleField field) {
    switch (field) {
        case SampleField::U238Pb204:
            return record.U238Pb204;
        case SampleField::Th232U238:
            return record.Th232U238;
        case SampleField::Pb206Pb204:
            return record.Pb206Pb204;
        case SampleField::Pb207Pb204:
            return record.Pb207Pb204;
        case SampleField::Pb208Pb204:
            return record.Pb208Pb204;
        case SampleField::Pb207Pb206:
            return record.Pb207Pb206;
        case SampleField::Pb208Pb206:
            return record.Pb208Pb206;
        case SampleField::Pb206Pb204_1s:
            return record.Pb206Pb204_1s;
        case SampleField::Pb207Pb204_1s:
            return record.Pb207Pb204_1s;
        case SampleField::Pb208Pb204_1s:
            return record.Pb208Pb204_1s;
        case SampleField::Rho_7_6:
            return record.Rho_7_6;
        case SampleField::Rho_8_6:
            return record.Rho_8_6;
        default:
            throw std::invalid_argument(std::string(DefinitionOf(field).name) +
                                        " is not a ratio field");
    }
}

const std::optional<double>& RatioOf(const SampleRecord& record, SampleField field) {
    return RatioOf(const_cast<SampleRecord&>(record), field);
}

namespace {

// Characters that an XML 1.0 document cannot hold in any form, not even as a reference.
bool XmlCannotHold(std::uint32_t code) {
    return (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) || code == 0xFFFE ||
           code == 0xFFFF;
}

}  // namespace

std::string CutToCharacters(std::string_view text, std::size_t characters) {
    // Most texts are printable ASCII, one byte a character and nothing to replace: taken as
    // they are without the walk through the characters.
    const std::string_view head = text.substr(0, std::min(characters, text.size()));
    // Looks only at the part that would be kept. If those bytes are all ASCII, bytes and
    // characters agree and the head is the answer, whatever follows it. The cast matters where
    // char is signed: a byte from 0x80 up would otherwise compare as negative.
    if (std::all_of(head.begin(), head.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
        })) {
        return std::string(head);
    }
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    std::size_t count = 0;
    // The limit applies to characters put out. With a limit of 2, the bytes 'a', 0x01, 0xFF, 'b'
    // give "a" and U+FFFD: 0x01 is dropped uncounted, 0xFF is replaced and counted, and 'b' is no
    // longer reached.
    for (std::size_t i = 0; i < text.size() && count < characters;) {
        std::uint32_t code = 0;
        const std::size_t length = Utf8CharacterAt(text.substr(i), code);
        if (length == 0) {
            out += kReplacement;  // one byte that is no character
            // Moves on by a single byte, so a valid character right after a broken one is still
            // found.
            ++i;
        } else if (XmlCannotHold(code)) {
            // Skips the count below, so a dropped character takes no room from the ones that are
            // kept.
            i += length;
            continue;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++count;
    }
    return out;
}

// Works in two steps: a scan checks the form and notes where the separator is, then from_chars
// converts. For " +1,5e2 " with ',' the trimmed text has its separator at index 2; without the "+"
// it is at 1, the copy reads "1.5e2" and the result is 150.
std::optional<double> ParseRatioText(std::string_view text, char decimalSeparator) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Includes the bounds check, so it may be asked about the position just past the end.
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Check the form first: from_chars alone would also take "inf", "nan" and hexadecimal.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Counts digits on both sides of the separator together: "5." and ".5" pass, a lone "." or
    // sign does not.
    std::size_t digits = 0;
    for (; digit(i); ++i) {
        ++digits;
    }
    std::size_t separator = std::string_view::npos;
    if (i < text.size() && text[i] == decimalSeparator) {
        separator = i;
        for (++i; digit(i); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        // An exponent needs a digit of its own, so "1e" and "1e+" are refused.
        if (!digit(i)) {
            return std::nullopt;
        }
        while (digit(i)) {
            ++i;
        }
    }
    // Anything left over refuses the whole text instead of being cut off: with ',' as separator,
    // "1.5" stops at the "." and gives no value.
    if (i != text.size()) {
        return std::nullopt;
    }
    // from_chars wants no "+" and "." as decimal point.
    std::string copy;
    std::string_view number = text;
    if (number.front() == '+') {
        number.remove_prefix(1);
        // The position was counted with the sign in place and has to move with the text.
        if (separator != std::string_view::npos) {
            --separator;
        }
    }
    if (separator != std::string_view::npos && decimalSeparator != '.') {
        copy.assign(number);
        copy[separator] = '.';
        // The view now points into copy, which is declared outside this block so that it still
        // exists when from_chars reads it.
        number = copy;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // On a range error such as "1e999", from_chars leaves value at its initial 0.0, so without the
    // test of ec the text would pass for a measured 0.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string ExactNumberText(double value) {
    char buffer[32];
    const auto [end, ec] = ShortestChars(buffer, buffer + sizeof buffer, value);
    // The string is built from the range up to end, so the buffer needs no terminating zero; a
    // failed conversion gives empty text.
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace vandrel
