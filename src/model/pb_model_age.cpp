// SPDX-License-Identifier: GPL-3.0-or-later
#include "pb_model_age.h"

#include <algorithm>
#include <cmath>

#include "bracketed_root.h"

namespace vandrel {
namespace {

// Far below any age difference the ratios are quoted to; the ages come out to 1e-10 Ma.
constexpr double kAgeTolerance = 1e-10;
// Within 1 Ma of the start an age to 1e-10 Ma no longer gives T0 minus it to 1e-10 of itself,
// and mu is in proportion to 1 / (T0 - t): there the span is solved again for itself.
constexpr double kNearStart = 1.0;

// F(T0) - F(t) of a stage, which for a constant mu is exp(lambda T0) - exp(lambda t) written as
// exp(lambda t) x expm1(lambda (T0 - t)), so that close to the start the difference of two
// nearly equal exponentials loses no digits.
double GrowthSince(double lambda, double eps, double t0, double t) {
    return GrowthIncrement(std::exp(lambda * t * yearsPerMa), lambda,
                           lambda * (t0 - t) * yearsPerMa, eps, t0 * yearsPerMa);
}

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PbModelAgeSolver::PbModelAgeSolver(const GrowthModel& model)
    : m_stage(model.Last()), m_ratio(model.u238U235) {
    constexpr int kIntervals = 256;
    m_nodeAges.reserve(kIntervals + 1);
    m_nodeSlopes.reserve(kIntervals + 1);
    for (int k = 0; k <= kIntervals; ++k) {
        const double t = m_stage.start * (2.0 * k / kIntervals - 1.0);
        m_nodeAges.push_back(t);
        m_nodeSlopes.push_back(ChordSlope(t));
    }
}

PbModelAgeSolver::PbModelAgeSolver(const ReferenceModel& model)
    : PbModelAgeSolver(GrowthModelOf(model, "", "")) {}

double PbModelAgeSolver::ChordSlope(double t) const {
    const double span = (m_stage.start - t) * yearsPerMa;
    const double exponent = std::exp((lambda235 - lambda238) * t * yearsPerMa);
    if (span == 0.0) {
        // The chord shrinks to the tangent at the start: the ratio of the growth rates, in which
        // a declining mu cancels.
        return exponent * lambda235 / (m_ratio * lambda238);
    }
    // The two increments share the factor mu and its decline, and exp(lambda t) is taken out.
    const double t0 = m_stage.start * yearsPerMa, eps = m_stage.muDecline;
    return exponent * GrowthIncrement(1.0, lambda235, lambda235 * span, eps, t0) /
           (m_ratio * GrowthIncrement(1.0, lambda238, lambda238 * span, eps, t0));
}

std::optional<double> PbModelAgeSolver::ModelAge(double r64, double r74) const {
    const auto separation = Separate(r64, r74);
    if (!separation) {
        return std::nullopt;
    }
    return separation->age;
}

std::optional<PbModelAgeSolver::Separation> PbModelAgeSolver::Separate(double r64,
                                                                       double r74) const {
    const double dx = r64 - m_stage.atStart.r64;
    const double dy = r74 - m_stage.atStart.r74;
    // Pb less radiogenic in 206 than the start would need a negative source mu: no model age.
    if (!std::isfinite(dx) || !std::isfinite(dy) || !(dx > 0.0)) {
        return std::nullopt;
    }
    // g(t) = dy (F238(T0) - F238(t)) - dx (F235(T0) - F235(t)) / (238U/235U) vanishes trivially
    // at T0; divided by the positive F238(T0) - F238(t) it is dy - dx c(t) = dx (s - c(t)) with
    // s the slope from the start point to the sample. The chord slope c rises strictly, so the
    // model age is the one t in the open interval with c(t) = s.
    const double s = dy / dx;
    if (!std::isfinite(s) || !(s > m_nodeSlopes.front()) || !(s < m_nodeSlopes.back())) {
        return std::nullopt;
    }
    const auto above = std::upper_bound(m_nodeSlopes.begin(), m_nodeSlopes.end(), s);
    const auto k = static_cast<std::size_t>(above - m_nodeSlopes.begin()) - 1;
    const auto f = [&](double t) { return ChordSlope(t) - s; };
    const auto age = FindBracketedRoot(f, m_nodeAges[k], m_nodeAges[k + 1], m_nodeSlopes[k] - s,
                                       m_nodeSlopes[k + 1] - s, kAgeTolerance);
    if (!age) {
        return std::nullopt;
    }
    const double t0 = m_stage.start;
    if (t0 - *age >= kNearStart) {
        return Separation{*age, t0 - *age, false};
    }
    const auto span = SpanNearStart(r64, r74, t0 - m_nodeAges[k]);
    if (!span) {
        return std::nullopt;
    }
    // An age that rounds to T0 is given as the double just below it; mu and kappa come from the
    // span itself.
    return Separation{std::min(t0 - *span, std::nextafter(t0, 0.0)), *span, true};
}

std::optional<double> PbModelAgeSolver::SpanNearStart(double r64, double r74, double widest) const {
    // Next to the start the chord slope differs from the tangent's by about 4e-4 of itself per Ma
    // of span: a span of 1e-11 Ma changes it in the 15th digit. So c(T0 - u) - s is solved for
    // the span u itself, to the precision of u rather than of the age, with 64-bit mantissas.
    using Real = long double;
    const Real t0 = static_cast<Real>(m_stage.start) * static_cast<Real>(yearsPerMa);
    const Real eps = m_stage.muDecline;
    const Real l5 = lambda235, l8 = lambda238;
    // The differences of two doubles are exact with 64-bit mantissas.
    const Real slope = (static_cast<Real>(r74) - m_stage.atStart.r74) /
                       (static_cast<Real>(r64) - m_stage.atStart.r64);
    const auto f = [&](double span) {
        const Real u = static_cast<Real>(span) * static_cast<Real>(yearsPerMa);
        const Real exponent = std::exp((l5 - l8) * (t0 - u));
        const Real chord = u == 0 ? exponent * l5 / (m_ratio * l8)
                                  : exponent * GrowthIncrement<Real>(1, l5, l5 * u, eps, t0) /
                                        (m_ratio * GrowthIncrement<Real>(1, l8, l8 * u, eps, t0));
        return static_cast<double>(chord - slope);
    };
    // Tolerance 0: Brent stops at a few units in the last place of the span.
    const auto span = FindBracketedRoot(f, 0.0, widest, f(0.0), f(widest), 0.0);
    if (!span || !(*span > 0.0)) {
        return std::nullopt;  // the tangent itself: the source grew for no time
    }
    return span;
}

PbModelValues PbModelAgeSolver::Solve(std::optional<double> r64, std::optional<double> r74,
                                      std::optional<double> r84) const {
    PbModelValues values;
    if (!r64 || !r74) {
        return values;
    }
    const auto separation = Separate(*r64, *r74);
    if (!separation) {
        return values;
    }
    values.age = separation->age;
    const double t0 = m_stage.start;
    const double t = separation->age;
    // The source grew like the model scaled by one factor for U and one for Th; its mu and omega
    // at the model age are the model's there times those factors.
    const double muFactor = 1.0 - m_stage.muDecline * t * yearsPerMa;
    const double omegaFactor = 1.0 - m_stage.omegaDecline * t * yearsPerMa;
    const double dx = *r64 - m_stage.atStart.r64;
    if (separation->nearStart) {
        const auto growth = [&](double lambda, double eps) {
            using Real = long double;
            const Real u = static_cast<Real>(separation->span) * static_cast<Real>(yearsPerMa);
            const Real t0y = static_cast<Real>(t0) * static_cast<Real>(yearsPerMa);
            return static_cast<double>(
                GrowthIncrement<Real>(std::exp(static_cast<Real>(lambda) * (t0y - u)), lambda,
                                      static_cast<Real>(lambda) * u, eps, t0y));
        };
        values.mu = Finite(dx * muFactor / growth(lambda238, m_stage.muDecline));
        if (r84 && values.mu && *values.mu != 0.0) {
            values.kappa = Finite((*r84 - m_stage.atStart.r84) * omegaFactor /
                                  (*values.mu * growth(lambda232, m_stage.omegaDecline)));
        }
        return values;
    }
    values.mu = Finite(dx * muFactor / GrowthSince(lambda238, m_stage.muDecline, t0, t));
    if (r84 && values.mu && *values.mu != 0.0) {
        values.kappa = Finite((*r84 - m_stage.atStart.r84) * omegaFactor /
                              (*values.mu * GrowthSince(lambda232, m_stage.omegaDecline, t0, t)));
    }
    return values;
}

}  // namespace vandrel
