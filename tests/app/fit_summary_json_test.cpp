// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model_fit_fixture.h"
#include "session/session_fit.h"

namespace vandrel {
namespace {

using namespace testing_support::fit;

TEST(FitSummaryJson, HoldsTheFitUnderItsDocumentedNames) {
    FitRequest request;
    request.samples = GridSamples(FitSettings{});
    request.parameters =
        FreeParameters({FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    const FitResult result = FitModel(request);
    std::vector<int> rows;
    for (int i = 0; i < 100; ++i) {
        // Sample i gets row 2i + 1, so the index cannot be mistaken for the position in the list:
        // position 3 has to report 7.
        rows.push_back(2 * i + 1);  // every other row shown
    }
    FitSummary summary = SummarizeFit(result, rows);
    // JSON has no form for NaN, so the summary has to give null for it, as checked below.
    summary.samples[4].mu2 = std::numeric_limits<double>::quiet_NaN();
    const nlohmann::ordered_json json = FitSummaryJson(summary);

    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    // An ordered_json yields its keys in the order they were inserted, so this comparison fixes
    // the order of the names as well as the names.
    EXPECT_EQ(keys, (std::vector<std::string>{"parameters", "pageValues", "samples", "minus2LogL",
                                              "warnings"}));
    std::vector<std::string> names;
    for (const auto& [name, p] : json["parameters"].items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"T2", "tau", "m1", "s1", "p", "sp", "K1", "sK1", "q",
                                               "sq"}));
    const auto& t2 = json["parameters"]["T2"];
    EXPECT_TRUE(t2["free"].get<bool>());
    EXPECT_NEAR(t2["value"].get<double>(), 1808.1, 0.5);
    EXPECT_NEAR(t2["low"].get<double>(), 1706.9, 0.5);
    EXPECT_NEAR(t2["high"].get<double>(), 1898.5, 0.5);
    const auto& k1 = json["parameters"]["K1"];
    // K1 is not among the parameters freed above, so it keeps a value but has no limits of an
    // interval.
    EXPECT_FALSE(k1["free"].get<bool>());
    EXPECT_TRUE(k1["low"].is_null());
    EXPECT_TRUE(k1["high"].is_null());
    EXPECT_EQ(json["pageValues"].size(), 10u);
    EXPECT_TRUE(json["pageValues"]["eT2"].is_string());
    ASSERT_EQ(json["samples"].size(), 100u);
    EXPECT_EQ(json["samples"][3]["index"], 7);
    EXPECT_TRUE(json["samples"][4]["mu2"].is_null());
    EXPECT_TRUE(json["samples"][4]["kappa2"].is_null());  // no 208
    EXPECT_FALSE(json["samples"][4]["outlier"].get<bool>());
    EXPECT_NEAR(json["minus2LogL"].get<double>(), result.minus2LogL, 1e-9);
    EXPECT_TRUE(json["warnings"].is_array());
    // dump throws on a string that is not valid UTF-8, so this also covers the texts in the
    // report.
    EXPECT_NO_THROW((void)json.dump());
}

}  // namespace
}  // namespace vandrel
