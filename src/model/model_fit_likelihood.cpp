// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_likelihood.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "user_error.h"

namespace vandrel {
namespace {

// Returned for a covariance that is not positive definite: worse than any real fit, and finite.
constexpr double kHopeless = 1e30;

// The exponents of w, k1 and c in each latent product L_i = mu1 w^a k1^b c^d.
struct Exponents {
    int w, k, c;
};
// Each row has mu1 once and the other factors at most once, so the product of two rows raises a
// factor to at most the second power. The row order is fixed by the columns of M in MomentsAt:
// rows 0 and 1 feed x and y, rows 2 and 3 feed z.
constexpr std::array<Exponents, 4> kLatent = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}};

// E[x^n] for n = 0, 1, 2 from the mean and the second moment.
double Moment(int n, double mean, double second) {
    // Anything but 0 or 1 yields the second moment, so n must stay within 0 to 2.
    return n == 0 ? 1.0 : (n == 1 ? mean : second);
}

// Ages come in Ma and are converted here, so lambda has to be per year.
double Growth(double lambda, double tMa) {
    return std::exp(lambda * tMa * yearsPerMa);
}

}  // namespace

// The first stage contributes e^(lambda T1) - e^(lambda t2) and the second e^(lambda t2) - 1, so
// their sum does not depend on t2. At t2 = T1 the first-stage factors vanish, at t2 = 0 the
// second-stage ones do.
StageFactors StageFactorsAt(const FitSettings& s, double t2) {
    const double e8T1 = Growth(s.lambda238, s.t1), e8 = Growth(s.lambda238, t2);
    const double e5T1 = Growth(s.lambda235, s.t1), e5 = Growth(s.lambda235, t2);
    const double e2T1 = Growth(s.lambda232, s.t1), e2 = Growth(s.lambda232, t2);
    return {e8T1 - e8, e8 - 1.0, (e5T1 - e5) / s.u238U235, (e5 - 1.0) / s.u238U235,
            e2T1 - e2, e2 - 1.0};
}

// Spreads are standard deviations and enter as second moments, mean^2 + spread^2: a mean of 10
// with spread 2 gives 104. P and Q are relative changes, so 0 means a factor of 1, and adding the
// 1 leaves their spreads as they are.
PopulationMoments MomentsAt(const FitSettings& s, const FitValues& v, double t2) {
    auto at = [&](FitParam p) { return v[Index(p)]; };
    const double m1 = at(FitParam::M1), s1 = at(FitParam::S1);
    const double w = 1.0 + at(FitParam::P), sw = at(FitParam::Sp);
    const double k = at(FitParam::K1), sk = at(FitParam::SK1);
    const double c = 1.0 + at(FitParam::Q), sc = at(FitParam::Sq);
    const double mu2nd = m1 * m1 + s1 * s1, w2nd = w * w + sw * sw;
    const double k2nd = k * k + sk * sk, c2nd = c * c + sc * sc;

    Eigen::Vector4d meanL;
    for (int i = 0; i < 4; ++i) {
        const Exponents e = kLatent[static_cast<std::size_t>(i)];
        // The mean of a product is the product of the means only because the factors are
        // independent.
        meanL[i] = m1 * Moment(e.w, w, w2nd) * Moment(e.k, k, k2nd) * Moment(e.c, c, c2nd);
    }
    Eigen::Matrix4d covL;
    for (int i = 0; i < 4; ++i) {
        // Only the lower triangle is computed and then mirrored, which keeps the matrix exactly
        // symmetric.
        for (int j = 0; j <= i; ++j) {
            const Exponents a = kLatent[static_cast<std::size_t>(i)];
            const Exponents b = kLatent[static_cast<std::size_t>(j)];
            // mu1 appears squared in every pair. For i = j = 0 the other moments are 1, so the
            // entry is 104 - 100 = 4 for a mean of 10 and spread 2, which is the spread squared.
            const double product = mu2nd * Moment(a.w + b.w, w, w2nd) * Moment(a.k + b.k, k, k2nd) *
                                   Moment(a.c + b.c, c, c2nd);
            covL(i, j) = covL(j, i) = product - meanL[i] * meanL[j];
        }
    }
    const StageFactors f = StageFactorsAt(s, t2);
    Eigen::Matrix<double, 3, 4> m;
    m << f.a8, f.b8, 0, 0, f.a5, f.b5, 0, 0, 0, 0, f.a2, f.b2;
    // With all spreads at 0 this covariance vanishes up to rounding, and a sample's own errors are
    // then all that widens its density.
    return {Eigen::Vector3d(s.x0, s.y0, s.z0) + m * meanL, m * covL * m.transpose()};
}

Eigen::Matrix3d SampleCovariance(const FitSample& s) {
    // A sample without z gets unit variance here, so that the 3x3 matrix can still pass the
    // constructor's Cholesky test.
    const double sz = s.z ? s.sz : 1.0;
    Eigen::Matrix3d c;
    c << s.sx * s.sx, s.rxy * s.sx * s.sy, s.rxz * s.sx * sz,  //
        s.rxy * s.sx * s.sy, s.sy * s.sy, s.ryz * s.sy * sz,   //
        s.rxz * s.sx * sz, s.ryz * s.sy * sz, sz * sz;
    // Clears whatever the unused z correlations held, even a NaN, so that they cannot spoil the
    // matrix.
    if (!s.z) {
        c(0, 2) = c(2, 0) = c(1, 2) = c(2, 1) = 0;
    }
    return c;
}

// Checks each sample once and stores its vector, covariance and z flag under the same index i,
// which the per-sample methods rely on.
FitLikelihood::FitLikelihood(const FitSettings& settings, std::span<const FitSample> samples)
    : m_settings(settings), m_samples(samples.begin(), samples.end()) {
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const FitSample& s = m_samples[i];
        const Eigen::Matrix3d c = SampleCovariance(s);
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y) && c.allFinite() &&
                            (!s.z || std::isfinite(*s.z));
        // The signs of the errors are tested separately because squaring hides them: sx = -1 would
        // give a variance of 1. Correlations that contradict each other, or one of 1.2, fail the
        // Cholesky test.
        if (!finite || Eigen::LLT<Eigen::Matrix3d>(c).info() != Eigen::Success || s.sx <= 0 ||
            s.sy <= 0 || (s.z && s.sz <= 0)) {
            throw UserError(
                VANDREL_TRANSLATABLE("vandrel::Messages",
                                     "Sample %1 has errors or error correlations the fit "
                                     "cannot use"),
                {std::to_string(i + 1)});
        }
        // The 0 for a missing z is only a filler: SampleTerm and Distances use the first two
        // components for such a sample.
        m_v.emplace_back(s.x, s.y, s.z.value_or(0.0));
        m_cov.push_back(c);
        m_hasZ.push_back(s.z ? 1 : 0);
        m_anyZ = m_anyZ || s.z.has_value();
    }
}

double FitLikelihood::SampleTerm(std::size_t i, const PopulationMoments& m) const {
    const Eigen::Vector3d r = m_v[i] - m.mean;
    if (m_hasZ[i] != 0) {
        // Cholesky of the 3x3 sum written out: the fit spends most of its time here.
        const Eigen::Matrix3d c = m_cov[i] + m.cov;
        const double d0 = c(0, 0);
        // Written as a negated comparison so that a NaN pivot is caught as well; the later pivots
        // are tested the same way before their square roots are taken.
        if (!(d0 > 0)) {
            return kHopeless;
        }
        const double l00 = std::sqrt(d0);
        const double l10 = c(1, 0) / l00, l20 = c(2, 0) / l00;
        const double d1 = c(1, 1) - l10 * l10;
        if (!(d1 > 0)) {
            return kHopeless;
        }
        const double l11 = std::sqrt(d1);
        const double l21 = (c(2, 1) - l20 * l10) / l11;
        const double d2 = c(2, 2) - l20 * l20 - l21 * l21;
        if (!(d2 > 0)) {
            return kHopeless;
        }
        const double l22 = std::sqrt(d2);
        // Forward substitution solves L y = r, so the sum of y^2 is the Mahalanobis term without
        // forming an inverse. The product of the pivots d0 d1 d2 is the determinant.
        const double y0 = r[0] / l00;
        const double y1 = (r[1] - l10 * y0) / l11;
        const double y2 = (r[2] - l20 * y0 - l21 * y1) / l22;
        return y0 * y0 + y1 * y1 + y2 * y2 + std::log(d0 * d1 * d2);
    }
    // The 206-207 block only.
    const Eigen::Matrix2d c = m_cov[i].topLeftCorner<2, 2>() + m.cov.topLeftCorner<2, 2>();
    const double det = c(0, 0) * c(1, 1) - c(0, 1) * c(1, 0);
    // A positive determinant alone would let through a matrix with two negative eigenvalues, hence
    // the second test.
    if (!(det > 0) || !(c(0, 0) > 0)) {
        return kHopeless;
    }
    const double quad =
        (c(1, 1) * r[0] * r[0] - 2.0 * c(0, 1) * r[0] * r[1] + c(0, 0) * r[1] * r[1]) / det;
    return quad + std::log(det);
}

double FitLikelihood::Minus2LogL(const FitValues& values) const {
    const double t2 = values[Index(FitParam::T2)];
    const double tau = values[Index(FitParam::Tau)];
    double total = 0;
    // A spread at the lowest coordinate reaches here as exactly 0 and takes this path, with one
    // set of moments for all samples.
    if (!(tau > 0)) {
        const PopulationMoments m = MomentsAt(m_settings, values, t2);
        for (std::size_t i = 0; i < m_v.size(); ++i) {
            total += SampleTerm(i, m);
        }
    } else {
        // Each system has its own time of change; a node outside [0, T1] is held at the edge.
        const GaussLegendre16& rule = GaussLegendreRule16();
        // The moments depend on the node but not on the sample, so they are computed once per call
        // and shared by all samples.
        std::array<PopulationMoments, 16> nodes;
        for (std::size_t k = 0; k < 16; ++k) {
            const double t = std::clamp(t2 + 0.5 * tau * rule.nodes[k], 0.0, m_settings.t1);
            nodes[k] = MomentsAt(m_settings, values, t);
        }
        std::array<double, 16> half{};
        for (std::size_t i = 0; i < m_v.size(); ++i) {
            // The largest exponent is taken out before exp() and added back after the log. With
            // exponents -1000 and -1001 both exponentials would underflow to 0; relative to the
            // top they are 1 and 0.37.
            double top = -kHopeless;
            for (std::size_t k = 0; k < 16; ++k) {
                half[k] = -0.5 * SampleTerm(i, nodes[k]);
                top = std::max(top, half[k]);
            }
            double sum = 0;
            for (std::size_t k = 0; k < 16; ++k) {
                // The weights sum to 2, so the factor 0.5 turns the sum into an average over the
                // window.
                sum += 0.5 * rule.weights[k] * std::exp(half[k] - top);
            }
            total += -2.0 * (top + std::log(sum));
        }
    }
    // Caps the total when several samples are hopeless and replaces an infinity or NaN, so the
    // optimiser always compares finite numbers.
    return std::isfinite(total) ? std::min(total, kHopeless) : kHopeless;
}

// Uses the t2 passed in, not the T2 in values, and ignores tau.
std::vector<FitLikelihood::Distance> FitLikelihood::Distances(const FitValues& values,
                                                              double t2) const {
    const PopulationMoments m = MomentsAt(m_settings, values, t2);
    std::vector<Distance> out;
    for (std::size_t i = 0; i < m_v.size(); ++i) {
        const Eigen::Vector3d r = m_v[i] - m.mean;
        const Eigen::Matrix3d c = m_cov[i] + m.cov;
        if (m_hasZ[i] != 0) {
            out.push_back({r.dot(c.llt().solve(r)), 3});
        } else {
            const Eigen::Vector2d r2 = r.head<2>();
            out.push_back({r2.dot(c.topLeftCorner<2, 2>().llt().solve(r2)), 2});
        }
    }
    return out;
}

// The rule is built on the first call and shared afterwards; C++ makes the initialisation of a
// local static thread-safe.
const GaussLegendre16& GaussLegendreRule16() {
    // The roots of the Legendre polynomial P16 by Newton's method from Chebyshev guesses, and the
    // weights 2 / ((1 - x^2) P16'(x)^2).
    static const GaussLegendre16 rule = [] {
        GaussLegendre16 r;
        constexpr int n = 16;
        for (int i = 0; i < n; ++i) {
            // For i = 0 the guess is about 0.99, so the nodes run from the largest to the
            // smallest.
            double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
            double derivative = 0;
            for (int iteration = 0; iteration < 100; ++iteration) {
                double p0 = 1.0, p1 = x;
                // The three-term recurrence ends with p1 = P16(x) and p0 = P15(x), the two values
                // the derivative formula needs.
                for (int k = 2; k <= n; ++k) {
                    const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = n * (x * p1 - p0) / (x * x - 1.0);
                const double step = p1 / derivative;
                x -= step;
                if (std::abs(step) < 1e-16) {
                    break;
                }
            }
            r.nodes[static_cast<std::size_t>(i)] = x;
            r.weights[static_cast<std::size_t>(i)] =
                2.0 / ((1.0 - x * x) * derivative * derivative);
        }
        return r;
    }();
    return rule;
}

}  // namespace vandrel
