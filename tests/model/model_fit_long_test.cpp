// SPDX-License-Identifier: GPL-3.0-or-later
// The statistical recovery of the fit over 100 random data sets, a hundred fits with intervals: it
// is built only with VANDREL_LONG_TESTS=ON and carries the ctest label "long".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/model_fit.h"
#include "model_fit_fixture.h"

namespace vandrel {
namespace {

using namespace testing_support::fit;

// Check 3: 100 data sets of 30 samples, mu1 uniform 9.6-9.9, change uniform +-30 %, T2 1800 Ma,
// noise 0.05 % correlated 0.9 (206-207, the grid's free parameters): the median T2 within 30 Ma
// of 1800 and the 95 % profile interval covering 1800 in at least 90 of the 100 sets.
TEST(ModelFitLong, StatisticalRecoveryOfT2) {
    std::vector<double> t2;
    int covered = 0;
    for (std::uint64_t set = 1; set <= 100; ++set) {
        FitRequest request;
        request.samples = ForwardRunSamples({{"eFromMu", "9.6"},
                                             {"eToMu", "9.9"},
                                             {"eT2", "1800"},
                                             {"eDelMuLo", "-30"},
                                             {"eDelMuHi", "30"},
                                             {"eNPoints", "30"}},
                                            /*stepped=*/false, /*with208=*/false, 0.0005, 0.9, set);
        AddNoise(request.samples, 1000 + set);
        request.parameters =
            FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
        const FitResult r = FitModel(request);
        const FitParameterResult& p = r[FitParam::T2];
        t2.push_back(p.value);
        ASSERT_TRUE(p.interval);
        covered += p.interval->low <= 1800.0 && 1800.0 <= p.interval->high ? 1 : 0;
    }
    std::nth_element(t2.begin(), t2.begin() + 50, t2.end());
    const double median = 0.5 * (t2[50] + *std::max_element(t2.begin(), t2.begin() + 50));
    std::printf("median T2 %.1f Ma, 1800 Ma inside the interval in %d of 100 sets\n", median,
                covered);
    EXPECT_NEAR(median, 1800.0, 30.0);
    EXPECT_GE(covered, 90);
}

}  // namespace
}  // namespace vandrel
