// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_store_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "files/huge_pages.h"
#include "model/ascii_text.h"
#include "sample_store.h"

namespace vandrel {
namespace {

std::string_view Trimmed(std::string_view s) {
    return TrimAscii(s, " \t\r\n");
}

// A ratio as the store holds it. The usual text (digits, a point, an exponent) goes straight to
// from_chars, which reads it exactly as ParseRatioText does; a sign "+", "inf", "nan" and
// anything else odd take the general reading, so that every text keeps the value it had.
std::optional<double> StoreRatio(std::string_view text) {
    const std::size_t start = text.front() == '-' ? 1 : 0;
    const char lead = start < text.size() ? text[start] : '\0';
    if ((lead >= '0' && lead <= '9') || lead == '.') {
        double value = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) {
            return value;
        }
        return std::nullopt;
    }
    return ParseRatioText(text, '.');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The references the plain form may hold, and the characters they stand for.
struct Reference {
    std::string_view text;
    char character;
};
constexpr Reference kReferences[] = {
    {"&amp;", '&'},   {"&lt;", '<'},  {"&gt;", '>'},   {"&quot;", '"'},
    {"&apos;", '\''}, {"&#9;", '\t'}, {"&#10;", '\n'}, {"&#13;", '\r'},
};

// The length of the reference at the start of `text`, or 0 for one the plain form does not use.
std::size_t ReferenceAt(std::string_view text, char& character) {
    for (const Reference& r : kReferences) {
        if (text.starts_with(r.text)) {
            character = r.character;
            return r.text.size();
        }
    }
    return 0;
}

// How often a byte occurs; memchr finds each far faster than a comparison of every byte.
std::size_t CountOf(std::string_view text, char c) {
    std::size_t count = 0;
    for (const char *p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p))));
         ++p) {
        ++count;
    }
    return count;
}

enum class ValueForm { Plain, WithReferences, NotPlain };

// Raw blanks other than the space are turned into spaces by an XML reader; that reading is
// left to the general reader, as is every reference the plain form does not use.
ValueForm FormOf(std::string_view value) {
    bool unusual = false;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        unusual |= byte < 0x20 || c == '<' || c == '&';
    }
    if (!unusual) {
        return ValueForm::Plain;  // the usual number or name, checked without a branch a byte
    }
    ValueForm form = ValueForm::Plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte < 0x20 || value[i] == '<') {
            return ValueForm::NotPlain;
        }
        if (value[i] == '&') {
            char character = 0;
            if (ReferenceAt(value.substr(i), character) == 0) {
                return ValueForm::NotPlain;
            }
            form = ValueForm::WithReferences;
        }
    }
    return form;
}

struct RawAttribute {
    std::string_view name;
    std::string_view value;  // as written, references not yet replaced
    bool hasReferences = false;
    std::size_t field = kStoreFieldCount;  // the store field's index, once the name is known
};

// The value of an attribute with its references replaced; `scratch` holds it when needed.
std::string_view ValueOf(const RawAttribute& attribute, std::string& scratch) {
    if (!attribute.hasReferences) {
        return attribute.value;
    }
    scratch.clear();
    const std::string_view v = attribute.value;
    for (std::size_t i = 0; i < v.size();) {
        char character = 0;
        const std::size_t length = v[i] == '&' ? ReferenceAt(v.substr(i), character) : 0;
        if (length > 0) {
            scratch += character;
            i += length;
        } else {
            scratch += v[i++];
        }
    }
    return scratch;
}

}  // namespace

const SampleFieldDefinition& StoreField(std::size_t index) {
    return index < kSampleFieldCount ? SampleFields()[index]
                                     : SampleErrorFields()[index - kSampleFieldCount];
}

StoreRowReader::StoreRowReader() {
    for (std::size_t i = 0; i < kStoreFieldCount; ++i) {
        m_lengths[i] = std::strlen(StoreField(i).name);
    }
}

void StoreRowReader::Start(SampleRecord& record, std::size_t number) {
    m_record = &record;
    m_number = number;
    m_seen = 0;
    // Rows hold their fields in table order, so a row's first field is tried first.
    m_next = 0;
}

const SampleFieldDefinition* StoreRowReader::FieldNamed(std::string_view name) {
    for (std::size_t tried = 0; tried < kStoreFieldCount; ++tried) {
        const std::size_t i = (m_next + tried) % kStoreFieldCount;
        if (name.size() == m_lengths[i] &&
            std::memcmp(name.data(), StoreField(i).name, name.size()) == 0) {
            m_next = (i + 1) % kStoreFieldCount;
            return &StoreField(i);
        }
    }
    return nullptr;
}

void StoreRowReader::Read(std::string_view name, std::string_view value) {
    if (const SampleFieldDefinition* d = FieldNamed(name)) {
        Read(*d, value);
    }
    // Else RowState or anything else that is not a field.
}

void StoreRowReader::Read(std::size_t field, std::string_view value) {
    m_next = (field + 1) % kStoreFieldCount;
    Read(StoreField(field), value);
}

void StoreRowReader::Read(const SampleFieldDefinition& definition, std::string_view value) {
    const SampleFieldDefinition* d = &definition;
    const unsigned bit = 1u << static_cast<unsigned>(d->field);
    if ((m_seen & bit) != 0) {
        return;
    }
    m_seen |= bit;
    if (d->isText) {
        TextOf(*m_record, d->field) = CutToCharacters(value, d->width);
        return;
    }
    const std::string_view numberText = Trimmed(value);
    if (numberText.empty()) {
        return;
    }
    const auto ratio = StoreRatio(numberText);
    if (!ratio) {
        throw SampleStoreError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "Row %1 holds \"%2\" in the field %3, which is not a number."),
            {std::to_string(m_number), std::string(value.substr(0, 40)), d->name});
    }
    if (const auto fault = ErrorFieldFault(d->field, *ratio)) {
        throw SampleStoreError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Row %1 holds \"%2\" in the field %3, %4."),
            {std::to_string(m_number), std::string(value.substr(0, 40)), d->name, *fault});
    }
    RatioOf(*m_record, d->field) = ratio;
}

bool RowStateLeavesOut(std::string_view value, std::size_t number) {
    const std::string_view text = Trimmed(value);
    unsigned long flags = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), flags);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw SampleStoreError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "Row %1 has a damaged edit history (RowState)."),
            {std::to_string(number)});
    }
    return (flags & kRowGone) != 0;
}

std::optional<std::vector<SampleRecord>> ReadPlainRows(
    std::string_view text, const std::unordered_set<std::size_t>& leftOut) {
    std::vector<SampleRecord> rows;
    // Plain rows hold no "<" but the one that opens each: the count is known before the first
    // row, and the records are never moved to a larger block.
    ReserveInHugePages(rows, CountOf(text, '<'));
    PrefaultForWriting(rows.data(), rows.capacity() * sizeof(SampleRecord));
    std::vector<RawAttribute> attributes;  // of the current row; reused
    std::string scratch;
    StoreRowReader reader;
    std::array<std::string, kStoreFieldCount> namesWithEquals;
    for (std::size_t k = 0; k < kStoreFieldCount; ++k) {
        namesWithEquals[k] = std::string(StoreField(k).name) + '=';
    }
    std::size_t expected = 0;  // the field whose name is tried first
    // A bad value is reported only once the rest is known to be plain: a document that is not
    // gets the general reader's answer, which may be about its form.
    std::optional<SampleStoreError> firstError;
    const std::size_t n = text.size();
    std::size_t i = 0;
    std::size_t number = 0;
    for (;;) {
        while (i < n && IsBlank(text[i])) {
            ++i;
        }
        if (i == n) {
            break;
        }
        if (text.substr(i, 4) != "<ROW") {
            return std::nullopt;
        }
        i += 4;
        attributes.clear();
        for (;;) {
            const std::size_t blanks = i;
            while (i < n && IsBlank(text[i])) {
                ++i;
            }
            if (text.substr(i, 2) == "/>") {
                i += 2;
                expected = 0;  // the next row starts again with the first field
                break;
            }
            if (i == blanks || i == n || !IsNameStart(text[i])) {
                return std::nullopt;
            }
            RawAttribute attribute;
            // Rows the program wrote hold the fields in table order as name="value": the name
            // expected next is tried first, so that its bytes need not be looked at one by one.
            const std::string_view expectedName = namesWithEquals[expected];
            if (text.compare(i, expectedName.size(), expectedName) == 0 &&
                i + expectedName.size() < n &&
                (text[i + expectedName.size()] == '"' || text[i + expectedName.size()] == '\'')) {
                attribute.name = text.substr(i, expectedName.size() - 1);
                attribute.field = expected;
                i += expectedName.size();
                expected = (expected + 1) % kStoreFieldCount;
            } else {
                const std::size_t nameStart = i;
                while (i < n && IsNameChar(text[i])) {
                    ++i;
                }
                attribute.name = text.substr(nameStart, i - nameStart);
                for (std::size_t k = 0; k < kStoreFieldCount; ++k) {
                    if (namesWithEquals[k].substr(0, namesWithEquals[k].size() - 1) ==
                        attribute.name) {
                        expected = (k + 1) % kStoreFieldCount;
                    }
                }
                while (i < n && IsBlank(text[i])) {
                    ++i;
                }
                if (i == n || text[i] != '=') {
                    return std::nullopt;
                }
                ++i;
                while (i < n && IsBlank(text[i])) {
                    ++i;
                }
                if (i == n || (text[i] != '"' && text[i] != '\'')) {
                    return std::nullopt;
                }
            }
            const char quote = text[i++];
            const std::size_t valueEnd = text.find(quote, i);
            if (valueEnd == std::string_view::npos) {
                return std::nullopt;
            }
            attribute.value = text.substr(i, valueEnd - i);
            const ValueForm form = FormOf(attribute.value);
            if (form == ValueForm::NotPlain) {
                return std::nullopt;
            }
            attribute.hasReferences = form == ValueForm::WithReferences;
            i = valueEnd + 1;
            attributes.push_back(attribute);
        }
        ++number;
        if (firstError) {
            continue;  // the rest of the rows is only checked for its form
        }
        try {
            const auto state =
                std::find_if(attributes.begin(), attributes.end(),
                             [](const RawAttribute& a) { return a.name == "RowState"; });
            if (state != attributes.end() && RowStateLeavesOut(ValueOf(*state, scratch), number)) {
                continue;
            }
            if (!leftOut.empty() && leftOut.count(number - 1) != 0) {
                continue;
            }
            reader.Start(rows.emplace_back(), number);
            for (const RawAttribute& attribute : attributes) {
                if (attribute.field < kStoreFieldCount) {
                    reader.Read(attribute.field, ValueOf(attribute, scratch));
                } else {
                    reader.Read(attribute.name, ValueOf(attribute, scratch));
                }
            }
        } catch (const SampleStoreError& e) {
            firstError = e;
        }
    }
    if (firstError) {
        throw *firstError;
    }
    return rows;
}

}  // namespace vandrel
