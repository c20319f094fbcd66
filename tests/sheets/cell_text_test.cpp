// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "model/number_text.h"
#include "sheets/cell_text.h"

namespace vandrel::test {
namespace {

TEST(CellToText, ReadsCellsByValue) {
    const std::pair<CellValue, const char*> cases[] = {
        {CellValue{}, ""},
        {CellValue::Number(18.123), "18.123"},
        {CellValue::Number(1002), "1002"},
        {CellValue::Number(-2.5), "-2.5"},
        {CellValue::Number(0.1 + 0.2), "0.3"},
        {CellValue::Number(0.0001), "0.0001"},
        {CellValue::Number(1e-7), "1E-7"},
        {CellValue::Number(999999999999999), "999999999999999"},
        {CellValue::Number(1e15), "1E15"},
        {CellValue::Number(123456789012345678.0), "1.23456789012346E17"},
        {CellValue::Number(45366.5732638889), "45366.5732638889"},  // a date: its day number
        // Sixteen nines round up into the next power of ten.
        {CellValue::Number(std::nextafter(1.0, 0.0)), "1"},
        {CellValue::Number(-std::nextafter(1e20, 0.0)), "-1E20"},
        {CellValue::Text("n.d."), "n.d."},
        {CellValue::Boolean(true), "TRUE"},
        {CellValue::Error("#DIV/0!"), "#DIV/0!"},
        {CellValue::Formula(CellValue::Number(85)), "85"},
        {CellValue::Formula(CellValue::Text("abcd")), "abcd"},
        {CellValue::Formula(CellValue{}), ""}};
    for (const auto& [cell, text] : cases) {
        EXPECT_EQ(CellToText(cell), text);
    }
    EXPECT_EQ(CellToText(CellValue::Number(2.5), ','), "2,5");
}

// The 15-digit rounding from the value's exact decimal digits, as the reference the shortcuts
// through the shortest text must agree with.
double ExactFifteenDigits(double value) {
    if (value == 0) {
        return 0;
    }
    const DecimalDigits d = ToDecimalDigits(value, 15);
    const std::string text =
        (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double ReadBack(double value) {
    const std::string text = CellToText(CellValue::Number(value));
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// An import hands a number cell over as the number its text reads back as, without the text.
TEST(CellNumberByValue, IsTheNumberItsTextReadsBackAs) {
    const std::pair<double, double> cases[] = {
        {18.123, 18.123},
        {0.1 + 0.2, 0.3},
        {123456789012345678.0, 1.23456789012346e17},
        {1.5e-7, 1.5e-7},
        // Exactly halfway at the 15th digit: the text rounds half up, not to even.
        {1000000000000005.0, 1.00000000000001e15},
        {-1000000000000005.0, -1.00000000000001e15},
        {1000000000000015.0, 1.00000000000002e15},
        // The same halfway case below 10^15, where the value has a fraction.
        {123456789012344.5, 123456789012345.0},
        {-123456789012344.5, -123456789012345.0},
        {-0.0, 0.0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CellNumberByValue(value), expected) << value;
        EXPECT_EQ(CellNumberByValue(value), ReadBack(value)) << value;
    }
    EXPECT_FALSE(std::signbit(CellNumberByValue(-0.0)));
    // Around every power of ten from 1e-10 to 1e24: where the number of integer digits changes,
    // and where the exact reckoning hands over to the text.
    for (int n = -10; n <= 24; ++n) {
        const double power = std::pow(10.0, n);
        double v = power;
        for (int step = 0; step < 4; ++step) {
            v = std::nextafter(v, 0.0);
        }
        for (int step = 0; step < 8; ++step, v = std::nextafter(v, 1e300)) {
            for (const double signed_v : {v, -v, v * (1 + 5e-16), v * 9.999999999999995}) {
                EXPECT_EQ(CellNumberByValue(signed_v), ExactFifteenDigits(signed_v)) << signed_v;
                EXPECT_EQ(CellNumberByValue(signed_v), ReadBack(signed_v)) << signed_v;
            }
        }
    }
    // Every kind of double: whole numbers near 2^53, ratios, tiny and huge exponents.
    std::mt19937_64 bits(20261217);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const double whole = std::round(std::ldexp(static_cast<double>(pattern >> 12), 1));
        const double ratio = 10.0 + static_cast<double>(pattern % 1000000007) / 1e7;
        // A ratio with 16 significant digits ending in 5, halfway as typed, whatever its
        // binary value: the case where the exact digits decide.
        const double halfway =
            10.0 + static_cast<double>(pattern % 100000000000000) * 1e-14 + 5e-15;
        for (const double v : {value, whole, ratio, halfway}) {
            ASSERT_EQ(CellNumberByValue(v), ReadBack(v)) << v;
            ASSERT_EQ(CellNumberByValue(v), ExactFifteenDigits(v)) << v;
        }
    }
}

TEST(CellNumberByValue, RefusesWhatTheTextRefuses) {
    for (const double v :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_ANY_THROW(CellToText(CellValue::Number(v)));
        EXPECT_ANY_THROW(CellNumberByValue(v));
    }
}

}  // namespace
}  // namespace vandrel::test
