// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "constants.h"
#include "fp_error.h"
#include "reference_model.h"

// Closed-form growth of Pb isotopes in a system with constant U/Pb and Th/U.
namespace vandrel {

// exp(lambda x t x 1e6) for an age t in Ma: the multiplier from which growth since t follows.
// lambda is multiplied by the age in Ma first and the product by 1e6, as the model has always
// computed it; the order matters in the last bits. Inline: a run calls them for every step.
inline double E238(double tMa) {
    return fp::Exp(lambda238 * tMa * yearsPerMa);
}
inline double E235(double tMa) {
    return fp::Exp(lambda235 * tMa * yearsPerMa);
}
inline double E232(double tMa) {
    return fp::Exp(lambda232 * tMa * yearsPerMa);
}

// The composition at tTo of a system that had `from` at tFrom and grew with mu and kappa since.
// Nothing checks that tFrom is the older age: the other way round the growth runs backwards.
PbComposition GrowClosedSystem(const PbComposition& from, double mu, double kappa, double tFrom,
                               double tTo);

// Slope in 206Pb/204Pb-207Pb/204Pb of systems closed since t Ma with a common initial Pb.
double IsochronSlope(double tMa);

// Apparent source 238U/204Pb: the mu of a source that grew from (srcR64, srcR74) at tSource and
// from which Pb now at (r64, r74) separated at tSep, so that the source at tSep lies on the
// isochron of age tSep through today's composition.
double CalcMu(double tSep, double tSource, double srcR64, double srcR74, double r64, double r74);

// 208Pb*/206Pb* of a composition, radiogenic with respect to primordial Pb.
double radiogenic86(double r64, double r84);

// The 232Th/238U of a single-stage system that grew from primordial Pb since earthAge to the
// composition (r64, r84).
double CalcKappa(double r64, double r84);

}  // namespace vandrel
