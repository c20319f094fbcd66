// SPDX-License-Identifier: GPL-3.0-or-later
#include "isochron_statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <stdexcept>

namespace vandrel {

std::optional<double> ProbabilityOfFit(double chiSquare, int df) {
    if (df < 1 || !std::isfinite(chiSquare) || chiSquare < 0) {
        return std::nullopt;
    }
    const boost::math::chi_squared distribution(static_cast<double>(df));
    try {
        return boost::math::cdf(boost::math::complement(distribution, chiSquare));
    } catch (const std::overflow_error&) {
        // Tens of thousands of points on a nearly perfect line: the gamma function's terms
        // overflow where the probability is 1 (or 0 far above the mean) to within a double.
        return chiSquare < df ? 1.0 : 0.0;
    }
}

std::optional<double> StudentT95(int df) {
    if (df < 1) {
        return std::nullopt;
    }
    const boost::math::students_t distribution(static_cast<double>(df));
    return boost::math::quantile(boost::math::complement(distribution, 0.025));
}

}  // namespace vandrel
