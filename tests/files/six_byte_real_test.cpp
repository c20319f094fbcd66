// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/six_byte_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "model/fp_error.h"

namespace vandrel::test {
namespace {

TEST(SixByteReal, KnownValues) {
    const struct {
        double value;
        SixByteReal bytes;
    } cases[] = {
        {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},   {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {0.01, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},  {0.9, {0x80, 0x66, 0x66, 0x66, 0x66, 0x66}},
        {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},  {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},  // sign written, value 0
        {999.0, {0x8A, 0x00, 0x00, 0x00, 0xC0, 0x79}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToSixByteReal(c.value), c.bytes) << c.value;
    }
}

TEST(SixByteReal, RoundsHalvesUpInMagnitude) {
    // 1 + 2^-40 lies exactly half-way between two 6-byte reals; 1 + 2^-40 - 2^-52 just below.
    EXPECT_EQ(DoubleToSixByteReal(1.0 + std::ldexp(1.0, -40))[1], 0x01);
    EXPECT_EQ(DoubleToSixByteReal(-(1.0 + std::ldexp(1.0, -40)))[1], 0x01);
    EXPECT_EQ(DoubleToSixByteReal(1.0 + std::ldexp(1.0, -40) - std::ldexp(1.0, -52))[1], 0x00);
    // The largest double below 2 rounds up into the next exponent with a zero fraction.
    EXPECT_EQ(DoubleToSixByteReal(std::nextafter(2.0, 0.0)),
              (SixByteReal{0x82, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(SixByteReal, RangeLimits) {
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    EXPECT_EQ(DoubleToSixByteReal(largest)[0], 0xFF);
    EXPECT_EQ(SixByteRealToDouble(DoubleToSixByteReal(largest)), largest);
    for (double tooLarge :
         {std::ldexp(1.0, 127), std::nextafter(std::ldexp(1.0, 127), 0.0), 1e200, -1e39,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            DoubleToSixByteReal(tooLarge);
            ADD_FAILURE() << tooLarge << " was stored";
        } catch (const FloatingPointError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
    // Below 2^-129 the value reads as zero: the exponent byte is 0.
    for (double tiny : {std::ldexp(1.0, -130), 1e-300, 4.9e-324}) {
        EXPECT_EQ(DoubleToSixByteReal(tiny)[0], 0) << tiny;
        EXPECT_EQ(SixByteRealToDouble(DoubleToSixByteReal(tiny)), 0.0);
    }
    EXPECT_EQ(DoubleToSixByteReal(std::ldexp(1.0, -129))[0], 0x00 + 0);
    EXPECT_EQ(DoubleToSixByteReal(std::ldexp(1.0, -128))[0], 0x01);
}

TEST(SixByteReal, RoundTripKeepsThirtyNineBits) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-120, 120);
    for (int i = 0; i < 100000; ++i) {
        const double sign = (i % 2) ? -1.0 : 1.0;
        const double value = sign * std::ldexp(mantissa(random), exponent(random));
        const double back = SixByteRealToDouble(DoubleToSixByteReal(value));
        // Round to nearest: the error is at most half a unit of the 39-bit fraction.
        ASSERT_LE(std::fabs(back - value), std::ldexp(std::fabs(value), -40)) << value;
        // A value the format holds exactly comes back bit for bit, and converts to itself.
        ASSERT_EQ(DoubleToSixByteReal(back), DoubleToSixByteReal(value));
    }
}

}  // namespace
}  // namespace vandrel::test
