#include "pb_model_age.h"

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

PbModelAgeSolver::PbModelAgeSolver(const TReferenceModel& model) : m_model(model) {}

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
    // T0; divided by the positive E238(T0) - E238(t) it is dy - dx c(t), monotone in t, whose
    // single sign change in the open interval is the model age.
    const auto h = [&](double t) { return dy - dx * ChordSlope(t); };
    const double t0 = m_model.refAge;
    const double hLow = h(-t0);
    const double hHigh = h(t0);
    if (hLow == 0.0 || hHigh == 0.0) {
        return std::nullopt;  // the root sits on an end of the open interval
    }
    const auto age = FindBracketedRoot(h, -t0, t0, hLow, hHigh, kAgeTolerance);
    if (!age || *age <= -t0 || *age >= t0) {
        return std::nullopt;
    }
    return age;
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
