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
        for (const double v : {value, whole, ratio}) {
            ASSERT_EQ(CellNumberByValue(v), ReadBack(v)) << v;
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
