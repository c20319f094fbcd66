#include "fp_error.h"

#include <cmath>
#include <limits>

namespace vandrel::fp {

double Div(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        throw FloatingPointError(kMsgInvalidOperation);
    }
    if (b == 0.0) {
        throw FloatingPointError(a == 0.0 ? kMsgInvalidOperation : kMsgDivisionByZero);
    }
    return Checked(a / b);
}

double Checked(double value) {
    if (std::isnan(value)) {
        throw FloatingPointError(kMsgInvalidOperation);
    }
    if (std::isinf(value)) {
        throw FloatingPointError(kMsgOverflow);
    }
    return value;
}

double Exp(double x) {
    return Checked(std::exp(Checked(x)));
}

float ToFloat32(double value) {
    Checked(value);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw FloatingPointError(kMsgOverflow);
    }
    return static_cast<float>(value);
}

}  // namespace vandrel::fp
