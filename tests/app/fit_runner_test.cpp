// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_line.h"
#include "files/read_file.h"
#include "model/model_fit_likelihood.h"
#include "run_cli.h"
#include "samples/sample_table.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// The grid of the fit's own checks (mu1 = 9.6 + 0.03 (i + 0.5), change -0.3 + 0.06 (j + 0.5),
// T2 1800 Ma, no noise, no 208Pb/204Pb) as a sample store whose rows all show, after one row
// far off the grid that does not show and must not enter the fit.
// With thorium, every sample has 208Pb/204Pb of a first-stage kappa of 3.782 and no change of
// kappa.
constexpr double kKappa = 3.782;

std::string GridStore(const TempFolder& folder, bool withThorium = false) {
    const StageFactors f = StageFactorsAt(FitSettings{}, 1800.0);
    std::vector<SampleRecord> rows;
    SampleRecord hidden;
    hidden.Sample_No = "hidden";
    hidden.Show = "N";
    hidden.Pb206Pb204 = 30.0;
    hidden.Pb207Pb204 = 20.0;
    rows.push_back(hidden);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const double mu1 = 9.6 + 0.03 * (i + 0.5);
            const double mu2 = mu1 * (1.0 - 0.3 + 0.06 * (j + 0.5));
            SampleRecord r;
            r.Sample_No = "g" + std::to_string(10 * i + j);
            r.Show = "Y";
            r.Pb206Pb204 = FitSettings{}.x0 + mu1 * f.a8 + mu2 * f.b8;
            r.Pb207Pb204 = FitSettings{}.y0 + mu1 * f.a5 + mu2 * f.b5;
            if (withThorium) {
                r.Pb208Pb204 = FitSettings{}.z0 + kKappa * (mu1 * f.a2 + mu2 * f.b2);
            }
            rows.push_back(r);
        }
    }
    SampleTable table;
    table.ReplaceRecords(rows);
    const std::string path = (folder / "grid.xml").string();
    table.SaveToFile(path);
    return path;
}

// The page of the grid's errors (0.05 %, correlation 0.9) and no spread of the time of change.
std::vector<std::string> GridFit(const std::string& store, std::vector<std::string> more) {
    std::vector<std::string> args = {
        "--seed",        "5",     "--samples",    store,   "--set",     "eWeight6=0.05", "--set",
        "eWeight7=0.05", "--set", "eR_Coeff=0.9", "--set", "eTSigma=0", "--json",        "-"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(FitRunner, GivesBackTheTimeOfChangeOfTheSamples) {
    const TempFolder folder;
    const std::string store = GridStore(folder);
    const auto report =
        nlohmann::json::parse(RunCli(GridFit(store, {"--fit", "--fit-free", "T2,m1,s1,p,sp"})));
    ASSERT_TRUE(report.contains("fit"));
    const auto& fit = report["fit"];
    const auto& t2 = fit["parameters"]["T2"];
    EXPECT_TRUE(t2["free"].get<bool>());
    // The figures of the fit's own check on this grid: 1808.1 Ma, 1706.9 to 1898.5.
    EXPECT_NEAR(t2["value"].get<double>(), 1808.1, 0.5);
    EXPECT_LT(t2["low"].get<double>(), 1800.0);
    EXPECT_GT(t2["high"].get<double>(), 1800.0);
    EXPECT_NEAR(t2["low"].get<double>(), 1706.9, 1.0);
    EXPECT_NEAR(t2["high"].get<double>(), 1898.5, 1.0);
    EXPECT_NEAR(fit["parameters"]["m1"]["value"].get<double>(), 9.75, 1e-3);
    // Fixed parameters keep the page's value and have no interval.
    const auto& tau = fit["parameters"]["tau"];
    EXPECT_FALSE(tau["free"].get<bool>());
    EXPECT_EQ(tau["value"], 0.0);
    EXPECT_TRUE(tau["low"].is_null());
    EXPECT_TRUE(tau["high"].is_null());
    // Only the rows shown, under their own row numbers; without 208 there is no kappa2.
    ASSERT_EQ(fit["samples"].size(), 100u);
    EXPECT_EQ(fit["samples"][0]["index"], 1);
    EXPECT_EQ(fit["samples"][99]["index"], 100);
    EXPECT_TRUE(fit["samples"][0]["kappa2"].is_null());
    EXPECT_FALSE(fit["samples"][0]["outlier"].get<bool>());
    EXPECT_TRUE(fit["minus2LogL"].is_number());
    EXPECT_TRUE(fit["pageValues"].contains("eT2"));
    EXPECT_FALSE(fit.contains("bootstrap"));
}

TEST(FitRunner, FixesWhatTheSamplesCannotCarryAndBootstrapsOnRequest) {
    const TempFolder folder;
    const std::string store = GridStore(folder);
    const auto fit = nlohmann::json::parse(RunCli(
        GridFit(store, {"--fit", "--fit-free", "T2,p,K1,q", "--fit-bootstrap", "4"})))["fit"];
    // Kappa needs 208Pb/204Pb, which no sample has: K1 and q stay fixed, with a warning.
    EXPECT_TRUE(fit["parameters"]["T2"]["free"].get<bool>());
    EXPECT_FALSE(fit["parameters"]["K1"]["free"].get<bool>());
    EXPECT_FALSE(fit["parameters"]["q"]["free"].get<bool>());
    ASSERT_FALSE(fit["warnings"].empty());
    EXPECT_NE(fit["warnings"][0].get<std::string>().find("208Pb/204Pb"), std::string::npos);
    ASSERT_TRUE(fit.contains("bootstrap"));
    EXPECT_EQ(fit["bootstrap"]["refits"], 4);
    EXPECT_TRUE(fit["bootstrap"]["intervals"].contains("T2"));
    EXPECT_TRUE(fit["bootstrap"]["intervals"].contains("p"));
    EXPECT_FALSE(fit["bootstrap"]["intervals"].contains("m1"));
}

TEST(FitRunner, FitsKappaFromThorogenicLead) {
    const TempFolder folder;
    const std::string store = GridStore(folder, true);
    // The kappa spreads are free too: held at the page's kappa ranges they would lend the samples
    // a scatter of kappa they do not have.
    const auto fit = nlohmann::json::parse(
        RunCli(GridFit(store, {"--set", "eWeight8=0.05", "--set", "eR_Coeff8=0.9", "--fit",
                               "--fit-free", "T2,m1,s1,p,sp,K1,sK1,q,sq"})))["fit"];
    EXPECT_TRUE(fit["parameters"]["K1"]["free"].get<bool>());
    EXPECT_NEAR(fit["parameters"]["K1"]["value"].get<double>(), kKappa, 1e-3);
    EXPECT_NEAR(fit["parameters"]["q"]["value"].get<double>(), 0.0, 1e-3);
    ASSERT_EQ(fit["samples"].size(), 100u);
    for (const auto& sample : fit["samples"]) {
        ASSERT_TRUE(sample["kappa2"].is_number());
        EXPECT_NEAR(sample["kappa2"].get<double>(), kKappa, 1e-2);
    }
}

TEST(FitRunner, ASavedSessionKeepsTheFitThroughLaterRuns) {
    const TempFolder folder;
    const std::string store = GridStore(folder);
    const std::string first = (folder / "first.vandrel").string();
    const auto printed = nlohmann::json::parse(RunCli(
        GridFit(store, {"--fit", "--fit-free", "T2,m1,s1,p,sp", "--save-session", first})))["fit"];
    const auto kept = nlohmann::json::parse(ReadFileBytes(first))["fit"];
    // The session holds the object the runner printed (the bootstrap is the run's own).
    EXPECT_EQ(kept, printed);
    EXPECT_NEAR(kept["parameters"]["T2"]["value"].get<double>(), 1808.1, 0.5);

    // A later run from the session that fits nothing passes the fit on to the session it saves.
    const std::string second = (folder / "second.vandrel").string();
    RunCli({"--session", first, "--save-session", second});
    EXPECT_EQ(nlohmann::json::parse(ReadFileBytes(second))["fit"], printed);
}

TEST(FitRunner, WritesNothingWhenTheSamplesCannotBeFitted) {
    const TempFolder folder;
    const auto json = folder / "out.json";
    const auto params = folder / "out.prm";
    try {
        RunCli({"--seed", "5", "--fit", "--json", json.string(), "--save-params", params.string()});
        ADD_FAILURE() << "a fit without samples ran";
    } catch (const UsageError&) {
        ADD_FAILURE() << "a usage error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "The fit needs at least 3 samples shown");
    }
    EXPECT_FALSE(std::filesystem::exists(json));
    EXPECT_FALSE(std::filesystem::exists(params));
}

TEST(FitRunner, ReportsNoFitWithoutTheOption) {
    const TempFolder folder;
    const std::string store = GridStore(folder);
    const auto report = nlohmann::json::parse(RunCli(GridFit(store, {})));
    EXPECT_TRUE(report.contains("sampleModel"));
    EXPECT_FALSE(report.contains("fit"));
}

TEST(FitRunner, RefusesBadFitOptionsAsUsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--fit", "--fit-free", "T2,mu", "--json", "-"},
         "--fit-free: unknown parameter \"mu\"; the names are T2, tau, m1, s1, p, sp, K1, sK1, q, "
         "sq"},
        {{"--fit", "--fit-free", "T2,", "--json", "-"},
         "--fit-free: unknown parameter \"\"; the names are T2, tau, m1, s1, p, sp, K1, sK1, q, "
         "sq"},
        {{"--fit", "--fit-free", "t2", "--json", "-"},
         "--fit-free: unknown parameter \"t2\"; the names are T2, tau, m1, s1, p, sp, K1, sK1, q, "
         "sq"},
        {{"--fit", "--fit-bootstrap", "-1", "--json", "-"},
         "--fit-bootstrap needs a whole number of refits from 0 to 10000"},
        {{"--fit", "--fit-bootstrap", "2x", "--json", "-"},
         "--fit-bootstrap needs a whole number of refits from 0 to 10000"},
        {{"--fit", "--fit-bootstrap", "10001", "--json", "-"},
         "--fit-bootstrap needs a whole number of refits from 0 to 10000"},
        {{"--fit-free", "T2", "--json", "-"}, "--fit-free and --fit-bootstrap need --fit"},
        {{"--fit-bootstrap", "3", "--json", "-"}, "--fit-free and --fit-bootstrap need --fit"},
        {{"--fit"}, "--fit needs --json: the fit is reported there"},
        {{"--fit", "--json", "-", "--fit-free"}, "--fit-free needs a value"},
    };
    for (const auto& c : cases) {
        try {
            RunCli(c.args);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace vandrel::test
