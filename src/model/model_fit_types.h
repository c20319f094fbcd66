// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "constants.h"

// The inputs of a fit of the two-stage model to measured samples: what is held fixed, what each
// sample measured, and the ten population parameters with a free or fixed flag each.
namespace vandrel {

// Held fixed during a fit: the start of the first stage and the decay system.
struct FitSettings {
    double t1 = 3700.0;  // Ma
    // The uniform start composition P0 at T1.
    double x0 = 11.152;  // 206Pb/204Pb
    double y0 = 12.998;  // 207Pb/204Pb
    double z0 = 31.23;   // 208Pb/204Pb
    double lambda238 = vandrel::lambda238;
    double lambda235 = vandrel::lambda235;
    double lambda232 = vandrel::lambda232;
    double u238U235 = vandrel::u238U235;
};

// One measured sample: the ratios over 204Pb with their 1 sigma errors (absolute) and error
// correlations. Without 208Pb/204Pb only the 206-207 block enters the fit.
struct FitSample {
    double x = 0, y = 0;      // 206Pb/204Pb, 207Pb/204Pb
    std::optional<double> z;  // 208Pb/204Pb
    double sx = 0, sy = 0;    // 1 sigma
    double sz = 0;            // 1 sigma of z, when z is present
    double rxy = 0, rxz = 0, ryz = 0;
};

// The ten population parameters. The spreads are standard deviations of independent factors;
// tau is the full width of the uniform spread of the time of change (the page's sigma).
enum class FitParam : std::size_t { T2, Tau, M1, S1, P, Sp, K1, SK1, Q, Sq };
inline constexpr std::size_t kFitParamCount = 10;
inline constexpr std::array<std::string_view, kFitParamCount> kFitParamNames = {
    "T2", "tau", "m1", "s1", "p", "sp", "K1", "sK1", "q", "sq"};

inline constexpr std::size_t Index(FitParam p) {
    return static_cast<std::size_t>(p);
}
inline constexpr bool IsSpread(FitParam p) {
    return p == FitParam::Tau || p == FitParam::S1 || p == FitParam::Sp || p == FitParam::SK1 ||
           p == FitParam::Sq;
}
// The parameters only 208Pb/204Pb informs.
inline constexpr bool NeedsThorium(FitParam p) {
    return p == FitParam::K1 || p == FitParam::SK1 || p == FitParam::Q || p == FitParam::Sq;
}
std::optional<FitParam> FitParamNamed(std::string_view name);

using FitValues = std::array<double, kFitParamCount>;

// Values (the start of a free parameter, the value of a fixed one) and which are free.
struct FitParameterSet {
    FitValues values{2000.0, 0.0, 9.65, 0.1, 0.0, 0.05, 4.05, 0.1, 0.0, 0.05};
    std::array<bool, kFitParamCount> free{};

    double& operator[](FitParam p) { return values[Index(p)]; }
    double operator[](FitParam p) const { return values[Index(p)]; }
    bool IsFree(FitParam p) const { return free[Index(p)]; }
    void SetFree(FitParam p, bool isFree) { free[Index(p)] = isFree; }
};

// The bounds of each parameter: T2 in [1, T1 - 1] Ma, means of mu and kappa in
// (0, 100], relative changes in [-0.99, 10], spreads at least 0.
struct FitBounds {
    double low = 0, high = 0;
};
FitBounds BoundsOf(FitParam p, double t1);

}  // namespace vandrel
