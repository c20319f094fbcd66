// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// One measured sample: its number, whether it is overlaid on the charts, seven isotope ratios,
// each of which may be empty (not measured), which is not the same as 0, and optionally the
// sample's own errors of its three 204-ratios (empty: the Definition page's errors apply).
namespace vandrel {

struct SampleRecord {
    std::string Sample_No;  // at most 15 characters
    std::string Show;       // at most 1 character; "Y" or "y" overlays the sample
    std::optional<double> U238Pb204;
    std::optional<double> Th232U238;
    std::optional<double> Pb206Pb204;
    std::optional<double> Pb207Pb204;
    std::optional<double> Pb208Pb204;
    std::optional<double> Pb207Pb206;
    std::optional<double> Pb208Pb206;
    // Absolute 1-sigma errors of 206Pb/204Pb, 207Pb/204Pb and 208Pb/204Pb, and the correlations
    // of the errors of 207Pb/204Pb and of 208Pb/204Pb with that of 206Pb/204Pb.
    std::optional<double> Pb206Pb204_1s;
    std::optional<double> Pb207Pb204_1s;
    std::optional<double> Pb208Pb204_1s;
    std::optional<double> Rho_7_6;
    std::optional<double> Rho_8_6;

    bool operator==(const SampleRecord&) const = default;
};

// The fields in table order: the order of the grid's columns and of the store's field list.
enum class SampleField {
    Sample_No,
    Show,
    U238Pb204,
    Th232U238,
    Pb206Pb204,
    Pb207Pb204,
    Pb208Pb204,
    Pb207Pb206,
    Pb208Pb206,
    // The optional error fields, after the nine.
    Pb206Pb204_1s,
    Pb207Pb204_1s,
    Pb208Pb204_1s,
    Rho_7_6,
    Rho_8_6,
};
inline constexpr std::size_t kSampleFieldCount = 9;
inline constexpr std::size_t kSampleErrorFieldCount = 5;

struct SampleFieldDefinition {
    SampleField field;
    const char* name;   // the field's name in the store
    const char* title;  // the grid's column title
    bool isText;
    std::size_t width;  // text fields: characters kept
    int decimals;       // ratio fields: decimals shown
};

// The nine fields, declared once, in table order.
const std::array<SampleFieldDefinition, kSampleFieldCount>& SampleFields();
// The five optional error fields, in the order they follow the nine.
const std::array<SampleFieldDefinition, kSampleErrorFieldCount>& SampleErrorFields();
// Any of the fourteen.
const SampleFieldDefinition& DefinitionOf(SampleField field);

// Whether the record holds a value in any of the five error fields.
bool HasOwnErrors(const SampleRecord& record);

// The reason an error field's value cannot be taken, for a message ("a negative error", "a
// correlation outside [-1, 1]"), or nothing when it can; other fields have no such rule.
std::optional<std::string> ErrorFieldFault(SampleField field, double value);

// Access by field; the text accessors are for the two text fields, the ratio ones for the rest.
std::string& TextOf(SampleRecord& record, SampleField field);
const std::string& TextOf(const SampleRecord& record, SampleField field);
std::optional<double>& RatioOf(SampleRecord& record, SampleField field);
const std::optional<double>& RatioOf(const SampleRecord& record, SampleField field);

// The first characters of a text as the store can keep it: bytes that are not well-formed UTF-8
// each become U+FFFD, and the control characters that XML cannot hold (all below U+0020 but
// tab, line feed and carriage return, and U+FFFE, U+FFFF) are left out. Characters are
// counted, not bytes, and a character is never split.
std::string CutToCharacters(std::string_view text, std::size_t characters);

// A ratio typed or imported as text: blanks around it are allowed, then an optional sign,
// digits with the given decimal separator and an optional exponent. Anything else, and values
// beyond the range of a double, give no value.
std::optional<double> ParseRatioText(std::string_view text, char decimalSeparator);

// The shortest text that reads back as exactly the same double, with "." as decimal point.
std::string ExactNumberText(double value);

}  // namespace vandrel
