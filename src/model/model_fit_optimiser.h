// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "model_fit_likelihood.h"
#include "model_fit_types.h"

// The search for the best fit: the free parameters as optimiser coordinates (spreads on a log
// scale), NLopt's BOBYQA from several starting times of change and a Nelder-Mead polish.
namespace vandrel {

// What the window hears of a fit running on its worker thread, and how it stops one. Both are
// called from the fitting thread.
class FitProgress {
  public:
    virtual ~FitProgress() = default;
    // fraction in [0, 1] of the whole request; stage names the step ("Fitting", "Intervals T2").
    virtual void Report(double fraction, std::string_view stage) = 0;
    virtual bool Cancelled() const = 0;
};

// Thrown out of a fit that its FitProgress cancelled; not an error.
class FitCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "The fit was cancelled"; }
};

// Passes progress on and checks for Cancel; a fit without a listener runs to the end.
class FitControl {
  public:
    explicit FitControl(FitProgress* progress = nullptr) : m_progress(progress) {}
    // fraction of this step's own work, mapped into the part of the whole it stands for.
    void Report(double fraction, std::string_view stage) const;
    void ThrowIfCancelled() const;
    // The control of a step that makes up [from, to] of this one's work.
    FitControl Part(double from, double to) const;

  private:
    FitProgress* m_progress;
    double m_from = 0, m_to = 1;
};

// The free parameters as coordinates u: a spread s is u = log s, and the lowest u stands for 0.
class FitSpace {
  public:
    FitSpace(const FitParameterSet& set, double t1);

    std::size_t Size() const { return m_free.size(); }
    FitParam ParamAt(std::size_t k) const { return m_free[k]; }
    std::vector<double> Coordinates(const FitValues& values) const;
    // The fixed parameters take the values of the set the space was made from.
    FitValues Values(const std::vector<double>& u) const;
    const std::vector<double>& Lower() const { return m_lower; }
    const std::vector<double>& Upper() const { return m_upper; }
    // The optimiser's first step in each coordinate.
    std::vector<double> Steps(const FitValues& values) const;
    // A copy in which p is fixed at value.
    FitSpace Fixing(FitParam p, double value) const;
    const FitValues& Base() const { return m_base; }

  private:
    std::vector<FitParam> m_free;
    FitValues m_base;
    double m_t1;
    std::vector<double> m_lower, m_upper;
};

// The smallest spread the log scale tells from 0, per spread parameter.
double SpreadFloor(FitParam p);

struct BestFit {
    FitValues values{};
    double minus2LogL = 0;
    int evaluations = 0;
};

// How hard a search tries: the full fit converges tightly, the inner fits of the profiles and the
// bootstrap a little less.
struct SearchEffort {
    int maxEvaluations = 4000;
    double relativeTolerance = 1e-10;
    bool polish = true;
};

// Minimises over the space from u0, with BOBYQA then (if asked) a Nelder-Mead polish.
BestFit Minimise(const FitLikelihood& likelihood, const FitSpace& space, const FitValues& start,
                 const SearchEffort& effort, const FitControl& control);

// The best fit from the starting T2 at 0.2, 0.4, 0.6 and 0.8 of T1 (or the fixed T2), the other
// free parameters started from the samples' own mu1 and change at that T2.
BestFit FitBest(const FitLikelihood& likelihood, const FitParameterSet& set,
                const FitControl& control);

// Start values for a fit with the time of change at t2: the free mu and kappa parameters from
// the samples' own values at that age (see SolveSampleMu), the fixed ones as given.
FitValues StartValuesAt(const FitLikelihood& likelihood, const FitParameterSet& set, double t2);

// A sample's first- and second-stage mu from the exact 2x2 solve of (x - x0, y - y0) at t2.
struct SampleMu {
    double mu1 = 0, mu2 = 0;
};
SampleMu SolveSampleMu(const FitSettings& settings, double t2, double x, double y);

}  // namespace vandrel
