// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/decimal_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vandrel::test {
namespace {

std::string Shortest(double value) {
    char buffer[40];
    const auto result = ShortestChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

std::string StandardShortest(double value) {
    char buffer[40];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The store and the exports must not change by a byte: every kind of value is written as
// std::to_chars writes it, the ones its shortcut takes (typed and rounded numbers) and the rest.
TEST(ShortestChars, WritesWhatToCharsWrites) {
    std::vector<double> values = {1.0,
                                  -1.0,
                                  11.152,
                                  0.1 + 0.2,
                                  1200.0,
                                  1e-5,
                                  0.0001,
                                  0.00012,
                                  123456.0,
                                  1e14,
                                  999999999999999.0,
                                  1e15,
                                  -0.0,
                                  0.0,
                                  2.5e-6,
                                  0.1,
                                  100.0,
                                  1e-4 * 3,
                                  1234567.0,
                                  5e-324,
                                  1.7976931348623157e308,
                                  12345678901234.5};
    // Around every power of ten of the shortcut's range and beyond it.
    for (int n = -7; n <= 17; ++n) {
        double v = std::pow(10.0, n);
        for (int step = 0; step < 3; ++step) {
            v = std::nextafter(v, 0.0);
        }
        for (int step = 0; step < 6; ++step, v = std::nextafter(v, 1e300)) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937_64 bits(20261218);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t pattern = bits();
        double raw = 0;
        std::memcpy(&raw, &pattern, sizeof raw);
        if (std::isfinite(raw)) {
            values.push_back(raw);
        }
        // Numbers as typed, with 1 to 15 significant digits, and their 15-digit roundings
        // as an import makes them, over the magnitudes of the ratios.
        const int digits = 1 + static_cast<int>(pattern % 15);
        const int exponent = -7 + static_cast<int>((pattern >> 8) % 24);
        const std::string typed = std::to_string((pattern >> 16) % 1000000000000000u)
                                      .substr(0, static_cast<std::size_t>(digits)) +
                                  "e" + std::to_string(exponent);
        values.push_back(std::stod(typed));
        values.push_back(std::ldexp(static_cast<double>(pattern >> 11), -40));
    }
    for (const double v : values) {
        ASSERT_EQ(Shortest(v), StandardShortest(v)) << v;
    }
}

TEST(ShortestChars, RefusesTooLittleRoom) {
    char buffer[4];
    EXPECT_EQ(ShortestChars(buffer, buffer + sizeof buffer, 11.152).ec, std::errc::value_too_large);
}

TEST(RoundToFifteenDigits, GivesTheDigitsAndCarries) {
    const auto typed = RoundToFifteenDigits(11.152);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->whole, 111520000000000u);
    EXPECT_EQ(typed->exponent, 1);
    EXPECT_EQ(ValueOf(*typed, true), -11.152);
    // 0.1 + 0.2 is 0.30000000000000004: its 15 digits are those of 0.3.
    const auto sum = RoundToFifteenDigits(0.1 + 0.2);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->whole, 300000000000000u);
    EXPECT_EQ(sum->exponent, -1);
    const auto carried = RoundToFifteenDigits(std::nextafter(1.0, 0.0));
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->whole, 1000000000000000u);
    EXPECT_EQ(ValueOf(*carried, false), 1.0);
    for (const double outside : {0.0, 1e-9, 1e22, std::nan(""), double(INFINITY)}) {
        EXPECT_FALSE(RoundToFifteenDigits(outside)) << outside;
    }
}

}  // namespace
}  // namespace vandrel::test
