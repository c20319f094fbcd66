// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "reference_model.h"

// Reference growth curves of terrestrial Pb: one or more stages, each starting from its own
// composition at its own age and growing with a 238U/204Pb (mu) and 232Th/204Pb (omega) that are
// constant or, as in Cumming and Richards (1975), decline linearly with time:
// mu(t) = mu (1 - eps t), t the age in years. Such a stage grows a ratio as
// R(t) = R(T0) + mu [F(T0) - F(t)] with F(s) = exp(lambda s) (1 - eps (s - 1/lambda)), which is
// exp(lambda s) when eps is 0. mu and omega are today's equivalents, as Holmes and Houtermans'
// growth equations take them.
namespace vandrel {

struct GrowthStage {
    double start = 0.0;  // Ma
    PbComposition atStart;
    double mu = 0.0;            // at age 0 where it declines
    double muDecline = 0.0;     // eps per year
    double omega = 0.0;         // at age 0 where it declines
    double omegaDecline = 0.0;  // eps per year
};

struct GrowthModel {
    std::string id;
    std::string name;
    std::vector<GrowthStage> stages;  // oldest first; the last one grows to today
    double u238U235 = 137.88;         // present-day 238U/235U

    // The stage that grows to today: the start point, mu and omega of the model ages.
    const GrowthStage& Last() const { return stages.back(); }
};

// mu, omega and their ratio kappa = omega / mu of a stage at age t (Ma).
double MuAt(const GrowthStage& stage, double t);
double OmegaAt(const GrowthStage& stage, double t);
double KappaAt(const GrowthStage& stage, double t);

// F(T0) - F(t) of a stage that starts at T0 (years), for the decay constant lambda and the
// decline eps (both per year), given exp(lambda t) and lambda (T0 - t). Written as
// exp(lambda t) [(1 - eps T0) m + (eps / lambda) (m - lambda (T0 - t))], m = expm1(lambda (T0 -
// t)), so that near T0 no digits cancel; with eps 0 it is exactly exp(lambda t) m.
template <typename Real>
Real GrowthIncrement(Real expAtT, Real lambda, Real lambdaSpan, Real eps, Real t0Years) {
    using std::expm1;
    const Real m = expm1(lambdaSpan);
    return expAtT * ((1 - eps * t0Years) * m + (eps / lambda) * (m - lambdaSpan));
}

// The composition of a stage at age t (Ma), extrapolated beyond its own interval.
PbComposition StageCompositionAt(const GrowthStage& stage, double ratio238235, double t);

// The composition of the model at age t (Ma): in the youngest stage that started at t or before
// (the first one for older ages, extrapolated).
PbComposition CompositionAt(const GrowthModel& model, double t);

// The source mu of Pb now at (r64, r74) separated at age t (Ma) from a source that grew like the
// model's last stage scaled by one factor: the source composition at t lies on the isochron of
// age t through the sample. For a declining mu, the source's mu at t.
double SourceMuAt(const GrowthModel& model, double t, double r64, double r74);

// The Definition page's model as a growth model: a single stage with mu and omega = mu kappa.
GrowthModel GrowthModelOf(const ReferenceModel& reference, std::string id, std::string name);

// The built-in models in the order they are offered (see the README's "Reference growth
// curves").
const std::vector<GrowthModel>& BuiltInGrowthModels();

// A model given by its id, or a user-defined one as "user:T0,x0,y0,z0,mu,omega[,ratio]".
// Throws UserError naming the id when there is none.
GrowthModel GrowthModelById(std::string_view id);

// A single stage defined by the user; kappa given instead of omega when thoriumIsKappa.
struct UserGrowthModelInput {
    std::string name = "User-defined";
    double start = 0.0;  // Ma
    double r64 = 0.0;
    double r74 = 0.0;
    double r84 = 0.0;
    double mu = 0.0;
    double thorium = 0.0;  // omega, or kappa where thoriumIsKappa
    bool thoriumIsKappa = false;
    double u238U235 = 137.88;

    bool operator==(const UserGrowthModelInput&) const = default;
};

// Throws UserError with the field and its limits where a value is out of range.
GrowthModel UserGrowthModel(const UserGrowthModelInput& input);

}  // namespace vandrel
