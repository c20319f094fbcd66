// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_line.h"
#include "model/growth_curves.h"
#include "model/growth_model.h"
#include "run_cli.h"
#include "samples/sample_table.h"
#include "session/session_file.h"
#include "support/sample_rows.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

using Json = nlohmann::json;

// The Albarède-Juteau check sample, the Stacey-Kramers one (no 208Pb/204Pb) and a sample on the
// Cumming-Richards curve at 1200 Ma.
class ReferenceRunner : public testing::Test {
  protected:
    void SetUp() override {
        const PbComposition cr = CompositionAt(GrowthModelById("cumming-richards"), 1200);
        SampleTable table;
        // The order matters, as the tests find samples by row: 0 is AJ, 1 is SK, 2 is CR. CR's
        // ratios are computed from the curve itself, so its model age against that curve has to
        // come back as 1200.
        table.ReplaceRecords({MakeSample("AJ", "Y", 18.23247, 15.65199, 38.5167),
                              MakeSample("SK", "Y", 13.5, 14.5, std::nullopt),
                              MakeSample("CR", "N", cr.r64, cr.r74, cr.r84)});
        table.SaveToFile(store);
    }
    Json Report(std::vector<std::string> more) {
        // The fixed seed makes two runs comparable value for value. The caller's options go last,
        // so a test can add to these but not come before them.
        std::vector<std::string> args{"--samples", store.string(), "--seed", "1", "--json", "-"};
        args.insert(args.end(), more.begin(), more.end());
        return Json::parse(RunCli(args));
    }
    TempFolder folder;
    // This is initialised from folder and so must stay declared after it. Each test gets its own
    // fixture, so one that overwrites the store does not disturb the others.
    const std::filesystem::path store = folder / "QUORVEL.XML";
};

TEST_F(ReferenceRunner, TheModelValuesAreAgainstTheModelNamed) {
    const Json aj = Report({"--reference", "albarede-juteau"})["sampleModel"];
    EXPECT_EQ(aj["reference"], "albarede-juteau");
    // The tolerances here are half a unit in the last digit quoted: 428.396 is checked to 0.0005.
    EXPECT_NEAR(aj["rows"][0]["modelAge"].get<double>(), 428.396, 5e-4);
    EXPECT_NEAR(aj["rows"][0]["modelMu"].get<double>(), 9.8591, 5e-5);
    EXPECT_NEAR(aj["rows"][0]["modelKappa"].get<double>(), 4.0749, 5e-5);

    const Json cr = Report({"--reference", "cumming-richards"})["sampleModel"];
    EXPECT_EQ(cr["reference"], "cumming-richards");
    // This is a round trip from age to composition and back, not a quoted figure, so the tolerance
    // can be much tighter.
    EXPECT_NEAR(cr["rows"][2]["modelAge"].get<double>(), 1200, 1e-6);
    EXPECT_NEAR(cr["rows"][2]["modelMu"].get<double>(),
                MuAt(GrowthModelById("cumming-richards").Last(), 1200), 1e-8);

    // A user's model is named by its whole id; the last --reference counts.
    const std::string user = "user:3700,11.152,12.998,31.23,9.74,36.84";
    const Json mine = Report({"--reference", "single", "--reference", user})["sampleModel"];
    EXPECT_EQ(mine["reference"], user);
    // Row 1 is the sample without a third ratio, so this also shows that a model age is found from
    // the first two alone.
    EXPECT_NEAR(mine["rows"][1]["modelAge"].get<double>(), 2509.672, 5e-4);

    // The CSV's model columns follow the same model.
    const auto csv = folder / "samples.csv";
    RunCli({"--samples", store.string(), "--reference", "albarede-juteau", "--samples-csv",
            csv.string()});
    std::ifstream in(csv);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading line break ties the match to the start of a row. The age is cut to 428.39 so
    // that the test does not depend on how many digits the column prints.
    EXPECT_THAT(text, testing::HasSubstr("\nAJ,Y,,,18.23247,15.65199,38.5167,,,428.39"));
}

// Samples on a chord of the Cumming-Richards curve from 600 to 2400 Ma: their isochron meets that
// curve at both ends when the ages are taken against it, and the page's curve elsewhere.
TEST_F(ReferenceRunner, TheIsochronMeetsTheCurveOfTheModelNamed) {
    const GrowthModel model = GrowthModelById("cumming-richards");
    const PbComposition young = CompositionAt(model, 600), old = CompositionAt(model, 2400);
    std::vector<SampleRecord> rows;
    // f is the fraction of the way from the 600 Ma point to the 2400 Ma point. Both ratios use the
    // same f, so the four samples lie exactly on one line, with its ends on the curve: f = 0 gives
    // the young end and f = 1 the old one.
    for (const double f : {0.0, 0.3, 0.55, 1.0}) {
        rows.push_back(MakeSample("c" + std::to_string(rows.size()), "Y",
                                  young.r64 + f * (old.r64 - young.r64),
                                  young.r74 + f * (old.r74 - young.r74), std::nullopt));
    }
    SampleTable table;
    table.ReplaceRecords(rows);
    // This replaces the store written by SetUp, so the reports below see only these four samples.
    table.SaveToFile(store);

    const auto crossings = [&](std::vector<std::string> more) {
        return Report(std::move(more))["sampleModel"]["isochron207"]["growthIntersections"]
            .get<std::vector<double>>();
    };
    const std::vector<double> against = crossings({"--reference", "cumming-richards"});
    // The size is asserted before the elements are read. The crossings are expected with the
    // younger age first.
    ASSERT_EQ(against.size(), 2u);
    EXPECT_NEAR(against[0], 600, 1e-3);
    EXPECT_NEAR(against[1], 2400, 1e-3);
    const std::vector<double> page = crossings({});
    ASSERT_FALSE(page.empty());
    // A shift of more than 1 Ma, against the 0.001 allowed above, shows that the option really
    // changes which curve is crossed.
    EXPECT_GT(std::abs(page.front() - 600), 1.0);
}

TEST_F(ReferenceRunner, WithoutTheNewOptionsTheReportIsAsBefore) {
    // The page's single stage and the catalogue's are the same model: naming it changes not one
    // byte, so --reference adds nothing to the report but its choice.
    const std::string page = RunCli(
        {"--samples", store.string(), "--seed", "1", "--check", "rbSingleStage", "--json", "-"});
    // The raw text is compared rather than parsed JSON, so a change in spacing, member order or
    // number format would fail too.
    EXPECT_EQ(RunCli({"--samples", store.string(), "--seed", "1", "--check", "rbSingleStage",
                      "--reference", "single", "--json", "-"}),
              page);
    const Json report = Json::parse(page);
    EXPECT_FALSE(report.contains("curves"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : report["sampleModel"].items()) {
        keys.push_back(key);
    }
    // The match is exact, so a member added to this part of the report fails here until it is
    // listed.
    EXPECT_THAT(keys,
                testing::UnorderedElementsAre("reference", "rows", "isochron207", "isochron208"));
    EXPECT_EQ(report["sampleModel"]["reference"], "single");
}

TEST_F(ReferenceRunner, CurvesAreReportedEveryTenMaInTheOrderAsked) {
    // The start age of 25 is no multiple of ten, which shows how points are placed: the start
    // itself, then each ten below it down to 0. The id also holds commas of its own.
    const std::string user = "user:25,17,15.5,37,9,36,137.818";
    // The list is split at commas, yet the user model's seven numbers must stay together as one
    // id, so three curves are expected and not nine.
    const Json report = Report({"--curves", "thorpe-abitibi," + user + ",stacey-kramers"});
    const Json& curves = report.at("curves");
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0]["id"], "thorpe-abitibi");
    EXPECT_EQ(curves[0]["name"], "Thorpe (1999), Abitibi-Wawa");
    EXPECT_EQ(curves[1]["id"], user);
    EXPECT_EQ(curves[2]["id"], "stacey-kramers");
    const auto& points = curves[1]["points"];
    ASSERT_EQ(points.size(), 4u);  // 25, 20, 10, 0
    EXPECT_EQ(points[0]["age"], 25.0);
    // The first point is the model's starting composition, so r64 is the 17 given right after the
    // start age.
    EXPECT_EQ(points[0]["r64"], 17.0);
    EXPECT_EQ(points[3]["age"], 0.0);
    const GrowthModel sk = GrowthModelById("stacey-kramers");
    const std::vector<GrowthCurveAge> expected = GrowthCurvePoints(sk);
    ASSERT_EQ(curves[2]["points"].size(), expected.size());
    // Every 57th point is enough to compare the two lists, whose lengths are already known to
    // match. Equality is exact, so the report must print doubles with enough digits to read back
    // unchanged.
    for (std::size_t i = 0; i < expected.size(); i += 57) {
        const Json& p = curves[2]["points"][i];
        EXPECT_EQ(p["age"].get<double>(), expected[i].age);
        EXPECT_EQ(p["r64"].get<double>(), expected[i].pb.r64);
        EXPECT_EQ(p["r74"].get<double>(), expected[i].pb.r74);
        EXPECT_EQ(p["r84"].get<double>(), expected[i].pb.r84);
    }
    // The curves follow the samples' report; the run and the samples are as without them.
    const auto ordered = nlohmann::ordered_json::parse(
        RunCli({"--samples", store.string(), "--seed", "1", "--curves", "single", "--json", "-"}));
    // The plain Json type sorts its keys, so the order of members can be seen only in the ordered
    // parse. Stepping back from end() gives the last member, then the one before it.
    EXPECT_EQ(ordered.items().begin().key(), "runTitle");
    EXPECT_EQ((--ordered.end()).key(), "curves");
    EXPECT_EQ((--(--ordered.end())).key(), "sampleModel");
    Json without = Report({});
    // The report is const, so a copy loses its curves. What is left must equal a run without the
    // option, which holds because both runs use the same seed.
    Json with = report;
    with.erase("curves");
    EXPECT_EQ(with, without);
}

TEST_F(ReferenceRunner, BadIdsAreCommandLineErrorsNamingTheOption) {
    // Each message is only the expected beginning, so a long one may be cut short. None of the
    // cases names a sample file, so the error has to come from the options themselves. In
    // "single,,maltese-mezger" the gap counts as an empty id and is refused, not skipped.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--reference", "stacey"},
         "--reference: There is no reference model \"stacey\"; the models are stacey-kramers, "
         "single, cumming-richards, albarede-juteau, maltese-mezger, thorpe-abitibi, and "
         "user:T0,x0,y0,z0,mu,omega[,238U/235U]."},
        {{"--reference", "user:3700,11,13,31,9.7"},
         "--reference: A user-defined reference model is written "
         "user:T0,x0,y0,z0,mu,omega[,238U/235U]; \"user:3700,11,13,31,9.7\" has 5 numbers."},
        {{"--reference", "user:0,11,13,31,9.7,37"},
         "--reference: The start age T0 of a user-defined model must be above 0 and at most "
         "4600 Ma (it is 0)."},
        {{"--curves", "single,,maltese-mezger", "--json", "-"},
         "--curves: There is no reference model \"\""},
        {{"--curves", "single,user:100,1,x,3,4,5", "--json", "-"},
         "--curves: A user-defined reference model is written"},
        {{"--curves", "single"}, "--curves needs --json: the curves are reported there"},
        {{"--reference"}, "--reference needs a value"},
    };
    for (const auto& c : cases) {
        try {
            RunCli(c.args);
            // This is reached only when RunCli returns normally. An exception of another type is
            // not caught below and fails the test as well.
            ADD_FAILURE() << testing::PrintToString(c.args) << " accepted";
        } catch (const UsageError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith(c.message)) << testing::PrintToString(c.args);
        }
    }
}

TEST_F(ReferenceRunner, ASessionsChosenModelCountsUnlessReferenceIsGiven) {
    const auto plain = folder / "plain.vandrel";
    RunCli({"--samples", store.string(), "--seed", "1", "--save-session", plain.string()});
    SessionState state = OpenSessionFile(plain);
    // The state is changed in memory and saved under a second name, so plain.vandrel keeps no
    // growth models for the last check.
    state.growthModels = GrowthModelSettings{"albarede-juteau", std::nullopt, {"single"}};
    const auto chosen = folder / "chosen.vandrel";
    SaveSessionFile(chosen, state);

    // No --samples is given, so the rows come from the session. The age expected is the one that
    // naming the same model with --reference gives for AJ.
    const Json fromSession =
        Json::parse(RunCli({"--session", chosen.string(), "--json", "-"}))["sampleModel"];
    EXPECT_EQ(fromSession["reference"], "albarede-juteau");
    EXPECT_NEAR(fromSession["rows"][0]["modelAge"].get<double>(), 428.396, 5e-4);
    const Json overridden = Json::parse(RunCli({"--session", chosen.string(), "--reference",
                                                "maltese-mezger", "--json", "-"}))["sampleModel"];
    EXPECT_EQ(overridden["reference"], "maltese-mezger");
    // Saved again, the session keeps its growth models.
    const auto again = folder / "again.vandrel";
    // The run is given no --reference, so what it saves can only be the session's own choice.
    RunCli({"--session", chosen.string(), "--save-session", again.string()});
    EXPECT_EQ(OpenSessionFile(again).growthModels, state.growthModels);
    // The setting is optional: a session saved without a choice reads back as empty, not as a
    // default model.
    EXPECT_FALSE(OpenSessionFile(plain).growthModels);
}

TEST(ReferenceList, ListsTheModelsAndExits) {
    EXPECT_EQ(RunCli({"--list-references"}), ReferenceListText());
    // A setting given before the option changes nothing: the output is still the list alone.
    EXPECT_EQ(RunCli({"--set", "eNPoints=0", "--list-references"}), ReferenceListText());
}

}  // namespace
}  // namespace vandrel::test
