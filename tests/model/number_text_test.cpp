// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "model/fp_error.h"
#include "model/number_text.h"

namespace vandrel::test {
namespace {

TEST(ReadLeadingNumber, TakesTheLeadingNumberAndIgnoresTheRest) {
    const std::pair<const char*, double> cases[] = {
        {"3700 Ma", 3700}, {"  12.5e1", 125}, {"1,5", 1},      {"", 0},       {"abc", 0},
        {"-10.00", -10},   {"+7", 7},         {"  -5.00", -5}, {"2.5e", 2.5}, {"2.5e+x", 2.5},
        {".5", 0.5},       {"5.", 5},         {"-", 0},        {"1e-999", 0}, {"\t4", 4},
        {"- 3", 0},        {"0.1", 0.1},      {"1E2x", 100},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadLeadingNumber(text), value) << '"' << text << '"';
    }
    EXPECT_THROW(ReadLeadingNumber("1e999"), FloatingPointError);
}

TEST(ReadLeadingNumber, BeyondTheDoublesTinyTextsAreZeroAndHugeOnesOverflow) {
    // Out of range either way: the size of the text's value, not the sign of its exponent,
    // tells an underflow to 0 from an overflow.
    const std::string zeros330(330, '0');
    const std::pair<std::string, double> tiny[] = {
        {"0." + zeros330 + "1", 0},
        {"-0." + zeros330 + "1 Ma", 0},
        {"0." + zeros330 + "1e5", 0},
        {"1000e-400", 0},
        {"0.001e-330", 0},
        {"0." + std::string(300, '0') + "1", 1e-301},
    };
    for (const auto& [text, value] : tiny) {
        EXPECT_EQ(ReadLeadingNumber(text), value) << text.size() << " characters";
    }
    const std::string huge[] = {"1" + zeros330, "0.0001e400", "1e99999999999999999999",
                                "-" + std::string(310, '9') + ".5"};
    for (const std::string& text : huge) {
        EXPECT_THROW(ReadLeadingNumber(text), FloatingPointError) << text.size() << " characters";
    }
}

TEST(ReadLeadingInteger, ReadsDecimalAndHexadecimalCounts) {
    const std::pair<const char*, int> cases[] = {
        {"   20", 20},
        {"20.5", 20},
        {"$14", 20},
        {"x14", 20},
        {"0X14", 20},
        {"-3", -3},
        {"abc", 0},
        {"", 0},
        {"2147483647", 2147483647},
        {"99999999999", 999999999},
        {"0", 0},
        // A hexadecimal count fills 32 bits, as a row number does; a ninth digit is not taken.
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"-$10", -16},
        {"$100000000", 0x10000000},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -214748364},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadLeadingInteger(text), value) << '"' << text << '"';
    }
}

// The whole reading takes a text only when the leading reading uses all of it, and then gives
// the same value: the page's count and the import's rows cannot disagree.
TEST(ReadWholeInteger, IsTheLeadingReadingOfAWholeText) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"$FFFFFFFF", -1},
        {"0x7fffffff", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {" +x1F", 31},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"20.5", std::nullopt},
        {"2 ", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ReadWholeInteger(text), expected) << '"' << text << '"';
        if (expected) {
            EXPECT_EQ(ReadLeadingInteger(text), *expected) << '"' << text << '"';
        }
    }
}

TEST(FormatDisplay, WritesThePagePatterns) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {3700, " ###0.0", " 3700.0"},     {11.152, "  ##0.000", "  11.152"},
        {9.5, "  ##0.00", "  9.50"},      {20, "   #0", "   20"},
        {0.9, "    0.000", "    0.900"},  {-10, "####0.00", "-10.00"},
        {0, " ###0.0", " 0.0"},           {31.23, "  ##0.000", "  31.230"},
        {2.675, "  ##0.00", "  2.68"},    {-5, "  ##0.00", "  -5.00"},
        {-0.001, "  ##0.00", "  0.00"},   {123456.78, " ###0.0", " 123456.8"},
        {0.04, "    0.000", "    0.040"}, {9.995, "  ##0.00", "  10.00"},
    };
    for (const auto& [value, pattern, text] : cases) {
        EXPECT_EQ(FormatDisplay(value, pattern), text) << value << " with " << pattern;
    }
}

TEST(FormatDisplay, ReadsBackToTheShownValue) {
    for (double v : {-123.456, -0.5, 0.0, 0.1, 9.785, 1e6}) {
        const std::string shown = FormatDisplay(v, "  ##0.000");
        EXPECT_EQ(FormatDisplay(ReadLeadingNumber(shown), "  ##0.000"), shown);
    }
}

TEST(FormatPicture, PrintsOnlyTheDigitsTheValueHas) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {3700, "####.#", "3700"}, {9.5, "####.#", "9.5"},
        {0, "###.#", ""},         {-10, "####", "-10"},
        {10, "####", "10"},       {0.5, "####.#", ".5"},
        {9.96, "####.#", "10"},   {-9.000000000000002, "########.#", "-9"},
        {0.04, "####.#", ""},     {12345.6, "####.#", "12345.6"},
    };
    for (const auto& [value, picture, text] : cases) {
        EXPECT_EQ(FormatPicture(value, picture, '.'), text) << value << " with " << picture;
    }
    EXPECT_EQ(FormatPicture(9.5, "####.#", ','), "9,5");
}

TEST(ToDecimalDigits, RoundsHalfUpToTheSignificantDigits) {
    const DecimalDigits d = ToDecimalDigits(3700, 15);
    EXPECT_EQ(d.digits, "370000000000000");
    EXPECT_EQ(d.exponent, 4);
    EXPECT_FALSE(d.negative);
    const DecimalDigits tenth = ToDecimalDigits(-0.1, 15);
    EXPECT_EQ(tenth.digits, "100000000000000");
    EXPECT_EQ(tenth.exponent, 0);
    EXPECT_TRUE(tenth.negative);
    // 0.5 exactly is a tie at one digit: half up, away from zero.
    EXPECT_EQ(ToDecimalDigits(0.25, 1).digits, "3");
    EXPECT_EQ(ToDecimalDigits(9.99, 2).digits, "10");
    EXPECT_EQ(ToDecimalDigits(9.99, 2).exponent, 2);
    EXPECT_EQ(ToDecimalDigits(0, 15).exponent, 0);
}

// The digits come from the shortest exact printing of the binary value; glibc's "%.39e" is the
// printing they were first taken from, and both must agree to the last digit on values where
// printers go wrong: exact ties, the ends of the range, subnormals, sums with a binary error.
const double kHardValues[] = {
    0.5,
    0.125,
    2.5,
    2.675,
    1.005,
    0.1 + 0.2,
    1.0 / 3.0,
    123456789012345.5,
    9.9999999999999995,
    999999999999999.5,
    DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    std::nextafter(DBL_MIN, 0.0),
    4.9406564584124654e-300,
    1e23,
    9007199254740993.0,
    std::ldexp(1.0, -1074 + 52) * 3,
    std::ldexp(1.0, 1023),
    -0.0,
    -2.5,
};

TEST(ToDecimalDigits, PrintsHardValuesExactlyAsGlibcDoes) {
    for (const double value : kHardValues) {
        char glibc[64];
        std::snprintf(glibc, sizeof glibc, "%.39e", std::fabs(value));
        char ours[64];
        const auto end = std::to_chars(ours, ours + sizeof ours, std::fabs(value),
                                       std::chars_format::scientific, 39);
        EXPECT_EQ(std::string(ours, end.ptr), std::string(glibc)) << value;
    }
}

TEST(ToDecimalDigits, HardValuesKeepTheirDigits) {
    struct Case {
        double value;
        int significant;
        const char* digits;
        int exponent;
        bool negative;
    };
    const Case cases[] = {
        // The binary 2.675 lies just below the tie: at three digits it rounds down, at fifteen
        // it is the 2.675 the user typed.
        {2.675, 3, "267", 1, false},
        {2.675, 15, "267500000000000", 1, false},
        // Exact ties go away from zero.
        {0.125, 2, "13", 0, false},
        {-2.5, 1, "3", 1, true},
        {0.1 + 0.2, 15, "300000000000000", 0, false},
        {0.1 + 0.2, 17, "30000000000000004", 0, false},
        {DBL_MAX, 15, "179769313486232", 309, false},
        {std::numeric_limits<double>::denorm_min(), 15, "494065645841247", -323, false},
        {999999999999999.5, 15, "100000000000000", 16, false},
        {-0.0, 15, "000000000000000", 0, false},
    };
    for (const Case& c : cases) {
        const DecimalDigits d = ToDecimalDigits(c.value, c.significant);
        EXPECT_EQ(d.digits, c.digits) << c.value << " to " << c.significant;
        EXPECT_EQ(d.exponent, c.exponent) << c.value << " to " << c.significant;
        EXPECT_EQ(d.negative, c.negative) << c.value << " to " << c.significant;
    }
}

}  // namespace
}  // namespace vandrel::test
