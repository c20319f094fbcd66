// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include <Eigen/Dense>

#include "model_fit_types.h"

// The moment-matched population likelihood of the two-stage model. A system that starts at P0 at
// T1 is today v = P0 + M L, with the latent products L = (mu1, mu1 w, mu1 k1, mu1 w k1 c) of the
// independent factors mu1, w = 1 + p, k1 and c = 1 + q. Their means and second moments give
// E[L] and Cov(L) exactly, hence the population mean P0 + M E[L] and spread S = M Cov(L) M^T,
// and each sample counts as a normal draw with covariance S plus its own measurement covariance.
namespace vandrel {

// The population's mean and covariance today for a time of change t2 (Ma).
struct PopulationMoments {
    Eigen::Vector3d mean;
    Eigen::Matrix3d cov;
};

// The growth multipliers of the two stages, the columns of M: row x (a8, b8), row y (a5, b5) with
// 238U/235U folded in, row z (a2, b2).
struct StageFactors {
    double a8 = 0, b8 = 0, a5 = 0, b5 = 0, a2 = 0, b2 = 0;
};
StageFactors StageFactorsAt(const FitSettings& settings, double t2);

PopulationMoments MomentsAt(const FitSettings& settings, const FitValues& values, double t2);

class FitLikelihood {
  public:
    FitLikelihood(const FitSettings& settings, std::span<const FitSample> samples);

    // -2 log L, without the constant 2 pi terms: the sum over samples of the Mahalanobis term and
    // log det(Sigma_i + S). For tau > 0 each sample's likelihood is averaged over a time of change
    // uniform on [T2 - tau/2, T2 + tau/2] by 16-node Gauss-Legendre. A covariance that is not
    // positive definite gives a very large value, never a NaN.
    double Minus2LogL(const FitValues& values) const;

    // Each sample's squared Mahalanobis distance from the population at the time of change t2,
    // with its degrees of freedom (3, or 2 without 208Pb/204Pb).
    struct Distance {
        double squared = 0;
        int dof = 3;
    };
    std::vector<Distance> Distances(const FitValues& values, double t2) const;

    const FitSettings& Settings() const { return m_settings; }
    std::span<const FitSample> Samples() const { return m_samples; }
    const Eigen::Matrix3d& Covariance(std::size_t i) const { return m_cov[i]; }
    bool HasThorium(std::size_t i) const { return m_hasZ[i] != 0; }
    bool AnyThorium() const { return m_anyZ; }

  private:
    // -2 log of sample i's density for a population with these moments (no 2 pi terms).
    double SampleTerm(std::size_t i, const PopulationMoments& m) const;

    FitSettings m_settings;
    std::vector<FitSample> m_samples;
    std::vector<Eigen::Vector3d> m_v;
    std::vector<Eigen::Matrix3d> m_cov;
    std::vector<char> m_hasZ;
    bool m_anyZ = false;
};

// The measurement covariance of a sample from its 1 sigma errors and correlations.
Eigen::Matrix3d SampleCovariance(const FitSample& s);

// Nodes on [-1, 1] and weights (summing to 2) of the 16-point Gauss-Legendre rule.
struct GaussLegendre16 {
    std::array<double, 16> nodes{}, weights{};
};
const GaussLegendre16& GaussLegendreRule16();

}  // namespace vandrel
