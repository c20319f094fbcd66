// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "user_error.h"

// The model never lets a not-a-number or an infinity travel on: the first invalid operation,
// division by zero or overflow stops the command with the message a user of the program knows.
namespace vandrel {

inline constexpr const char* kMsgDivisionByZero =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Floating point division by zero");
inline constexpr const char* kMsgInvalidOperation =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Invalid floating point operation");
inline constexpr const char* kMsgOverflow =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Floating point overflow");

class FloatingPointError : public UserError {
  public:
    using UserError::UserError;
};

namespace fp {

// The checks run on every step of a model run, so they are inline and their throws out of line:
// the messages are chosen only once something has gone wrong.
[[noreturn]] void ThrowNotFinite(double value);
[[noreturn]] void ThrowDivisionFailure(double a, double b);
[[noreturn]] void ThrowOverflow();

// Passes a finite value through; an infinity is an overflow, a not-a-number an invalid operation.
inline double Checked(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
        ThrowNotFinite(value);
    }
    return value;
}

// a / b, with 0 / 0 an invalid operation and x / 0 a division by zero.
inline double Div(double a, double b) {
    const double quotient = a / b;
    // A not-a-number operand or an overflow leaves the quotient not finite.
    if (b == 0.0 || !std::isfinite(quotient)) [[unlikely]] {
        ThrowDivisionFailure(a, b);
    }
    return quotient;
}

// exp() that overflows into the error rather than into infinity.
inline double Exp(double x) {
    return Checked(std::exp(Checked(x)));
}

// Rounds to a 32-bit float, as the run's maxima are kept; too large a value is an overflow.
inline float ToFloat32(double value) {
    Checked(value);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) [[unlikely]] {
        ThrowOverflow();
    }
    return static_cast<float>(value);
}

}  // namespace fp
}  // namespace vandrel
