// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "model_fit_optimiser.h"

// The uncertainty of a best fit: the profile-likelihood 95 % intervals, and the covariance from the
// curvature of -2 log L at the best fit, which is only an approximation for a likelihood that is
// far from quadratic (spreads near 0, T2 near a bound).
namespace vandrel {

// The rise of -2 log L that bounds a 95 % profile interval: the 0.95 quantile of chi-square with
// one degree of freedom.
double ProfileThreshold();

struct ProfileInterval {
    double low = 0, high = 0;
    // The interval ran into the parameter's bound before -2 log L rose by the threshold.
    bool lowAtBound = false, highAtBound = false;
};

// The approximate covariance of the free parameters (natural units, spreads by the delta method),
// from the numerical Hessian of -2 log L in the optimiser's coordinates. A parameter sitting at a
// bound has no entry.
struct ApproximateCovariance {
    std::array<std::optional<double>, kFitParamCount> standardError{};
    // Correlations between parameters that both have a standard error.
    std::array<std::array<double, kFitParamCount>, kFitParamCount> correlation{};
    bool positiveDefinite = true;
};
ApproximateCovariance HessianCovariance(const FitLikelihood& likelihood, const FitSpace& space,
                                        const BestFit& best, const FitControl& control);

// The 95 % profile interval of each free parameter: where -2 log L, the other free parameters
// re-optimised, has risen by ProfileThreshold() from the best fit. If the profile finds a lower
// minimum than the best fit, that point is returned in `better` (the fit had not converged).
struct ProfileResult {
    std::array<std::optional<ProfileInterval>, kFitParamCount> intervals{};
    std::optional<BestFit> better;
};
ProfileResult ProfileIntervals(const FitLikelihood& likelihood, const FitSpace& space,
                               const BestFit& best, const ApproximateCovariance& approximate,
                               const FitControl& control);

}  // namespace vandrel
