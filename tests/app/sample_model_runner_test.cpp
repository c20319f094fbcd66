// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/growth.h"
#include "model/reference_model.h"
#include "run_cli.h"
#include "samples/sample_table.h"
#include "support/sample_rows.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

using Json = nlohmann::json;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store of three samples on the 1500 Ma isochron of one common Pb (two shown), the published
// Stacey-Kramers example, a sample on the Stacey-Kramers curve at 800 Ma that is not shown, and
// a row without 207Pb/204Pb.
class SampleModelRunner : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<SampleRecord> rows;
        const PbComposition initial{16.0, 15.3, 36.0};
        int k = 0;
        for (double mu : {8.0, 11.0, 15.0}) {
            const PbComposition now = GrowClosedSystem(initial, mu, 3.8, 1500, 0);
            rows.push_back(
                MakeSample(k == 1 ? "I-2" : "I", k == 1 ? "y" : "Y", now.r64, now.r74, now.r84));
            ++k;
        }
        rows.push_back(MakeSample("SK", "N", 13.5, 14.5, std::nullopt));
        const PbComposition sk =
            ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::StaceyKramers), 800);
        rows.push_back(MakeSample("curve", "N", sk.r64, sk.r74, sk.r84));
        rows.push_back(MakeSample("no 207", "Y", 18.0, std::nullopt, 38.0));
        SampleTable table;
        table.ReplaceRecords(rows);
        table.SaveToFile(store);
    }
    TempFolder folder;
    const std::filesystem::path store = folder / "QUORVEL.XML";
};

TEST_F(SampleModelRunner, ReportsModelValuesOfEveryRowAndTheIsochronsOfTheShownOnes) {
    // cbShowSamples is not ticked: the isochrons use the samples marked to be shown all the same.
    const Json report =
        Json::parse(RunCli({"--samples", store.string(), "--seed", "1", "--json", "-"}));
    ASSERT_TRUE(report.contains("runTitle"));
    const Json& model = report.at("sampleModel");
    EXPECT_EQ(model["reference"], "stacey-kramers");
    ASSERT_EQ(model["rows"].size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(model["rows"][i]["index"], i);
    }
    EXPECT_EQ(model["rows"][1]["Sample_No"], "I-2");
    const Json& sk = model["rows"][3];
    EXPECT_NEAR(sk["modelAge"].get<double>(), 2509.672, 5e-4);
    EXPECT_NEAR(sk["modelMu"].get<double>(), 7.8444, 5e-5);
    EXPECT_TRUE(sk["modelKappa"].is_null());
    const Json& curve = model["rows"][4];
    EXPECT_NEAR(curve["modelAge"].get<double>(), 800, 1e-6);
    EXPECT_NEAR(curve["modelMu"].get<double>(), 9.74, 1e-9);
    EXPECT_NEAR(curve["modelKappa"].get<double>(), 3.782, 1e-9);
    const Json& missing = model["rows"][5];
    EXPECT_TRUE(missing["modelAge"].is_null() && missing["modelMu"].is_null() &&
                missing["modelKappa"].is_null());

    const Json& iso207 = model["isochron207"];
    EXPECT_EQ(iso207["n"], 3);
    EXPECT_NEAR(iso207["age"].get<double>(), 1500, 1e-6);
    EXPECT_GT(iso207["ageSigma"].get<double>(), 0);
    EXPECT_NEAR(iso207["mswd"].get<double>(), 0, 1e-9);
    for (const char* key : {"slope", "slopeSigma", "intercept", "interceptSigma"}) {
        EXPECT_TRUE(iso207[key].is_number()) << key;
    }
    const Json& iso208 = model["isochron208"];
    EXPECT_EQ(iso208["n"], 4);  // the row without 207Pb/204Pb has 208Pb/204Pb
    EXPECT_FALSE(iso208.contains("age"));
    EXPECT_TRUE(iso208["kappa"].is_number());
}

TEST_F(SampleModelRunner, TheIsochronsReportTheirStatisticsAndWhereTheyMeetTheCurve) {
    const Json model =
        Json::parse(RunCli({"--samples", store.string(), "--json", "-"}))["sampleModel"];
    const Json& iso207 = model["isochron207"];
    EXPECT_EQ(iso207["df"], 1);
    // Three samples exactly on their line: a perfect fit, no scaled errors, no dispersion.
    EXPECT_NEAR(iso207["pValue"].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(iso207["ageCi95"].get<double>(), 1.959964 * iso207["ageSigma"].get<double>(),
                1e-6 * iso207["ageCi95"].get<double>());
    EXPECT_TRUE(iso207["ageSigmaScaled"].is_null());
    EXPECT_TRUE(iso207["ageCi95Scaled"].is_null());
    EXPECT_GT(iso207["ageSigmaWithDecay"].get<double>(), iso207["ageSigma"].get<double>());
    const Json& m3 = iso207["model3"];
    EXPECT_NEAR(m3["age"].get<double>(), 1500, 1e-6);
    EXPECT_EQ(m3["w"], 0.0);
    EXPECT_TRUE(m3["wSigma"].is_null());
    // Each age given is one where the line passes through the Stacey-Kramers curve.
    const ReferenceModel sk = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    ASSERT_TRUE(iso207["growthIntersections"].is_array());
    ASSERT_FALSE(iso207["growthIntersections"].empty());
    for (const Json& age : iso207["growthIntersections"]) {
        const PbComposition pb = ModelCompositionAt(sk, age.get<double>());
        EXPECT_NEAR(iso207["intercept"].get<double>() + iso207["slope"].get<double>() * pb.r64,
                    pb.r74, 1e-9);
    }
    const Json& iso208 = model["isochron208"];
    EXPECT_EQ(iso208["df"], 2);
    EXPECT_TRUE(iso208["pValue"].is_number());
    EXPECT_GT(iso208["kappaSigma"].get<double>(), 0);
}

TEST_F(SampleModelRunner, TheReferenceModelOfThePageCounts) {
    const Json single = Json::parse(
        RunCli({"--samples", store.string(), "--check", "rbSingleStage", "--json", "-"}));
    EXPECT_EQ(single["sampleModel"]["reference"], "single");
    const double age = single["sampleModel"]["rows"][4]["modelAge"].get<double>();
    EXPECT_GT(std::fabs(age - 800), 1);
    // The isochron is the samples' own; only where it meets the reference curve depends on it.
    Json singleIsochron = single["sampleModel"]["isochron207"];
    Json skIsochron = Json::parse(
        RunCli({"--samples", store.string(), "--json", "-"}))["sampleModel"]["isochron207"];
    singleIsochron.erase("growthIntersections");
    skIsochron.erase("growthIntersections");
    EXPECT_EQ(singleIsochron, skIsochron);
}

TEST_F(SampleModelRunner, AFailedRunStillReportsTheSamples) {
    const auto json = folder / "report.json";
    std::string message;
    try {
        RunCli({"--samples", store.string(), "--set", "eNPoints=0", "--json", json.string()});
    } catch (const std::exception& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "The number of points must lie between 1 and 4999");
    const Json report = Json::parse(Bytes(json));
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report["error"], message);
    EXPECT_NEAR(report["sampleModel"]["rows"][3]["modelAge"].get<double>(), 2509.672, 5e-4);
    EXPECT_NEAR(report["sampleModel"]["isochron207"]["age"].get<double>(), 1500, 1e-6);
}

// The run shows the page's values rounded; what the samples say is computed from the values
// as typed, whether the run then fails or not.
TEST_F(SampleModelRunner, AFailedRunUsesTheTypedValuesAsASuccessfulOneDoes) {
    const std::vector<std::string> typed = {
        "--samples", store.string(),       "--set",  "eWeight6=0.12345",
        "--set",     "eWeight7=0.0987654", "--set",  "eR_Coeff=0.87654",
        "--check",   "rbSingleStage",      "--json", "-"};
    // The typed values after `before` (a click on the start mode shows that mode's stored
    // values) and before `after`, whose values replace them.
    const auto report = [&](std::vector<std::string> args, std::vector<std::string> after) {
        args.insert(args.end(), typed.begin(), typed.end());
        args.insert(args.end(), after.begin(), after.end());
        args.insert(args.end(), {"--json", "-"});
        try {
            return Json::parse(RunCli(args));
        } catch (const std::exception&) {
            const auto json = folder / "failed.json";
            args.back() = json.string();
            EXPECT_ANY_THROW(RunCli(args));
            return Json::parse(Bytes(json));
        }
    };
    const Json succeeded = report({"--seed", "1"}, {});
    ASSERT_TRUE(succeeded.contains("runTitle"));
    // 206Pb/204Pb at the start equal in both systems: a division by zero.
    const Json failed = report({"--check", "rbMixedStart"},
                               {"--set", "eR64_0s1=11.152", "--set", "eR64_0s2=11.152"});
    ASSERT_EQ(failed["error"], "Floating point division by zero");
    EXPECT_EQ(failed["sampleModel"], succeeded["sampleModel"]);
    // The rounded values would give other isochron errors: the comparison can see the difference.
    const Json rounded = report({"--seed", "1"}, {"--set", "eWeight6=0.123", "--set",
                                                  "eWeight7=0.099", "--set", "eR_Coeff=0.877"});
    EXPECT_NE(rounded["sampleModel"]["isochron207"]["slopeSigma"],
              succeeded["sampleModel"]["isochron207"]["slopeSigma"]);
}

TEST_F(SampleModelRunner, NoSampleModelWithoutSamplesAndNoIsochronWithTooFewShown) {
    EXPECT_FALSE(Json::parse(RunCli({"--seed", "1", "--json", "-"})).contains("sampleModel"));

    SampleTable table;
    table.ReplaceRecords(
        {MakeSample("only", "Y", 18.0, 15.6, 38.0), MakeSample("hidden", "N", 19.0, 15.7, 39.0)});
    const auto one = folder / "one.XML";
    table.SaveToFile(one);
    const Json model =
        Json::parse(RunCli({"--samples", one.string(), "--json", "-"}))["sampleModel"];
    EXPECT_TRUE(model["isochron207"].is_null());
    EXPECT_TRUE(model["isochron208"].is_null());
    EXPECT_EQ(model["rows"].size(), 2u);
}

TEST_F(SampleModelRunner, ASampleNumberInAnEightBitCodePageDoesNotBreakTheReport) {
    // JSON must be UTF-8: a name typed in an 8-bit code page reaches the table, and so the store
    // and the report, with its stray byte replaced.
    SampleTable table;
    table.ReplaceRecords({MakeSample("Mont-Bl\xE9", "Y", 18.0, 15.6, 38.0)});
    const auto latin1 = folder / "latin1.XML";
    table.SaveToFile(latin1);
    const Json named = Json::parse(RunCli({"--samples", latin1.string(), "--json", "-"}));
    EXPECT_EQ(named["sampleModel"]["rows"][0]["Sample_No"], "Mont-Bl\uFFFD");
}

TEST_F(SampleModelRunner, WritesTheTableWithItsModelColumnsAsCsv) {
    const auto csv = folder / "samples.csv";
    RunCli({"--samples", store.string(), "--samples-csv", csv.string()});
    std::istringstream lines(Bytes(csv));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
        all.push_back(line);
    }
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0],
              "Sample_No,Show,U238Pb204,Th232U238,Pb206Pb204,Pb207Pb204,Pb208Pb204,Pb207Pb206,"
              "Pb208Pb206,modelAge,modelMu,modelKappa");
    EXPECT_EQ(all[4].substr(0, 27), "SK,N,,,13.5,14.5,,,,2509.67");
    EXPECT_EQ(all[4].back(), ',');  // no kappa without 208Pb/204Pb
    EXPECT_EQ(all[6], "no 207,Y,,,18,,38,,,,,");

    // Whole or not at all: a folder that does not exist gets no file and the run says so.
    const auto nowhere = folder / "missing" / "samples.csv";
    EXPECT_ANY_THROW(RunCli({"--samples", store.string(), "--samples-csv", nowhere.string()}));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace vandrel::test
