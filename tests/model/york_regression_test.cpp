// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/york_regression.h"

namespace vandrel::test {
namespace {

// Pearson's (1901) data with the weights York (1966) gave them: the classic test of every
// errors-in-both-coordinates fit.
std::vector<YorkPoint> PearsonYork() {
    // The four arrays run in parallel, one entry per point, and the loop below counts to a fixed
    // 10, so a point added or removed must change all of them and the bound.
    const double x[] = {0.0, 0.9, 1.8, 2.6, 3.3, 4.4, 5.2, 6.1, 6.5, 7.4};
    const double y[] = {5.9, 5.4, 4.4, 4.6, 3.5, 3.7, 2.8, 2.8, 2.4, 1.5};
    const double wX[] = {1000, 1000, 500, 800, 200, 80, 60, 20, 1.8, 1};
    const double wY[] = {1, 1.8, 4, 8, 20, 20, 70, 70, 100, 500};
    std::vector<YorkPoint> points;
    for (int i = 0; i < 10; ++i) {
        // A weight is one over the variance, while the fit takes standard errors, hence 1 /
        // sqrt(w): weight 1000 becomes about 0.032 and weight 1 becomes 1. The x and y errors are
        // independent, so the correlation is 0.
        points.push_back({x[i], y[i], 1 / std::sqrt(wX[i]), 1 / std::sqrt(wY[i]), 0.0});
    }
    return points;
}

TEST(YorkRegression, ReproducesPearsonsDataWithYorksWeights) {
    const auto fit = FitYork(PearsonYork());
    ASSERT_TRUE(fit);
    // The reference values have four decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(fit->slope, -0.4805, 5e-5);
    EXPECT_NEAR(fit->intercept, 5.4799, 5e-5);
    EXPECT_EQ(fit->n, 10);
    ASSERT_TRUE(fit->mswd);
    // A line uses up two degrees of freedom, leaving 10 - 2 = 8 for the ten points.
    EXPECT_NEAR(*fit->mswd, fit->chiSquare / 8, 1e-12);
}

TEST(YorkRegression, WithoutErrorsInXItIsWeightedLeastSquares) {
    // x known far better than y: the fit, its errors and chi-square are those of ordinary least
    // squares with sigma_y, in closed form.
    const std::vector<double> x = {1, 2, 3, 4, 5, 7};
    const std::vector<double> y = {2.1, 3.9, 6.2, 7.8, 10.1, 14.2};
    const double sigmaY = 0.2;
    std::vector<YorkPoint> points;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The x error is tiny but not zero, because a zero error in x gives no fit at all. At a
        // slope near 2 it adds about 2e-9 to an error of 0.2 in y, far below the tolerances.
        points.push_back({x[i], y[i], 1e-9, sigmaY, 0.0});
    }
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // Working from the means gives the slope as sxy / sxx, and the line passes through (mx, my),
    // which fixes the intercept.
    const double b = sxy / sxx, a = my - b * mx;
    double chi2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        chi2 += std::pow((y[i] - a - b * x[i]) / sigmaY, 2);
    }
    const auto fit = FitYork(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->slope, b, 1e-9);
    EXPECT_NEAR(fit->intercept, a, 1e-9);
    EXPECT_NEAR(fit->slopeSigma, sigmaY / std::sqrt(sxx), 1e-9);
    // The intercept lies mx away from the centre of the data, so the slope's error is carried over
    // that distance and added to the error of the mean. Here mx is 22/6 and sxx is about 23.33,
    // which makes the slope error about 0.041.
    EXPECT_NEAR(fit->interceptSigma, sigmaY * std::sqrt(1 / n + mx * mx / sxx), 1e-9);
    EXPECT_NEAR(fit->chiSquare, chi2, 1e-6);
    EXPECT_NEAR(*fit->mswd, chi2 / (n - 2), 1e-6);
}

TEST(YorkRegression, TheLineDoesNotDependOnWhichAxisIsX) {
    // Maximum likelihood treats both coordinates alike: fitting x on y gives the same line.
    std::vector<YorkPoint> points = {{18.1, 15.52, 0.02, 0.015, 0.9},
                                     {18.9, 15.60, 0.018, 0.02, 0.8},
                                     {19.7, 15.71, 0.03, 0.017, 0.85},
                                     {20.3, 15.74, 0.02, 0.016, -0.3},
                                     {21.8, 15.93, 0.025, 0.02, 0.5}};
    std::vector<YorkPoint> swapped;
    for (const YorkPoint& p : points) {
        // The errors change places with their coordinates, but the correlation stays as it is
        // since it is symmetric in x and y.
        swapped.push_back({p.y, p.x, p.sigmaY, p.sigmaX, p.correlation});
    }
    const auto fit = FitYork(points);
    const auto back = FitYork(swapped);
    ASSERT_TRUE(fit && back);
    // Solving y = a + b x for x gives slope 1/b and intercept -a/b. The tolerance is divided by
    // the slope to keep it relative.
    EXPECT_NEAR(back->slope, 1 / fit->slope, 1e-9 / fit->slope);
    EXPECT_NEAR(back->intercept, -fit->intercept / fit->slope, 1e-8);
    EXPECT_NEAR(back->chiSquare, fit->chiSquare, 1e-9 * fit->chiSquare);
    // The error of 1/b is sigma/b², so relative to 1/b it is again sigma/b. Both slopes are
    // positive, so no absolute value is needed.
    EXPECT_NEAR(back->slopeSigma / back->slope, fit->slopeSigma / fit->slope, 1e-9);
}

TEST(YorkRegression, TwoPointsGiveTheirLineAndNoMswd) {
    // From (1, 3) to (4, 9) y rises 6 over 3, so the slope is 2 and the intercept 1, whatever the
    // errors are.
    const std::vector<YorkPoint> points = {{1, 3, 0.1, 0.2, 0.5}, {4, 9, 0.3, 0.1, -0.2}};
    const auto fit = FitYork(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->slope, 2, 1e-12);
    EXPECT_NEAR(fit->intercept, 1, 1e-12);
    EXPECT_NEAR(fit->chiSquare, 0, 1e-20);
    // With n - 2 = 0 degrees of freedom the mswd would be 0/0, so it is absent while the fit
    // itself is present. The slope error comes from the points' own errors, not from their
    // scatter, and stays positive.
    EXPECT_FALSE(fit->mswd);
    EXPECT_GT(fit->slopeSigma, 0);
}

TEST(YorkRegression, AFitThatCannotBeComputedIsAbsent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both points are valid and would make a line by themselves. In the cases that add a bad third
    // point, the whole fit must therefore be absent, not computed from the remaining two.
    const YorkPoint p1{1, 2, 0.1, 0.1, 0.5}, p2{2, 3, 0.1, 0.1, 0.5};
    struct Case {
        const char* what;
        std::vector<YorkPoint> points;
    };
    // One bad point is enough to lose the fit. An error of 1e200 is finite, but its square of
    // 1e400 overflows a double, so checking the inputs for finiteness alone would not catch it.
    const std::vector<Case> cases = {
        {"no point", {}},
        {"one point", {p1}},
        {"all points equal", {p1, p1, p1}},
        {"one x for all", {{1, 2, 0.1, 0.1, 0}, {1, 3, 0.1, 0.1, 0}, {1, 5, 0.1, 0.1, 0}}},
        {"zero error in x", {p1, {2, 3, 0.0, 0.1, 0.5}}},
        {"zero errors", {{1, 2, 0, 0, 0}, {2, 3, 0, 0, 0}}},
        {"correlation beyond 1", {p1, {2, 3, 0.1, 0.1, 1.5}}},
        {"not a number", {p1, p2, {nan, 3, 0.1, 0.1, 0.5}}},
        {"infinite ratio", {p1, p2, {3, inf, 0.1, 0.1, 0.5}}},
        {"error beyond a double's square", {p1, {2, 3, 1e200, 0.1, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FitYork(c.points)) << c.what;
    }
}

}  // namespace
}  // namespace vandrel::test
