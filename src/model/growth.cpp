// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth.h"

#include "constants.h"
#include "fp_error.h"

namespace vandrel {

// Computes the growth of Pb isotopes in a closed system and solves the same equations backwards
// for an isochron's slope, a source's mu and kappa. Growth between two ages is the parent ratio
// times a difference of exp(lambda t). The results pass through the fp checks, so an overflow, an
// invalid operation or a division by zero throws instead of reaching the caller.
PbComposition GrowClosedSystem(const PbComposition& from, double mu, double kappa, double tFrom,
                               double tTo) {
    const double muU235 = mu / u238U235;
    const double muTh = mu * kappa;
    return {fp::Checked(from.r64 + fp::Checked(mu * (E238(tFrom) - E238(tTo)))),
            fp::Checked(from.r74 + fp::Checked(muU235 * (E235(tFrom) - E235(tTo)))),
            fp::Checked(from.r84 + fp::Checked(fp::Checked(muTh) * (E232(tFrom) - E232(tTo))))};
}

// At tMa = 0 both differences are 0, and Div throws an invalid operation.
double IsochronSlope(double tMa) {
    return fp::Div(E235(tMa) - 1.0, fp::Checked((E238(tMa) - 1.0) * u238U235));
}

double CalcMu(double tSep, double tSource, double srcR64, double srcR74, double r64, double r74) {
    // Here the age is turned into years before the decay constant multiplies it.
    const double t = tSep * yearsPerMa;
    const double t0 = tSource * yearsPerMa;
    const double a = fp::Exp(lambda235 * t) - 1.0;
    const double b = fp::Exp(lambda238 * t) - 1.0;
    const double c = fp::Exp(lambda235 * t0) - fp::Exp(lambda235 * t);
    const double d = fp::Exp(lambda238 * t0) - fp::Exp(lambda238 * t);
    // The slope of the isochron of age tSep, still without its factor 1 / u238U235; at tSep = 0
    // this is 0 / 0 and throws.
    const double ab = fp::Div(a, b);
    // The source at tSep is (srcR64 + mu d, srcR74 + mu c / u238U235). Putting that point on the
    // isochron through (r64, r74) and solving for mu gives this numerator and denominator.
    const double numerator = fp::Checked(ab * (srcR64 - r64) / u238U235 + r74 - srcR74);
    const double denominator = fp::Checked(c / u238U235 - ab * d / u238U235);
    return fp::Div(numerator, denominator);
}

double radiogenic86(double r64, double r84) {
    return fp::Div(r84 - primR84, r64 - primR64);
}

double CalcKappa(double r64, double r84) {
    return fp::Div(fp::Checked(radiogenic86(r64, r84) * (E238(earthAge) - 1.0)),
                   E232(earthAge) - 1.0);
}

}  // namespace vandrel
