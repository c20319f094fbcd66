#pragma once

#include <stdexcept>
#include <string>

#include "user_error.h"

// The model never lets a not-a-number or an infinity travel on: the first invalid operation,
// division by zero or overflow stops the command with the message a user of the program knows.
namespace vandrel {

inline constexpr const char* kMsgDivisionByZero = "Floating point division by zero";
inline constexpr const char* kMsgInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kMsgOverflow = "Floating point overflow";

class FloatingPointError : public UserError {
  public:
    explicit FloatingPointError(const std::string& message) : UserError(message) {}
};

namespace fp {

// a / b, with 0 / 0 an invalid operation and x / 0 a division by zero.
double Div(double a, double b);

// Passes a finite value through; an infinity is an overflow, a not-a-number an invalid operation.
double Checked(double value);

// exp() that overflows into the error rather than into infinity.
double Exp(double x);

// Rounds to a 32-bit float, as the run's maxima are kept; too large a value is an overflow.
float ToFloat32(double value);

}  // namespace fp
}  // namespace vandrel
