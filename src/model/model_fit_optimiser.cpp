// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_optimiser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlopt.hpp>

namespace vandrel {
namespace {

// Finds the minimum of -2 log L over the free parameters. FitBest derives starting values from the
// samples at several times of change, runs a BOBYQA search from each and refines the winner with a
// second BOBYQA run and a Nelder-Mead polish. FitSpace translates between parameter values and
// bounded coordinates, so NLopt works only on the latter. A Tracker shared by the runs of one
// Minimise call holds the best point, which is where each run starts and what the call returns. A
// cancel seen in the objective leaves NLopt as a forced stop and reaches the caller as
// FitCancelled.
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) {
        sum += x;
    }
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// Divides by n - 1, so fewer than two values give 0 instead of a division by zero. Values 1 and 3
// give sqrt(2).
double StandardDeviation(const std::vector<double>& v) {
    if (v.size() < 2) {
        return 0.0;
    }
    const double m = Mean(v);
    double sum = 0;
    for (double x : v) {
        sum += (x - m) * (x - m);
    }
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// One NLopt run that keeps the best point it saw, whatever way the run ends.
struct Tracker {
    // The references are borrowed and must outlive the run; best is in optimiser coordinates, not
    // parameter values.
    const FitLikelihood& likelihood;
    const FitSpace& space;
    const FitControl& control;
    std::vector<double> best;
    double bestValue = std::numeric_limits<double>::infinity();
    int evaluations = 0;
    bool cancelled = false;
};

double Objective(const std::vector<double>& u, std::vector<double>& /*gradient*/, void* data) {
    Tracker& t = *static_cast<Tracker*>(data);
    // Polls for a cancel on evaluations 0, 64, 128 and so on. The count carries over from BOBYQA
    // to the polish.
    if ((t.evaluations & 63) == 0) {
        try {
            t.control.ThrowIfCancelled();
        } catch (const FitCancelled&) {
            // The flag tells RunAlgorithm that this stop was a cancel, since forced_stop itself
            // does not say why.
            t.cancelled = true;
            throw nlopt::forced_stop();
        }
    }
    ++t.evaluations;
    const double f = t.likelihood.Minus2LogL(t.space.Values(u));
    if (f < t.bestValue) {
        t.bestValue = f;
        t.best = u;
    }
    return f;
}

// The result is left in the tracker; the u and f that NLopt fills in are dropped. The tracker's
// best point must be set beforehand because the run starts there.
void RunAlgorithm(nlopt::algorithm algorithm, Tracker& tracker, const std::vector<double>& step,
                  int maxEvaluations, double tolerance) {
    const std::size_t n = tracker.space.Size();
    nlopt::opt opt(algorithm, static_cast<unsigned>(n));
    opt.set_lower_bounds(tracker.space.Lower());
    opt.set_upper_bounds(tracker.space.Upper());
    opt.set_min_objective(Objective, &tracker);
    opt.set_initial_step(step);
    opt.set_maxeval(maxEvaluations);
    // The same number serves as a relative tolerance on the coordinates and an absolute one on -2
    // log L; whichever is met first ends the run, unless the evaluation limit comes earlier.
    opt.set_xtol_rel(tolerance);
    opt.set_ftol_abs(tolerance);
    // A copy, because Objective overwrites tracker.best while NLopt is working on u.
    std::vector<double> u = tracker.best;
    double f = 0;
    try {
        opt.optimize(u, f);
    } catch (const nlopt::roundoff_limited&) {
        // The best point seen so far stands.
    } catch (const nlopt::forced_stop&) {
        if (tracker.cancelled) {
            throw FitCancelled();
        }
    }
    if (tracker.cancelled) {
        throw FitCancelled();
    }
}

}  // namespace

void FitControl::Report(double fraction, std::string_view stage) const {
    if (m_progress != nullptr) {
        // A step that stands for [0.5, 1] reports its own 0.5 as 0.75 of the whole.
        m_progress->Report(m_from + (m_to - m_from) * std::clamp(fraction, 0.0, 1.0), stage);
    }
}

// Parts nest: Part(0, 0.5) of a control covering [0.5, 1] covers [0.5, 0.75]. The copy shares the
// same listener.
FitControl FitControl::Part(double from, double to) const {
    FitControl c = *this;
    c.m_from = m_from + (m_to - m_from) * from;
    c.m_to = m_from + (m_to - m_from) * to;
    return c;
}

void FitControl::ThrowIfCancelled() const {
    if (m_progress != nullptr && m_progress->Cancelled()) {
        throw FitCancelled();
    }
}

double SpreadFloor(FitParam p) {
    // tau in Ma; the other spreads in units of mu, kappa or a relative change.
    return p == FitParam::Tau ? 1e-3 : 1e-7;
}

// m_free, m_lower and m_upper grow together and share the index k. Fixed parameters get no
// coordinate and live on only in m_base.
FitSpace::FitSpace(const FitParameterSet& set, double t1) : m_base(set.values), m_t1(t1) {
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        const auto p = static_cast<FitParam>(i);
        if (!set.IsFree(p)) {
            continue;
        }
        const FitBounds b = BoundsOf(p, t1);
        m_free.push_back(p);
        if (IsSpread(p)) {
            // The floor replaces the lower bound b.low, since a bound of 0 would have a logarithm
            // of minus infinity.
            m_lower.push_back(std::log(SpreadFloor(p)));
            m_upper.push_back(std::log(b.high));
        } else {
            m_lower.push_back(b.low);
            m_upper.push_back(b.high);
        }
    }
}

// The inverse of Values up to the limits: a spread of 0 lands on the lowest coordinate. The clamp
// is needed because NLopt refuses a start outside its bounds.
std::vector<double> FitSpace::Coordinates(const FitValues& values) const {
    std::vector<double> u;
    for (std::size_t k = 0; k < m_free.size(); ++k) {
        const FitParam p = m_free[k];
        const double v = values[Index(p)];
        const double c = IsSpread(p) ? std::log(std::max(v, SpreadFloor(p))) : v;
        u.push_back(std::clamp(c, m_lower[k], m_upper[k]));
    }
    return u;
}

FitValues FitSpace::Values(const std::vector<double>& u) const {
    FitValues v = m_base;
    for (std::size_t k = 0; k < m_free.size(); ++k) {
        const FitParam p = m_free[k];
        // The lowest coordinate becomes exactly 0, not the floor, so a tau there switches
        // Minus2LogL to a single time of change.
        v[Index(p)] = IsSpread(p) ? (u[k] <= m_lower[k] ? 0.0 : std::exp(u[k])) : u[k];
    }
    return v;
}

std::vector<double> FitSpace::Steps(const FitValues& values) const {
    std::vector<double> steps;
    for (std::size_t k = 0; k < m_free.size(); ++k) {
        const FitParam p = m_free[k];
        double step = 0.5;  // a factor of about 1.6 in a spread
        if (p == FitParam::T2) {
            step = 0.05 * m_t1;
        } else if (p == FitParam::M1 || p == FitParam::K1) {
            // The step is 5 % of the value, 0.5 for a value of 10. The 0.1 keeps it from shrinking
            // to nothing when the value is near 0.
            step = 0.05 * std::max(values[Index(p)], 0.1);
        } else if (p == FitParam::P || p == FitParam::Q) {
            step = 0.05;
        }
        // BOBYQA wants the first step inside the bounds.
        steps.push_back(std::min(step, 0.4 * (m_upper[k] - m_lower[k])));
    }
    return steps;
}

// The three parallel vectors must lose the same entry. If p is already fixed, only its value
// changes; the value is not clamped to the bounds.
FitSpace FitSpace::Fixing(FitParam p, double value) const {
    FitSpace s = *this;
    s.m_base[Index(p)] = value;
    for (std::size_t k = 0; k < s.m_free.size(); ++k) {
        if (s.m_free[k] == p) {
            s.m_free.erase(s.m_free.begin() + static_cast<std::ptrdiff_t>(k));
            s.m_lower.erase(s.m_lower.begin() + static_cast<std::ptrdiff_t>(k));
            s.m_upper.erase(s.m_upper.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    return s;
}

BestFit Minimise(const FitLikelihood& likelihood, const FitSpace& space, const FitValues& start,
                 const SearchEffort& effort, const FitControl& control) {
    Tracker tracker{likelihood, space, control, space.Coordinates(start)};
    // With nothing free there is nothing to search, so the fixed values are evaluated once.
    if (space.Size() == 0) {
        control.ThrowIfCancelled();
        return {space.Values({}), likelihood.Minus2LogL(space.Values({})), 1};
    }
    // Scoring the start first means the result can never be worse than it. This evaluation is not
    // in the returned count.
    tracker.bestValue = likelihood.Minus2LogL(space.Values(tracker.best));
    RunAlgorithm(nlopt::LN_BOBYQA, tracker, space.Steps(start), effort.maxEvaluations,
                 effort.relativeTolerance);
    if (effort.polish) {
        // Smaller first steps: the polish only looks around the point BOBYQA found.
        std::vector<double> steps = space.Steps(space.Values(tracker.best));
        for (double& s : steps) {
            s *= 0.1;
        }
        // Continues from the best point in the tracker. The evaluation limit applies to each run
        // separately, so a polished search may use about twice maxEvaluations.
        RunAlgorithm(nlopt::LN_NELDERMEAD, tracker, steps, effort.maxEvaluations,
                     effort.relativeTolerance);
    }
    return {space.Values(tracker.best), tracker.bestValue, tracker.evaluations};
}

// Cramer's rule for dx = mu1 a8 + mu2 b8 and dy = mu1 a5 + mu2 b5. At t2 = 0 or T1 one stage has
// no length, det is 0 and the results are not finite, so callers have to check them.
SampleMu SolveSampleMu(const FitSettings& s, double t2, double x, double y) {
    const StageFactors f = StageFactorsAt(s, t2);
    const double dx = x - s.x0, dy = y - s.y0;
    const double det = f.a8 * f.b5 - f.b8 * f.a5;
    return {(dx * f.b5 - f.b8 * dy) / det, (f.a8 * dy - f.a5 * dx) / det};
}

FitValues StartValuesAt(const FitLikelihood& likelihood, const FitParameterSet& set, double t2) {
    FitValues v = set.values;
    // T2 is set even when it is fixed and without a clamp, so the caller must pass the fixed value
    // in that case, as FitBest does.
    v[Index(FitParam::T2)] = t2;
    auto setFree = [&](FitParam p, double value) {
        if (set.IsFree(p)) {
            const FitBounds b = BoundsOf(p, likelihood.Settings().t1);
            v[Index(p)] = std::clamp(value, b.low, b.high);
        }
    };
    const FitSettings& s = likelihood.Settings();
    const StageFactors f = StageFactorsAt(s, t2);
    std::vector<double> mu1, w, kappa;
    for (const FitSample& sample : likelihood.Samples()) {
        const SampleMu m = SolveSampleMu(s, t2, sample.x, sample.y);
        // Skips samples with no usable solution at this age; the negated test also drops a NaN
        // mu1.
        if (!(m.mu1 > 0) || !std::isfinite(m.mu2)) {
            continue;
        }
        mu1.push_back(m.mu1);
        // The ratio is w = 1 + p: mu1 = 8 and mu2 = 12 give 1.5, which counts as 0.5 towards P.
        // The limits keep one odd sample from dominating the mean.
        w.push_back(std::clamp(m.mu2 / m.mu1, 0.05, 5.0));
        if (sample.z) {
            // With no change of kappa assumed: z - z0 = kappa (mu1 a2 + mu2 b2).
            const double growth = m.mu1 * f.a2 + std::max(m.mu2, 0.0) * f.b2;
            if (growth > 0) {
                kappa.push_back(std::clamp((*sample.z - s.z0) / growth, 0.05, 50.0));
            }
        }
    }
    // If no sample could be solved, these four parameters keep the values of the set.
    if (!mu1.empty()) {
        const double m1 = std::clamp(Mean(mu1), 0.1, 90.0);
        setFree(FitParam::M1, m1);
        // A single sample has a standard deviation of 0; the lower limit of 0.1 % of the mean
        // keeps the search from starting with no spread.
        setFree(FitParam::S1, std::clamp(StandardDeviation(mu1), 1e-3 * m1, 0.5 * m1));
        setFree(FitParam::P, std::clamp(Mean(w) - 1.0, -0.9, 5.0));
        setFree(FitParam::Sp, std::clamp(StandardDeviation(w), 1e-3, 2.0));
    }
    if (!kappa.empty()) {
        const double k = Mean(kappa);
        setFree(FitParam::K1, k);
        setFree(FitParam::SK1, std::clamp(StandardDeviation(kappa), 1e-3 * k, 0.5 * k));
    }
    // Starts at no change of kappa, the same assumption under which the kappa values above were
    // derived.
    setFree(FitParam::Q, 0.0);
    setFree(FitParam::Sq, 0.05);
    // At least 1 % of T1, so a given tau of 0 does not start the search on its lowest coordinate;
    // a larger given value stands.
    setFree(FitParam::Tau, std::max(set[FitParam::Tau], 0.01 * s.t1));
    return v;
}

BestFit FitBest(const FitLikelihood& likelihood, const FitParameterSet& set,
                const FitControl& control) {
    const FitSpace space(set, likelihood.Settings().t1);
    std::vector<double> startAges;
    if (set.IsFree(FitParam::T2)) {
        // BOBYQA is a local search and may settle in the minimum nearest its start, so T2 is tried
        // across the range.
        for (double fraction : {0.2, 0.4, 0.6, 0.8}) {
            startAges.push_back(fraction * likelihood.Settings().t1);
        }
    } else {
        startAges.push_back(set[FitParam::T2]);
    }
    SearchEffort first;
    first.polish = false;
    BestFit best;
    best.minus2LogL = std::numeric_limits<double>::infinity();
    int evaluations = 0;
    for (std::size_t k = 0; k < startAges.size(); ++k) {
        const BestFit candidate = Minimise(
            likelihood, space, StartValuesAt(likelihood, set, startAges[k]), first, control);
        evaluations += candidate.evaluations;
        // Minus2LogL is always finite, so the first candidate beats the initial infinity and
        // best.values is set before the final search.
        if (candidate.minus2LogL < best.minus2LogL) {
            best = candidate;
        }
        // The extra share in the divisor leaves room for the final search: four starts report 0.2,
        // 0.4, 0.6 and 0.8.
        control.Report(static_cast<double>(k + 1) / static_cast<double>(startAges.size() + 1),
                       "Fitting");
    }
    SearchEffort polish;
    // Runs BOBYQA again from the winner before the polish, then adds the evaluations of the
    // earlier searches to the count.
    best = Minimise(likelihood, space, best.values, polish, control);
    best.evaluations += evaluations;
    return best;
}

}  // namespace vandrel
