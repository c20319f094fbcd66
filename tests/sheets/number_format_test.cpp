// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sheets/number_format.h"

namespace vandrel::test {
namespace {

// Table-driven checks that turn a number or cell plus a spreadsheet format code into the text
// shown. Each row pairs a value, a code and the expected text, and one parameterized test runs the
// rows of five groups through FormatNumber with 1900-based dates. The plain tests after them cover
// what a row can't express: built-in ids, codes of extreme length, dates counted from 1904, and
// cells that are not numbers. No state passes from one check to the next.
struct FormatCase {
    double value;
    const char* code;
    const char* shown;
};

class NumberFormats : public ::testing::TestWithParam<FormatCase> {};

// A failing row prints its value and code, because the generated test names carry just the group
// and an index.
TEST_P(NumberFormats, ShowTheNumberAsTheSpreadsheetDoes) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.code, false), c.shown) << c.value << " with " << c.code;
}

// General fits a number into about eleven characters: 1234567.891234 loses its last digits to
// become 1234567.891, and 12345678901 still fits. One digit more switches to an exponent with six
// significant digits, 1.23457E+11. The binary noise of 0.1 + 0.2 rounds away.
INSTANTIATE_TEST_SUITE_P(General, NumberFormats,
                         ::testing::Values(FormatCase{0, "General", "0"},
                                           FormatCase{42.5, "General", "42.5"},
                                           FormatCase{-3, "General", "-3"},
                                           FormatCase{1.0 / 3, "General", "0.333333333"},
                                           FormatCase{2.0 / 3, "General", "0.666666667"},
                                           FormatCase{1234567.891234, "General", "1234567.891"},
                                           FormatCase{12345678901.0, "General", "12345678901"},
                                           FormatCase{123456789012.0, "General", "1.23457E+11"},
                                           FormatCase{1e20, "General", "1E+20"},
                                           FormatCase{0.0001, "General", "0.0001"},
                                           FormatCase{1.23456789e-7, "General", "1.23457E-07"},
                                           FormatCase{-1e-12, "General", "-1E-12"},
                                           FormatCase{0.1 + 0.2, "General", "0.3"}));

// Halves round away from zero, so 2.5 gives 3 and 12.5% gives 13%. A comma after the last digit
// place divides by 1000: 1234567 becomes 1234.567 and shows as 1,235. Digits fill the places from
// the right around a literal, hence 555-1234. An underscore leaves one space for the character
// after it, and a star's fill adds nothing. A value that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFormats,
    ::testing::Values(
        FormatCase{3.14159, "0", "3"}, FormatCase{2.5, "0", "3"},
        FormatCase{3.14159, "0.00", "3.14"}, FormatCase{0.5, "#.##", ".5"},
        FormatCase{12.5, ".00", "12.50"}, FormatCase{7, "000", "007"},
        FormatCase{1234567.891, "#,##0.00", "1,234,567.89"}, FormatCase{-1234.5, "#,##0", "-1,235"},
        FormatCase{999, "#,##0", "999"}, FormatCase{0, "#,###", ""},
        FormatCase{1234567, "#,##0,", "1,235"}, FormatCase{1234567, "0.0,,\"M\"", "1.2M"},
        FormatCase{0.125, "0%", "13%"}, FormatCase{0.125, "0.00%", "12.50%"},
        FormatCase{1.5, "?.??", "1.5 "}, FormatCase{-0.001, "0.00", "0.00"},
        FormatCase{5551234, "000-0000", "555-1234"},
        FormatCase{12, "\"Pb \"0\" ppm\"", "Pb 12 ppm"}, FormatCase{12, "0\\k", "12k"},
        FormatCase{12, "[$\u20ac-407] 0.00", "\u20ac 12.00"},
        FormatCase{1234.5, "_(* #,##0.00_)", " 1,234.50 "}, FormatCase{12, "@", "12"}));

// A second section takes negative numbers without their sign, so the code must write its own: -5
// gives (5.00) from the parentheses alone. Conditions in brackets replace the choice by sign, and
// a colour in brackets leaves no text.
INSTANTIATE_TEST_SUITE_P(
    Sections, NumberFormats,
    ::testing::Values(FormatCase{-5, "0.00;(0.00)", "(5.00)"}, FormatCase{5, "0.00;(0.00)", "5.00"},
                      FormatCase{0, "0;-0;\"zero\"", "zero"},
                      FormatCase{-5, "[Red]0;[Blue]-0", "-5"}, FormatCase{-5, "0;;", ""},
                      FormatCase{150, "[>100]\"big\";[<=100]0", "big"},
                      FormatCase{50, "[>100]\"big\";[<=100]0", "50"},
                      FormatCase{-1234.5, "#,##0.00;[Red]-#,##0.00", "-1,234.50"},
                      FormatCase{0, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", " - "},
                      FormatCase{-7, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", " (7)"}));

INSTANTIATE_TEST_SUITE_P(
    ScientificAndFractions, NumberFormats,
    ::testing::Values(
        FormatCase{12345.678, "0.00E+00", "1.23E+04"}, FormatCase{0.00012, "0.00E+00", "1.20E-04"},
        FormatCase{9.999, "0.00E+00", "1.00E+01"}, FormatCase{0, "0.00E+00", "0.00E+00"},
        FormatCase{12345.678, "##0.0E+0", "12.3E+3"}, FormatCase{1234567, "0.0E-0", "1.2E6"},
        FormatCase{1.25, "# ?/?", "1 1/4"}, FormatCase{0.5, "# ?/?", " 1/2"},
        FormatCase{3, "# ?/?", "3    "}, FormatCase{3.14159, "# ?\?/?\?", "3 14/99"},
        FormatCase{0.3333, "?/?", "1/3"}, FormatCase{2.5, "?/?", "5/2"},
        FormatCase{1.3, "# ?/8", "1 2/8"}, FormatCase{0.1, "# ?/100", " 10/100"}));

// Serial 60 shows as 1900-02-29, a day that never existed but that spreadsheets count, so later
// serials depend on it. Times round to the smallest unit shown: 0.99999999 of a day rounds up to
// midnight and wraps to 0:00:00. Brackets around h count elapsed hours past 24. A negative serial
// has no date and gives hashes.
INSTANTIATE_TEST_SUITE_P(
    DatesAndTimes, NumberFormats,
    ::testing::Values(
        FormatCase{45366.5732638889, "yyyy-mm-dd hh:mm:ss", "2024-03-15 13:45:30"},
        FormatCase{45366, "m/d/yyyy", "3/15/2024"}, FormatCase{45366, "d-mmm-yy", "15-Mar-24"},
        FormatCase{45366, "dddd d mmmm yyyy", "Friday 15 March 2024"},
        FormatCase{45366, "ddd mmmmm", "Fri M"}, FormatCase{1, "yyyy-mm-dd", "1900-01-01"},
        FormatCase{59, "yyyy-mm-dd", "1900-02-28"}, FormatCase{60, "yyyy-mm-dd", "1900-02-29"},
        FormatCase{61, "yyyy-mm-dd", "1900-03-01"}, FormatCase{0.75, "h:mm AM/PM", "6:00 PM"},
        FormatCase{0.0, "h:mm AM/PM", "12:00 AM"}, FormatCase{0.5, "hh:mm a/p", "12:00 p"},
        FormatCase{0.99999999, "h:mm:ss", "0:00:00"}, FormatCase{1.5, "[h]:mm:ss", "36:00:00"},
        FormatCase{0.000694444, "mm:ss", "01:00"}, FormatCase{0.0000123, "mm:ss.0", "00:01.1"},
        FormatCase{-1, "yyyy-mm-dd", "########"}));

TEST(NumberFormat, BuiltInFormatsCoverTheStandardIds) {
    EXPECT_EQ(BuiltInFormatCode(0), "General");
    EXPECT_EQ(BuiltInFormatCode(4), "#,##0.00");
    EXPECT_EQ(BuiltInFormatCode(14), "m/d/yyyy");
    EXPECT_EQ(BuiltInFormatCode(49), "@");
    EXPECT_EQ(BuiltInFormatCode(30), "");
    EXPECT_EQ(BuiltInFormatCode(164), "");
    // From here the looked-up codes are also rendered, which ties the id table to the renderer. Id
    // 46 counts elapsed hours: 1.25 days are 30:00:00.
    EXPECT_EQ(FormatNumber(1234.5, BuiltInFormatCode(3), false), "1,235");
    EXPECT_EQ(FormatNumber(0.25, BuiltInFormatCode(13), false), "  1/4 ");
    EXPECT_EQ(FormatNumber(45366.25, BuiltInFormatCode(22), false), "3/15/2024 6:00");
    EXPECT_EQ(FormatNumber(1.25, BuiltInFormatCode(46), false), "30:00:00");
}

TEST(NumberFormat, SurvivesCodesFromHostileFiles) {
    // More decimal places than any double has digits: the rest are zeros.
    const std::string places(150, '0');
    const std::string shown = FormatNumber(0.5, "0." + places, false);
    EXPECT_EQ(shown, "0.5" + std::string(149, '0'));
    EXPECT_EQ(FormatNumber(2.5, "0." + places + "E+0", false),
              "2.5" + std::string(149, '0') + "E+0");
    EXPECT_EQ(FormatNumber(5e-324, "0.00E+00", false), "4.94E-324");
    // (Codes stay within the 255 characters a spreadsheet allows; longer ones show as General.)
    const std::string manyPlaces(240, '#');
    // The mantissa and exponent must still multiply back to the value: 2e11 times 1e-150 is
    // 2e-139.
    EXPECT_EQ(FormatNumber(2e-139, manyPlaces + "0.0E+0", false), "200000000000.0E-150");
    // 250 digit places give 250 digits, so dropping the first 235 leaves the last 15 and the
    // exponent.
    EXPECT_EQ(FormatNumber(2e-139, std::string(250, '0') + "E+0", false).substr(235),
              "200000000000000E-153");
    // Three percent signs multiply by a million, which takes 1e308 past the largest double. Hashes
    // replace the digits, while the percent signs stay.
    EXPECT_EQ(FormatNumber(1e308, "0%%%", false), "##########%%%");
    EXPECT_EQ(FormatNumber(1, "\\", false), "1");
    EXPECT_EQ(FormatNumber(1, "[", false), "1");
    EXPECT_EQ(FormatNumber(0.5 + 1.5 / 86400, "hh:mm:ss.00000", false), "12:00:01.50000");
    EXPECT_EQ(FormatNumber(-1.5, "[Red]", false), "-1.5");
    // A quote that is never closed runs to the end of the code.
    EXPECT_EQ(FormatNumber(1, "\"unclosed", false), "unclosed");
}

TEST(NumberFormat, Reads1904DatesFromTheirOwnEpoch) {
    EXPECT_EQ(FormatNumber(0, "yyyy-mm-dd", true), "1904-01-01");
    // The two epochs lie 1462 days apart: 43904 + 1462 = 45366, the serial of the same day in the
    // 1900 system.
    EXPECT_EQ(FormatNumber(43904, "yyyy-mm-dd dddd", true), "2024-03-15 Friday");
    EXPECT_EQ(DaySerialFromDate(2024, 3, 15), 45366);
    EXPECT_EQ(DaySerialFromDate(1900, 1, 1), 1);
}

// Text skips the number sections and goes through an @ or a fourth section if the code has one.
// Booleans and errors ignore the code, and a formula is shown as its stored result would be.
TEST(NumberFormat, ShowsCellsOfEveryKind) {
    EXPECT_EQ(FormatCell(CellValue::Text("abc"), "0.00", false), "abc");
    EXPECT_EQ(FormatCell(CellValue::Text("abc"), "@", false), "abc");
    EXPECT_EQ(FormatCell(CellValue::Text("abc"), "\"<\"@\">\"", false), "<abc>");
    EXPECT_EQ(FormatCell(CellValue::Text("abc"), "0;-0;0;\"text: \"@", false), "text: abc");
    EXPECT_EQ(FormatCell(CellValue::Boolean(false), "0.00", false), "FALSE");
    EXPECT_EQ(FormatCell(CellValue::Error("#REF!"), "0.00", false), "#REF!");
    EXPECT_EQ(FormatCell(CellValue::Formula(CellValue::Number(0.5)), "0%", false), "50%");
    EXPECT_EQ(FormatCell(CellValue::Formula(CellValue{}), "0%", false), "");
    EXPECT_EQ(FormatCell(CellValue{}, "General", false), "");
}

}  // namespace
}  // namespace vandrel::test
