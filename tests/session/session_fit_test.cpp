// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/model_fit_types.h"
#include "model/user_error.h"
#include "session/session_file.h"
#include "support/temp_folder.h"

namespace vandrel {
namespace {

// A session of two samples with the fit of the second one only; the page values in the order of
// their names, as a session gives them back.
SessionState SessionWithFit() {
    SessionState state;
    state.fields = {{"eT2", "1808.1"}, {"eFromMu", "9.5"}};
    state.buttons = {{"rbTwoStage", true}, {"rbSingleStage", false}};
    SampleRecord row;
    row.Sample_No = "a";
    row.Show = "N";
    row.Pb206Pb204 = 16.1;
    // The rows start as copies, so Show alone tells them apart: "N" in row 0 and "Y" in row 1.
    state.samples = {row, row};
    state.samples[1].Show = "Y";
    FitSummary fit;
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        // A writer that rounds to a few digits would lose the 1e-9 and fail the round trip. With
        // ten parameters, i % 3 != 1 leaves 1, 4 and 7 fixed and without an interval, while the
        // others get both ends below.
        FitSummary::Parameter p{std::string(kFitParamNames[i]),
                                0.1 * static_cast<double>(i) + 1e-9,
                                {},
                                {},
                                i % 3 != 1};
        if (p.free) {
            p.low = p.value - 0.25;
            p.high = p.value + 1.0 / 3.0;
        }
        fit.parameters.push_back(p);
    }
    // The refusal test searches the JSON for the texts of 1808.0996 and 1706.9 and relies on
    // 1898.5 as the high end, so a change here breaks its cases.
    fit.parameters[0].value = 1808.0996;
    fit.parameters[0].low = 1706.9;
    fit.parameters[0].high = 1898.5;
    fit.pageValues = {{"eDelMuHi", " 29.74"}, {"eFromMu", "    9.60"}, {"eT2", "  1808.10"}};
    FitSummary::Sample sample;
    // Indexes count from 0, so this is the second and last row; the tests that drop a row or write
    // index 2 depend on that.
    sample.index = 1;
    sample.mu1 = 9.61;
    sample.mu2 = 7.1;
    sample.pctMu = -26.12;
    sample.distance = 0.4;
    sample.outlier = true;
    fit.samples = {sample};
    // Seventeen significant digits come back equal only if the writer keeps full double precision.
    fit.minus2LogL = -1234.5678901234567;
    fit.warnings = {"The samples cannot tell m1 and p apart"};
    state.fit = fit;
    return state;
}

TEST(SessionFit, IsKeptAndReadBackWithTheSameBytes) {
    const SessionState state = SessionWithFit();
    const std::string text = SessionJson(state);
    const SessionState read = ParseSession(text, "fit.vandrel");
    // This has to stop the test on failure, since the next line dereferences the optional.
    // Comparing the fit before the whole state shows whether a mismatch lies in the fit.
    ASSERT_TRUE(read.fit.has_value());
    EXPECT_EQ(*read.fit, *state.fit);
    EXPECT_EQ(read, state);
    EXPECT_EQ(SessionJson(read), text);
    // A fixed parameter has no interval: null in the file, none when read.
    EXPECT_FALSE(read.fit->parameters[1].low.has_value());

    test::TempFolder folder;
    SaveSessionFile(folder / "fit.vandrel", state);
    EXPECT_EQ(OpenSessionFile(folder / "fit.vandrel"), state);

    // Without a fit the file has no "fit" and reads back without one.
    SessionState none = state;
    none.fit.reset();
    const std::string plain = SessionJson(none);
    EXPECT_EQ(plain.find("\"fit\""), std::string::npos);
    EXPECT_FALSE(ParseSession(plain, "plain.vandrel").fit.has_value());
    // A fit with a value that is not a number cannot be shown; the session leaves it out.
    SessionState broken = state;
    // A single NaN drops the whole fit, not just that value: the output must equal the text
    // written with no fit at all.
    broken.fit->minus2LogL = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SessionJson(broken), plain);
    // Nor does it keep a fit of rows the table no longer has, which would make it unreadable.
    SessionState shorter = state;
    // One row is left, with index 0, so the fit's index 1 now points past the end. The expected
    // text comes from the same shortened table, as plain still has two rows.
    shorter.samples.pop_back();
    SessionState shorterNoFit = shorter;
    shorterNoFit.fit.reset();
    EXPECT_EQ(SessionJson(shorter), SessionJson(shorterNoFit));
}

TEST(SessionFit, RefusesAFitObjectOfAnotherShape) {
    const std::string good = SessionJson(SessionWithFit());
    // Changes the first match only, so the search text must first occur at the place meant. If it
    // is not found, the failure is recorded and text.replace throws std::out_of_range, so no case
    // runs on unchanged input.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each edit keeps the JSON well formed, so that the fit's own checks are reached: "fit": [],
    // "x": { moves the old object to another member. With two rows, index 2 is one too far, and a
    // second entry with index 1 is refused because it does not rise above the first. A low end of
    // 1900 lies above the high end 1898.5, and a null low leaves half an interval.
    const struct {
        std::string text, reason;
    } cases[] = {
        {replaced("\"fit\": {", "\"fit\": [], \"x\": {"), "\"fit\" is not an object"},
        {replaced("\"pageValues\"", "\"pageValue\""), "the fit has no \"pageValues\""},
        {replaced("\"sq\"", "\"sr\""), "\"parameters\" has no \"sq\""},
        {replaced("\"T2\": {", "\"T3\": {\"value\": 1, \"free\": true}, \"T2\": {"),
         "\"parameters\" does not hold the 10 parameters of the model"},
        {replaced("\"value\": 1808.0996", "\"value\": \"1808\""),
         "the parameter T2: value is not a finite number"},
        {replaced("\"value\": 1808.0996", "\"value\": null"),
         "the parameter T2: value is not a finite number"},
        {replaced("\"low\": 1706.9", "\"low\": 1900"),
         "the parameter T2: its interval is not a low and a high end"},
        {replaced("\"low\": 1706.9", "\"low\": null"),
         "the parameter T2: its interval is not a low and a high end"},
        {replaced("\"free\": true", "\"free\": 1"), "the parameter T2: free is not true or false"},
        {replaced("\"eT2\": \"  1808.10\"", "\"eT9\": \"  1808.10\""),
         "the page value eT9 is unknown or not a text"},
        {replaced("\"eT2\": \"  1808.10\"", "\"eT2\": 1808.1"),
         "the page value eT2 is unknown or not a text"},
        {replaced("\"index\": 1", "\"index\": 2"),
         "fitted sample 1: its index is not a later row of the sample table"},
        {replaced("\"index\": 1", "\"index\": -1"),
         "fitted sample 1: its index is not a later row of the sample table"},
        {replaced("{\n        \"index\": 1",
                  "{\"index\": 1, \"outlier\": false}, {\n        \"index\": 1"),
         "fitted sample 2: its index is not a later row of the sample table"},
        {replaced("\"mu1\": 9.61", "\"mu1\": \"9.61\""),
         "fitted sample 1: mu1 is not a finite number"},
        {replaced("\"outlier\": true", "\"outlier\": null"),
         "fitted sample 1: outlier is not true or false"},
        {replaced("\"minus2LogL\": -1234.5678901234567", "\"minus2LogL\": null"),
         "-2 log L is not a finite number"},
        {replaced("\"warnings\": [", "\"warnings\": [3, "), "a warning is not a text"},
    };
    for (const auto& c : cases) {
        try {
            ParseSession(c.text, "f.vandrel");
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The session file f.vandrel cannot be read: its fit: " + c.reason);
        }
    }
}

// A fit object far larger than any fit of the session's samples is refused by the reader's caps
// or by the rows it names, in one pass over its text.
TEST(SessionFit, HugeFitObjectsAreRefusedByTheirCaps) {
    const std::string good = SessionJson(SessionWithFit());
    // Inserts right behind the first match, before what the list or object already holds, so the
    // inserted text has to end with a separator.
    const auto withAt = [&](const std::string& from, const std::string& inserted) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.insert(at + from.size(), inserted);
    };
    const auto repeated = [](const std::string& item, std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            out += item + ",";
        }
        return out;
    };
    // Each input passes one cap, such as 40 nested lists against 32 levels or 70,000 bytes against
    // 65,536. In the samples case the inserted text first completes the object already opened,
    // with index 0, and ends with a { that the fit's original entry closes.
    const struct {
        std::string text, reason;
    } refused[] = {
        {withAt("\"fit\": {", "\"deep\": " + std::string(40, '[') + std::string(40, ']') + ", "),
         "it is nested more than 32 levels deep"},
        {withAt("\"warnings\": [", repeated("\"w\"", 2'000'000)),
         "a list holds more than 1000 entries"},
        {withAt("\"pageValues\": {",
                [] {
                    std::string members;
                    for (int i = 0; i < 200'000; ++i) {
                        members += "\"e" + std::to_string(i) + "\": \"\", ";
                    }
                    return members;
                }()),
         "an object holds more than 1000 members"},
        {withAt("\"samples\": [\n      {",
                "\"index\": 0, \"outlier\": false}, " +
                    repeated("{\"index\": 1, \"outlier\": false}", 1'000'000) + "{"),
         "it holds more than 1000000 samples"},
        {withAt("\"warnings\": [", "\"" + std::string(70'000, 'w') + "\", "),
         "a text is longer than 65536 bytes"},
    };
    for (const auto& c : refused) {
        try {
            ParseSession(c.text, "big.vandrel");
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const UserError& e) {
            // The expected text has no "its fit:", so a refusal by the fit's own checks would not
            // pass here.
            EXPECT_EQ(std::string(e.what()),
                      "The session file big.vandrel cannot be read: " + c.reason);
        }
    }
    // Below the caps, a fit naming more rows than the table has is refused by its rows.
    const std::string many =
        withAt("\"samples\": [\n      {",
               "\"index\": 0, \"outlier\": false}, " +
                   repeated("{\"index\": 1, \"outlier\": false}", 100'000) + "{");
    // The list has 1 + 100,000 + 1 = 100,002 entries, under the cap of 1,000,000. Their indexes
    // begin 0, 1, 1: the first two are valid and the third does not rise, so the refusal names
    // fitted sample 3.
    try {
        ParseSession(many, "many.vandrel");
        ADD_FAILURE() << "a fit of more rows than the table was read";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The session file many.vandrel cannot be read: its fit: fitted sample 3: its "
                  "index is not a later row of the sample table");
    }
}

}  // namespace
}  // namespace vandrel
