#include "pb_model_age.h"

#include <algorithm>
#include <cmath>

#include "bracketed_root.h"

namespace vandrel {
namespace {

// Far below any age difference the ratios are quoted to; the ages come out to 1e-10 Ma.
constexpr double kAgeTolerance = 1e-10;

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
    const double dx = r64 - m_stage.atStart.r64;
    const double dy = r74 - m_stage.atStart.r74;
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0.0) {
        return std::nullopt;
    }
    // g(t) = dy (F238(T0) - F238(t)) - dx (F235(T0) - F235(t)) / (238U/235U) vanishes trivially at
    // T0; divided by the positive F238(T0) - F238(t) it is dy - dx c(t) = dx (s - c(t)) with s
    // the slope from the start point to the sample. The chord slope c rises strictly, so the
    // model age is the one t in the open interval with c(t) = s.
    const double s = dy / dx;
    if (!std::isfinite(s) || !(s > m_nodeSlopes.front()) || !(s < m_nodeSlopes.back())) {
        return std::nullopt;
    }
    const auto above = std::upper_bound(m_nodeSlopes.begin(), m_nodeSlopes.end(), s);
    const auto k = static_cast<std::size_t>(above - m_nodeSlopes.begin()) - 1;
    const auto f = [&](double t) { return ChordSlope(t) - s; };
    return FindBracketedRoot(f, m_nodeAges[k], m_nodeAges[k + 1], m_nodeSlopes[k] - s,
                             m_nodeSlopes[k + 1] - s, kAgeTolerance);
}

PbModelValues PbModelAgeSolver::Solve(std::optional<double> r64, std::optional<double> r74,
                                      std::optional<double> r84) const {
    PbModelValues values;
    if (!r64 || !r74) {
        return values;
    }
    values.age = ModelAge(*r64, *r74);
    if (!values.age) {
        return values;
    }
    const double t0 = m_stage.start;
    const double t = *values.age;
    // The source grew like the model scaled by one factor for U and one for Th; its mu and omega
    // at the model age are the model's there times those factors.
    const double muFactor = 1.0 - m_stage.muDecline * t * yearsPerMa;
    const double omegaFactor = 1.0 - m_stage.omegaDecline * t * yearsPerMa;
    values.mu = Finite((*r64 - m_stage.atStart.r64) * muFactor /
                       GrowthSince(lambda238, m_stage.muDecline, t0, t));
    if (r84 && values.mu && *values.mu != 0.0) {
        values.kappa = Finite((*r84 - m_stage.atStart.r84) * omegaFactor /
                              (*values.mu * GrowthSince(lambda232, m_stage.omegaDecline, t0, t)));
    }
    return values;
}

}  // namespace vandrel
