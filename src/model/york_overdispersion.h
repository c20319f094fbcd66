// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

#include "york_regression.h"

// The line through data that scatter more than their errors allow (MSWD well above 1), fitted by
// maximum likelihood with an extra dispersion w of the intercept: every point's y error gains w
// in quadrature. For a Pb-Pb isochron the intercept is the initial 207Pb/204Pb, so w says how
// much the common Pb the samples started with varied. This is the "model 3" of IsoplotR
// (Vermeesch 2018, Geosci. Front. 9, 1479), and follows its formulation for Pb-Pb data
// (R/MLyork.R, LL_MLyork_ablw with wtype "a"), so that the figures agree with it.
namespace vandrel {

struct OverdispersedYorkFit {
    int n = 0;
    double slope = 0;
    double slopeSigma = 0;  // 1 sigma
    double intercept = 0;
    double interceptSigma = 0;  // 1 sigma
    double w = 0;               // the extra 1-sigma dispersion of the intercept, in y's units
    // 1 sigma of w, from that of log w; none where the data need no dispersion (w = 0: the line
    // is then York's, with York's errors).
    std::optional<double> wSigma;
};

// None where the fit cannot be computed: fewer than 3 points, points York's fit refuses, or a
// likelihood whose maximum does not settle or is not a maximum.
std::optional<OverdispersedYorkFit> FitYorkOverdispersed(std::span<const YorkPoint> points);
// The same from York's fit of the same points, made already (FitYork(points)): a report that
// states both fits need not repeat York's iterations.
std::optional<OverdispersedYorkFit> FitYorkOverdispersed(std::span<const YorkPoint> points,
                                                         const std::optional<YorkFit>& york);

}  // namespace vandrel
