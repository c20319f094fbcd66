#include "pb_model_age.h"

#include <algorithm>
#include <cmath>

#include "bracketed_root.h"
#include "constants.h"

namespace vandrel {
namespace {

// Far below any age difference the ratios are quoted to; the ages come out to 1e-10 Ma.
constexpr double kAgeTolerance = 1e-10;

// exp(lambda x T0) - exp(lambda x t) written as exp(lambda x t) x expm1(lambda x (T0 - t)), so
// that close to the start the difference of two nearly equal exponentials loses no digits.
double GrowthSince(double lambda, double t0, double t) {
    return std::exp(lambda * t * yearsPerMa) * std::expm1(lambda * (t0 - t) * yearsPerMa);
}

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PbModelAgeSolver::PbModelAgeSolver(const ReferenceModel& model) : m_model(model) {
    constexpr int kIntervals = 256;
    m_nodeAges.reserve(kIntervals + 1);
    m_nodeSlopes.reserve(kIntervals + 1);
    for (int k = 0; k <= kIntervals; ++k) {
        const double t = model.refAge * (2.0 * k / kIntervals - 1.0);
        m_nodeAges.push_back(t);
        m_nodeSlopes.push_back(ChordSlope(t));
    }
}

double PbModelAgeSolver::ChordSlope(double t) const {
    const double span = (m_model.refAge - t) * yearsPerMa;
    if (span == 0.0) {
        // The chord shrinks to the tangent at the start: expm1(a s) / expm1(b s) -> a / b.
        return std::exp((lambda235 - lambda238) * t * yearsPerMa) * lambda235 /
               (u238U235 * lambda238);
    }
    return std::exp((lambda235 - lambda238) * t * yearsPerMa) * std::expm1(lambda235 * span) /
           (u238U235 * std::expm1(lambda238 * span));
}

std::optional<double> PbModelAgeSolver::ModelAge(double r64, double r74) const {
    const double dx = r64 - m_model.refR64;
    const double dy = r74 - m_model.refR74;
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0.0) {
        return std::nullopt;
    }
    // g(t) = dy (E238(T0) - E238(t)) - dx (E235(T0) - E235(t)) / 137.88 vanishes trivially at
    // T0; divided by the positive E238(T0) - E238(t) it is dy - dx c(t) = dx (s - c(t)) with s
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
    const double t0 = m_model.refAge;
    const double t = *values.age;
    values.mu = Finite((*r64 - m_model.refR64) / GrowthSince(lambda238, t0, t));
    if (r84 && values.mu && *values.mu != 0.0) {
        values.kappa =
            Finite((*r84 - m_model.refR84) / (*values.mu * GrowthSince(lambda232, t0, t)));
    }
    return values;
}

}  // namespace vandrel
