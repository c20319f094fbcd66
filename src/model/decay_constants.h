// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "constants.h"

// The decay constants and the 238U/235U ratio that turn an isochron slope into an age, as a
// value, so that an isochron can also be computed with another laboratory's constants (IsoplotR's
// 137.818 of Hiess et al. 2012, for one) and compared figure by figure.
namespace vandrel {

struct DecayConstants {
    double lambda238 = vandrel::lambda238;  // per year
    double lambda235 = vandrel::lambda235;  // per year
    double lambda232 = vandrel::lambda232;  // per year
    double u238U235 = vandrel::u238U235;
    // Relative 1-sigma errors of the two U decay constants (Jaffey et al. 1971), added to an
    // isochron age's error on request.
    double lambda238RelativeSigma = 0.000535;
    double lambda235RelativeSigma = 0.00068;
};

// The program's constants (Steiger and Jaeger 1977).
inline constexpr DecayConstants kProgramDecayConstants{};

}  // namespace vandrel
