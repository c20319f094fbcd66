// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The distributions behind an isochron's probability of fit and its confidence intervals, from
// Boost.Math rather than hand-written series.
namespace vandrel {

// P(chi2(df) > chiSquare): the probability that data with the stated errors scatter at least as
// much about their line as these do. None for df < 1 or a chi-square that is not a finite
// number of 0 or more.
std::optional<double> ProbabilityOfFit(double chiSquare, int df);

// The two-sided 95 % quantile of Student's t with df degrees of freedom (2.306 for 8), the factor
// of a 95 % interval whose sigma is itself estimated from the scatter. None for df < 1.
std::optional<double> StudentT95(int df);

// The two-sided 95 % quantile of the normal distribution.
inline constexpr double kNormal95 = 1.959963984540054;

}  // namespace vandrel
