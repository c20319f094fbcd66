// SPDX-License-Identifier: GPL-3.0-or-later
#include "fp_error.h"

namespace vandrel::fp {

// Picks the error message once an inline check has failed: not-a-number operands come first, then
// a zero divisor, and what remains is judged by the quotient itself.
void ThrowNotFinite(double value) {
    throw FloatingPointError(std::isnan(value) ? kMsgInvalidOperation : kMsgOverflow);
}

void ThrowDivisionFailure(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        throw FloatingPointError(kMsgInvalidOperation);
    }
    if (b == 0.0) {
        throw FloatingPointError(a == 0.0 ? kMsgInvalidOperation : kMsgDivisionByZero);
    }
    // Infinity / infinity is still an invalid operation here, while 1e300 / 1e-300 is an overflow.
    ThrowNotFinite(a / b);
}

void ThrowOverflow() {
    throw FloatingPointError(kMsgOverflow);
}

}  // namespace vandrel::fp
