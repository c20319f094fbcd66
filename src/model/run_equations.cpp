// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_equations.h"

#include "constants.h"
#include "fp_error.h"
#include "growth.h"

namespace vandrel {

using fp::Checked;

// Computes lead compositions by adding, for each stage, the parent ratio times the decay-factor
// difference between the stage's two ages. A point goes through GrowFirstStage, ApplyChange and
// GrowSecondStage, which share its t2Point and mu and kappa values; the average system and the
// reference curve use the same form at any age asked for. Dividing mu by u238U235 gives the 235U
// ratio, and kappa times mu the 232Th ratio.
void GrowFirstStage(ModelPoint& p, double t1) {
    const double ts = p.t2Point;
    const double d238 = E238(t1) - E238(ts);
    p.r64T2 = Checked(p.r64Start + Checked(p.mu1 * d238));
    p.r74T2 = Checked(p.r74Start + Checked(p.mu1 / u238U235 * (E235(t1) - E235(ts))));
    p.r84T2 = Checked(p.r84Start + Checked(Checked(p.kappa1 * p.mu1) * (E232(t1) - E232(ts))));
    // Within a stage the plotting value falls with slope -mu, so each stage is a straight segment.
    p.muPlotT2 = Checked(p.mu1 - d238);
}

// Starts again from the starting composition instead of reading the T2 results, so t2Point, mu2
// and kappa2 must be set first. The 1.0 is the decay factor at age 0.
void GrowSecondStage(ModelPoint& p, double t1) {
    const double ts = p.t2Point;
    p.r64Now = Checked(p.r64Start + Checked(p.mu1 * (E238(t1) - E238(ts))) +
                       Checked(p.mu2 * (E238(ts) - 1.0)));
    p.r74Now = Checked(p.r74Start + Checked(p.mu1 / u238U235 * (E235(t1) - E235(ts))) +
                       Checked(p.mu2 / u238U235 * (E235(ts) - 1.0)));
    p.r84Now = Checked(p.r84Start + Checked(Checked(p.kappa1 * p.mu1) * (E232(t1) - E232(ts))) +
                       Checked(Checked(p.kappa2 * p.mu2) * (E232(ts) - 1.0)));
    p.muPlotNow = Checked(p.mu2 - (E238(ts) - 1.0));
    // A small mu2, such as one clamped to 0, would otherwise plot at a negative ratio.
    if (p.muPlotNow < 0) {
        p.muPlotNow = 0;
    }
}

void ApplyChange(ModelPoint& p, const ModelParameters& m, int q, double u1, double u2) {
    const double delMuRange = Checked(m.delMuHi - m.delMuLo);
    const double delKRange = Checked(m.delKHi - m.delKLo);
    const double n = m.nPoints;
    // With limits -50 and 50 and four points the steps are 0, 25, 50 and 75, so mu2 is 50, 75, 100
    // and 125 % of mu1; the upper limit is not reached.
    const double stepMu = Checked((q - 1) * delMuRange / n);
    const double stepK = Checked((q - 1) * delKRange / n);
    switch (m.changeMode) {
        case ChangeMode::Stepped:
            p.mu2 = Checked(p.mu1 * (m.delMuLo + 100.0 + stepMu) / 100.0);
            p.kappa2 = Checked(p.kappa1 * (m.delKLo + 100.0 + stepK) / 100.0);
            break;
        case ChangeMode::InverseStepped:
            // Reverse stepwise acts on U/Pb only; Th/U still rises from its lower limit.
            p.mu2 = Checked(p.mu1 * (m.delMuHi + 100.0 - stepMu) / 100.0);
            p.kappa2 = Checked(p.kappa1 * (m.delKLo + 100.0 + stepK) / 100.0);
            break;
        default:
            // With the same limits, u1 = 0.25 gives 75 % of mu1.
            p.mu2 = Checked(p.mu1 * (m.delMuLo + u1 * delMuRange + 100.0) / 100.0);
            p.kappa2 = Checked(p.kappa1 * (m.delKLo + u2 * delKRange + 100.0) / 100.0);
            break;
    }
    if (p.mu2 < 0) {
        p.mu2 = 0;
    }
    if (p.kappa2 < 0) {
        p.kappa2 = 0;
    }
    // Taken after the clamping, so a change below -100 % is recorded as the -100 % applied.
    p.pctMu = Checked((fp::Div(p.mu2, p.mu1) - 1.0) * 100.0);
    p.pctKappa = Checked((fp::Div(p.kappa2, p.kappa1) - 1.0) * 100.0);
}

AverageSystem MakeAverageSystem(const ModelParameters& m, const PbComposition& start) {
    AverageSystem a;
    a.mu1 = Checked((m.fromMu + m.toMu) / 2.0);
    // Dividing the sum of the limits by 200 applies their mean as a percentage: mu1 = 9 with
    // limits -50 and 30 gives 9 - 0.9 = 8.1.
    a.mu2 = Checked(a.mu1 + a.mu1 * (m.delMuHi + m.delMuLo) / 200.0);
    if (a.mu2 < 0) {
        a.mu2 = 0;
    }
    a.kappa1 = Checked((m.fromK + m.toK) / 2.0);
    a.kappa2 = Checked(a.kappa1 + a.kappa1 * (m.delKHi + m.delKLo) / 200.0);
    if (a.kappa2 < 0) {
        a.kappa2 = 0;
    }
    a.start = start;
    a.t1 = m.t1;
    a.t2 = m.t2;
    return a;
}

// The first-stage term is fixed at its full growth and only the second depends on t. At t2 the
// second term is zero, so the composition meets that of AverageAtStage1, while plotX starts from
// mu2 instead.
PbComposition AverageAtStage2(const AverageSystem& a, double t, double& plotX) {
    plotX = Checked(a.mu2 - (E238(a.t2) - E238(t)));
    return {Checked(a.start.r64 + Checked(a.mu1 * (E238(a.t1) - E238(a.t2))) +
                    Checked(a.mu2 * (E238(a.t2) - E238(t)))),
            Checked(a.start.r74 + Checked(a.mu1 / u238U235 * (E235(a.t1) - E235(a.t2))) +
                    Checked(a.mu2 / u238U235 * (E235(a.t2) - E235(t)))),
            Checked(a.start.r84 + Checked(Checked(a.kappa1 * a.mu1) * (E232(a.t1) - E232(a.t2))) +
                    Checked(Checked(a.kappa2 * a.mu2) * (E232(a.t2) - E232(t))))};
}

PbComposition AverageAtStage1(const AverageSystem& a, double t, double& plotX) {
    plotX = Checked(a.mu1 - (E238(a.t1) - E238(t)));
    return {Checked(a.start.r64 + Checked(a.mu1 * (E238(a.t1) - E238(t)))),
            Checked(a.start.r74 + Checked(a.mu1 / u238U235 * (E235(a.t1) - E235(t)))),
            Checked(a.start.r84 + Checked(Checked(a.kappa1 * a.mu1) * (E232(a.t1) - E232(t))))};
}

// One stage only: at refAge the growth terms vanish and plotX equals refMu.
PbComposition ReferenceCurveAt(const ReferenceModel& r, double t, double& plotX) {
    plotX = Checked(r.refMu - (E238(r.refAge) - E238(t)));
    return {
        Checked(r.refR64 + Checked(r.refMu * (E238(r.refAge) - E238(t)))),
        Checked(r.refR74 + Checked(r.refMu / u238U235 * (E235(r.refAge) - E235(t)))),
        Checked(r.refR84 + Checked(Checked(r.refKappa * r.refMu) * (E232(r.refAge) - E232(t))))};
}

}  // namespace vandrel
