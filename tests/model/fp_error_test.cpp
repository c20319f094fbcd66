// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fp_error.h"

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The operation is kept as a callable so that it runs inside the try block of the loop below and
// not while the table is being built.
struct Failing {
    const char* what;
    std::function<void()> op;
    const char* message;
};

// Each check names what went wrong as the run always has, whichever operand caused it.
TEST(FloatingPointChecks, EachFaultStopsWithItsMessage) {
    // A NaN operand or result takes precedence: NaN / 0 is an invalid operation although the
    // divisor is zero, and inf / inf is one too because its quotient is NaN. An infinite operand
    // such as inf / 2 counts as overflow. The finite cases overflow by size: 1e308 / 1e-10 would
    // be 1e318, above the largest double of about 1.8e308, and 1e39 is above the largest float of
    // about 3.4e38.
    const Failing cases[] = {
        {"Checked NaN", [] { fp::Checked(kNan); }, kMsgInvalidOperation},
        {"Checked +inf", [] { fp::Checked(kInf); }, kMsgOverflow},
        {"Checked -inf", [] { fp::Checked(-kInf); }, kMsgOverflow},
        {"0 / 0", [] { fp::Div(0.0, 0.0); }, kMsgInvalidOperation},
        {"1 / 0", [] { fp::Div(1.0, 0.0); }, kMsgDivisionByZero},
        {"-1 / -0", [] { fp::Div(-1.0, -0.0); }, kMsgDivisionByZero},
        {"NaN / 0", [] { fp::Div(kNan, 0.0); }, kMsgInvalidOperation},
        {"1 / NaN", [] { fp::Div(1.0, kNan); }, kMsgInvalidOperation},
        {"inf / 2", [] { fp::Div(kInf, 2.0); }, kMsgOverflow},
        {"inf / inf", [] { fp::Div(kInf, kInf); }, kMsgInvalidOperation},
        {"1e308 / 1e-10", [] { fp::Div(1e308, 1e-10); }, kMsgOverflow},
        {"exp(1000)", [] { fp::Exp(1000.0); }, kMsgOverflow},
        {"exp(NaN)", [] { fp::Exp(kNan); }, kMsgInvalidOperation},
        {"float 1e39", [] { fp::ToFloat32(1e39); }, kMsgOverflow},
        {"float NaN", [] { fp::ToFloat32(kNan); }, kMsgInvalidOperation},
    };
    for (const Failing& c : cases) {
        try {
            c.op();
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.what << " passed";
        } catch (const FloatingPointError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}

// The comparisons are exact, without a tolerance, because the checks may not alter a finite value
// by even its last bit.
TEST(FloatingPointChecks, FiniteResultsPassUnchanged) {
    EXPECT_EQ(fp::Checked(-2.5), -2.5);
    EXPECT_EQ(fp::Div(1.0, 3.0), 1.0 / 3.0);
    EXPECT_EQ(fp::Div(0.0, 5.0), 0.0);
    EXPECT_EQ(fp::Div(1e-300, 1e10), 1e-300 / 1e10);  // a subnormal quotient is still a number
    EXPECT_EQ(fp::Exp(-1000.0), 0.0);                 // underflow to zero is no error
    EXPECT_EQ(fp::ToFloat32(1.0 / 3.0), 1.0f / 3.0f);
}

}  // namespace
}  // namespace vandrel
