// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/error_ellipse.h"

namespace vandrel::test {
namespace {

struct Errors {
    double sigmaX, sigmaY, correlation;
};

TEST(ErrorEllipse, EveryPointLiesOnTheScaledCovarianceEllipse) {
    const Errors cases[] = {{0.0187, 0.0155, 0.9},
                            {0.0187, 0.0155, -0.9},
                            {0.02, 0.05, 0.0},
                            {1e-4, 3e-4, 0.999},
                            {2.0, 0.5, -0.3}};
    for (const Errors& e : cases) {
        SCOPED_TRACE(testing::Message() << e.sigmaX << " " << e.sigmaY << " " << e.correlation);
        const auto points = ErrorEllipse(18.7, 15.6, e.sigmaX, e.sigmaY, e.correlation);
        ASSERT_EQ(points.size(), 73u);
        EXPECT_EQ(points.front().x, points.back().x);
        EXPECT_EQ(points.front().y, points.back().y);
        // d' C^-1 d for the covariance C of the 1-sigma errors.
        const double r = e.correlation;
        double maxDx = 0, maxDy = 0;
        for (const EllipsePoint& p : points) {
            const double u = (p.x - 18.7) / e.sigmaX, v = (p.y - 15.6) / e.sigmaY;
            const double q = (u * u - 2 * r * u * v + v * v) / (1 - r * r);
            EXPECT_NEAR(q, kEllipseScale95 * kEllipseScale95, 1e-6);
            maxDx = std::max(maxDx, std::fabs(p.x - 18.7));
            maxDy = std::max(maxDy, std::fabs(p.y - 15.6));
        }
        // The ellipse reaches out to the scaled error in each axis, and no further.
        EXPECT_LE(maxDx, kEllipseScale95 * e.sigmaX * (1 + 1e-12));
        EXPECT_GT(maxDx, kEllipseScale95 * e.sigmaX * 0.99);
        EXPECT_LE(maxDy, kEllipseScale95 * e.sigmaY * (1 + 1e-12));
        EXPECT_GT(maxDy, kEllipseScale95 * e.sigmaY * 0.99);
    }
}

TEST(ErrorEllipse, FullCorrelationIsALineAndBadInputIsNothing) {
    const auto line = ErrorEllipse(1, 2, 0.1, 0.3, -1.0);
    ASSERT_FALSE(line.empty());
    for (const EllipsePoint& p : line) {
        EXPECT_NEAR(p.y - 2, -3 * (p.x - 1), 1e-12);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ErrorEllipse(1, 2, 0.1, 0.1, 1.01).empty());
    EXPECT_TRUE(ErrorEllipse(1, 2, -0.1, 0.1, 0.5).empty());
    EXPECT_TRUE(ErrorEllipse(nan, 2, 0.1, 0.1, 0.5).empty());
    EXPECT_TRUE(ErrorEllipse(1, 2, 0.1, 0.1, 0.5, kEllipseScale95, 2).empty());
    EXPECT_TRUE(ErrorEllipse(1e308, 2, 1e308, 0.1, 0.5).empty());
}

// Near the largest double an ellipse is drawn exactly when every point of it is a number, for
// the default steps and for others.
TEST(ErrorEllipse, HugeValuesGiveAnOutlineOnlyWhenItIsFinite) {
    // 207/204 reaches at most 0.7e308 above 1e308, although |r| + sqrt(1 - r^2) exceeds 1.
    const double sigmaY = 0.7e308 / kEllipseScale95;
    for (int segments : {kEllipseSegments, 8, 7}) {
        const auto points =
            ErrorEllipse(0, 1e308, 0.1, sigmaY, std::sqrt(0.5), kEllipseScale95, segments);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(segments) + 1) << segments;
        EXPECT_EQ(points.front().x, points.back().x);
        EXPECT_EQ(points.front().y, points.back().y);
        EXPECT_EQ(points[0].x, 0.1 * kEllipseScale95);
        for (const EllipsePoint& p : points) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << segments;
        }
        EXPECT_TRUE(ErrorEllipse(0, 1.2e308, 0.1, sigmaY, std::sqrt(0.5), kEllipseScale95, segments)
                        .empty())
            << segments;
    }
}

// Each point is exactly the mapped point of the circle at its angle: cos and sin of
// 2 pi k / segments, however the angles' values are kept between ellipses.
TEST(ErrorEllipse, PointsAreTheCirclesAnglesMappedExactly) {
    struct Case {
        double x, y, sigmaX, sigmaY, correlation;
        int segments;
    };
    for (const Case& e : {Case{18.7, 15.6, 0.0187, 0.0156, 0.9, kEllipseSegments},
                          Case{0.05, 2.1, 1e-4, 3e-3, -0.35, kEllipseSegments},
                          Case{37.4, 15.6, 0.05, 0.02, 0.0, 12}}) {
        const auto points =
            ErrorEllipse(e.x, e.y, e.sigmaX, e.sigmaY, e.correlation, kEllipseScale95, e.segments);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(e.segments) + 1);
        const double rest = std::sqrt(1.0 - e.correlation * e.correlation);
        for (int k = 0; k < e.segments; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / e.segments;
            const double c = std::cos(angle), s = std::sin(angle);
            EXPECT_EQ(points[static_cast<std::size_t>(k)].x, e.x + kEllipseScale95 * e.sigmaX * c);
            EXPECT_EQ(points[static_cast<std::size_t>(k)].y,
                      e.y + kEllipseScale95 * e.sigmaY * (e.correlation * c + rest * s));
        }
    }
}

// A shape gives the points of ErrorEllipse with the standard steps, to the last bit, and there is
// a shape exactly where there is an outline: for ordinary, degenerate, huge and refused input.
TEST(ErrorEllipse, AShapesPointsAreTheOutlineAndItExistsExactlyWhenTheOutlineDoes) {
    struct Case {
        double x, y, sigmaX, sigmaY, correlation;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double hugeSigma = 0.7e308 / kEllipseScale95;
    for (const Case& e :
         {Case{18.7, 15.6, 0.0187, 0.0156, 0.9}, Case{0.05, 2.1, 1e-4, 3e-3, -0.35},
          Case{1, 2, 0.1, 0.3, -1.0}, Case{1, 2, 0, 0, 0.5},
          Case{0, 1e308, 0.1, hugeSigma, std::sqrt(0.5)},
          Case{0, 1.2e308, 0.1, hugeSigma, std::sqrt(0.5)}, Case{1e308, 2, 1e308, 0.1, 0.5},
          Case{1, 2, 0.1, 0.1, 1.01}, Case{1, 2, -0.1, 0.1, 0.5}, Case{nan, 2, 0.1, 0.1, 0.5}}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.sigmaX << " " << e.sigmaY
                                        << " " << e.correlation);
        const auto outline = ErrorEllipse(e.x, e.y, e.sigmaX, e.sigmaY, e.correlation);
        const auto shape = ErrorEllipseShape(e.x, e.y, e.sigmaX, e.sigmaY, e.correlation);
        ASSERT_EQ(shape.has_value(), !outline.empty());
        for (std::size_t k = 0; k < outline.size(); ++k) {
            EXPECT_EQ(PointOf(*shape, k).x, outline[k].x) << k;
            EXPECT_EQ(PointOf(*shape, k).y, outline[k].y) << k;
        }
    }
}

}  // namespace
}  // namespace vandrel::test
