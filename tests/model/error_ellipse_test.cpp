#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace vandrel::test
