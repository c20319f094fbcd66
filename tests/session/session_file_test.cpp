// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/session_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "model/page_fields.h"
#include "model/random_source.h"
#include "model/user_error.h"
#include "model/wired_page.h"
#include "session/session_contents.h"
#include "support/temp_folder.h"

namespace vandrel {
namespace {

// Builds the state the tests below share. The refusal tests search its JSON for exact pieces such
// as 18.703, 12.5 or the seed, so changing a value here means changing those searches too.
SessionState ChangedSession() {
    WiredPage session(std::make_unique<MersenneUniformSource>(1));
    session.Click(kMixedStart);
    // This click is what makes the session say "referenceModel": "single", which the round trip
    // test looks for.
    session.Click(kSingleStage);
    session.Click(kSteppedChange);
    session.page.SetChecked(kUseMinMax, true);
    session.Type("eT2", "2100");
    session.Type("eNPointsMix", "7");
    session.Type("e64Max", "25.5");
    // The seed is the largest 64-bit unsigned value, 2^64 - 1. A double can't hold it exactly, so
    // it would come back changed if it were read as an ordinary JSON number.
    SessionState state = CaptureSession(session.page, session.page.IsChecked(kShowSamples), {},
                                        18446744073709551615u);
    SampleRecord row;
    // The quotes inside the name have to be escaped in the JSON and come back unescaped.
    row.Sample_No = "ZK-1, \"a\"";
    row.Show = "Y";
    row.Pb206Pb204 = 18.703;
    row.Pb207Pb206 = 0.1;
    // The second record is left at its defaults, so a row with nothing filled in is part of each
    // round trip.
    state.samples = {row, SampleRecord{}};
    ChartView zoomed{.number = 2, .legend = {{"Stage 1", false}, {"Start", true}}};
    zoomed.x = std::pair(12.5, 19.25);
    // A tiny negative number and the largest finite double: both come back equal only if enough
    // digits are written.
    zoomed.y = std::pair(-1e-300, 1.7976931348623157e308);
    // The second chart sets neither an x nor a y range, so a view without a zoom has to stay
    // without one.
    state.charts = {zoomed, ChartView{.number = 13, .legend = {{"Reference", true}}}};
    state.isochron = IsochronSettings{IsochronErrorModel::Model3, IsochronErrorLevel::Ci95, true};
    return state;
}

// A sample with its own errors, for the rows of version 2.
SampleRecord WithOwnErrors() {
    // Only some of the error fields are set. Pb207Pb204_1s stays empty so that a test can check it
    // is left out of the text, and Rho_8_6 sits exactly on the upper limit of 1 for a correlation.
    SampleRecord row;
    row.Sample_No = "E-2";
    row.Show = "Y";
    row.Pb206Pb204 = 19.5;
    row.Pb207Pb204 = 15.7;
    row.Pb206Pb204_1s = 0.0123;
    row.Rho_7_6 = -0.25;
    row.Rho_8_6 = 1.0;
    return row;
}

// Two things are checked: reading gives back an equal state, and writing that state again gives
// the same bytes. The second would fail if order or number format depended on anything outside the
// state. The same state then goes through a file on disk.
TEST(SessionFile, SavedAndOpenedGivesTheSameStateAndTheSameBytes) {
    const SessionState state = ChangedSession();
    const std::string text = SessionJson(state);
    const SessionState read = ParseSession(text, "a.vandrel");
    EXPECT_EQ(read, state);
    EXPECT_EQ(SessionJson(read), text);
    EXPECT_NE(text.find("\"referenceModel\": \"single\""), std::string::npos);

    test::TempFolder folder;
    SaveSessionFile(folder / "a.vandrel", state);
    EXPECT_EQ(OpenSessionFile(folder / "a.vandrel"), state);
}

TEST(SessionFile, Version2CarriesTheSamplesOwnErrorsAndTheIsochronSettings) {
    SessionState state = ChangedSession();
    // The added row is the third, after one with ratios and one left at its defaults, and it is
    // the only one with errors of its own.
    state.samples.push_back(WithOwnErrors());
    const std::string text = SessionJson(state);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    const SessionState read = ParseSession(text, "e.vandrel");
    EXPECT_EQ(read, state);
    EXPECT_EQ(read.samples.back().Rho_7_6, -0.25);
    EXPECT_FALSE(read.samples.back().Pb207Pb204_1s);
    // Stops the test if the settings are missing, because the next line dereferences them.
    ASSERT_TRUE(read.isochron);
    EXPECT_EQ(read.isochron->model, IsochronErrorModel::Model3);
    EXPECT_NE(text.find("\"isochronSettings\": {\n    \"errorModel\": 3,\n    \"errors\": \"95\",\n"
                        "    \"decayConstantErrors\": true\n  }"),
              std::string::npos)
        << text;
    // Only the error fields a row holds are written: rows without any are as in version 1.
    EXPECT_EQ(std::count_if(read.samples.begin(), read.samples.end(), HasOwnErrors), 1);
    // Counts how often a piece of JSON occurs, starting each search one character after the last
    // hit. Callers include the quotes, so a longer field name containing the same letters isn't
    // counted.
    const auto occurrences = [&](const std::string& what) {
        std::size_t count = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    };
    // One of three rows holds this correlation, so the name appears once. A field that is unset in
    // all the rows does not appear at all.
    EXPECT_EQ(occurrences("\"Rho_7_6\""), 1u);
    EXPECT_EQ(occurrences("\"Pb207Pb204_1s\""), 0u);
}

TEST(SessionFile, Version1FilesStillOpen) {
    // A version 1 file: no error fields, no isochron settings.
    SessionState old = ChangedSession();
    // The settings have to go before the text is made, since a version 1 file has none and the
    // state read back is compared with this one.
    old.isochron.reset();
    std::string text = SessionJson(old);
    // The 12 is the length of the piece being replaced, counting its quotes, colon and space. Only
    // the version number changes.
    text.replace(text.find("\"version\": 2"), 12, "\"version\": 1");
    const SessionState read = ParseSession(text, "old.vandrel");
    EXPECT_EQ(read, old);
    EXPECT_FALSE(read.isochron);
    EXPECT_EQ(std::count_if(read.samples.begin(), read.samples.end(), HasOwnErrors), 0);
    // Saved again, it is a version 2 file of the same state.
    EXPECT_EQ(ParseSession(SessionJson(read), "new.vandrel"), old);
    // The version read from a file is not kept: saving writes version 2 whatever version was
    // opened.
    EXPECT_NE(SessionJson(read).find("\"version\": 2"), std::string::npos);
}

TEST(SessionFile, RestoringPutsThePageAsItWasSaved) {
    const SessionState state = ChangedSession();
    WiredPage target(std::make_unique<MersenneUniformSource>(1));
    RestoreSession(state, target.page, [&](std::string_view name) { target.Click(name); });
    // RestoreSession leaves showing the samples to its caller, so the test sets that box itself
    // from what the session says.
    if (const std::optional<bool> show = ShowSamplesOf(state)) {
        target.page.SetChecked(kShowSamples, *show);
    }
    // Captured with no samples and no seed, so only the fields and buttons are compared with the
    // saved state and not the state as a whole.
    const SessionState again =
        CaptureSession(target.page, target.page.IsChecked(kShowSamples), {}, std::nullopt);
    EXPECT_EQ(again.fields, state.fields);
    EXPECT_EQ(again.buttons, state.buttons);
    // The start-mode click showed its group, as the window's does.
    EXPECT_TRUE(target.page.IsGroupVisible(kGroupStartMix));
    // Checking the hidden group too shows that the click switched from one group to the other and
    // did not merely show the new one.
    EXPECT_FALSE(target.page.IsGroupVisible(kGroupStartUniform));
    EXPECT_EQ(target.page.Text("eT2"), "2100");
}

TEST(SessionFile, RefusesWhatIsNotASessionOfAKnownVersionNamingTheFile) {
    const std::string good = SessionJson(ChangedSession());
    // Returns the good session with the first occurrence of a piece swapped for another, so each
    // case differs from a valid file in one place. If the piece is missing, the expectation names
    // it before replace throws.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each case pairs a text with the end of the message it must give. Lines, columns, samples and
    // chart views count from 1. Text that breaks off is reported one place past its end:
    // {"format": followed by a space has 11 characters, so the error is at column 12. "chart view
    // 1" is the place in the list, although that view has chart number 2. Some cases also fix
    // which check comes first: a doubled version is refused as a duplicate, even though its first
    // value is 999.
    const struct {
        std::string text, reason;
    } cases[] = {
        {"", "it is not valid JSON at line 1, column 1"},
        {"{\n  \"format\": x\n}", "it is not valid JSON at line 2, column 13"},
        {"{\"format\": ", "it is not valid JSON at line 1, column 12"},
        {good.substr(0, good.find("\"seed\"")) + "\"seed\": nul",
         "it is not valid JSON at line " +
             std::to_string(1 +
                            std::count(good.begin(), good.begin() + good.find("\"seed\""), '\n')) +
             ", column 14"},
        {replaced("\"version\": 2", "\"version\": 999, \"version\": 2"),
         "it gives \"version\" twice in one object"},
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": 18.703, \"Pb206Pb204\": 1"),
         "it gives \"Pb206Pb204\" twice in one object"},
        {replaced("\"version\": 2", "\"version\": 1e30"),
         "it has version 1e+30, newer than this version of Vandrel reads (it reads version 2)"},
        {replaced("\"version\": 2", "\"version\": 1000000000000000000000000000000"),
         "it has version 1e+30, newer than this version of Vandrel reads (it reads version 2)"},
        {"[1, 2]", "it is not a Vandrel session"},
        {replaced("\"number\": 2,",
                  "\"deep\": " + std::string(40, '[') + std::string(40, ']') + ", \"number\": 2,"),
         "it is nested more than 32 levels deep"},
        {replaced("\"number\": 2,", "\"number\": 0,"),
         "chart view 1: the chart number is not a whole number from 1 to 99"},
        {replaced("12.5", "20.5"),
         "chart view 1: x is not a range from a lower to a higher finite number"},
        {replaced("\"shown\": false", "\"shown\": \"no\""),
         "chart view 1: a legend entry is not a series and true or false"},
        {replaced("\"charts\": [", "\"charts\": {\"a\": [1]}, \"other\": ["),
         "\"charts\" is not a list"},
        {replaced("\"Vandrel session\"", "\"Other\""), "it is not a Vandrel session"},
        {replaced("\"version\": 2", "\"version\": 3"),
         "it has version 3, which this version of Vandrel does not know (it knows versions 1 to "
         "2)"},
        {replaced("\"version\": 2", "\"version\": 0"),
         "it has version 0, which this version of Vandrel does not know (it knows versions 1 to "
         "2)"},
        {replaced("\"version\": 2", "\"version\": \"2\""), "its version is not a whole number"},
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": 18.703, \"Rho_7_6\": 1.5"),
         "sample 1: Rho_7_6 is a correlation outside [-1, 1]"},
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": 18.703, \"Pb207Pb204_1s\": -0.1"),
         "sample 1: Pb207Pb204_1s is a negative error"},
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": 18.703, \"Rho_8_6\": \"x\""),
         "sample 1: Rho_8_6 is not a finite number"},
        {replaced("\"errorModel\": 3", "\"errorModel\": 2"),
         "the isochron error model is neither 1 nor 3"},
        {replaced("\"errors\": \"95\"", "\"errors\": \"2s\""),
         "the isochron errors are neither \"1s\" nor \"95\""},
        {replaced("\"decayConstantErrors\": true", "\"decayConstantErrors\": 1"),
         "the isochron decayConstantErrors is not true or false"},
        {replaced("\"eT2\"", "\"eT9\""), "the field eT9 is unknown or not a text"},
        {replaced("\"cbUseMinMax\": true", "\"cbUseMinMax\": 1"),
         "the button cbUseMinMax is unknown or not true or false"},
        {replaced("\"seed\": 18446744073709551615", "\"seed\": -3"),
         "the seed is not a whole number from 0 to 18446744073709551615"},
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": \"18.703\""),
         "sample 1: Pb206Pb204 is not a finite number"},
        // Too large for a double: the place given is the number's last digit.
        {replaced("\"Pb206Pb204\": 18.703", "\"Pb206Pb204\": 1e999"),
         "it is not valid JSON at line " +
             std::to_string(1 +
                            std::count(good.begin(), good.begin() + good.find("18.703"), '\n')) +
             ", column " +
             std::to_string(good.find("18.703") - good.rfind('\n', good.find("18.703")) + 4)},
        {replaced("\"referenceModel\": \"single\"", "\"referenceModel\": 3"),
         "the reference model is neither \"stacey-kramers\" nor \"single\""},
    };
    for (const auto& c : cases) {
        try {
            ParseSession(c.text, "/data/b.vandrel");
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const UserError& e) {
            // The whole message is compared, so the path given to ParseSession has to appear in it
            // exactly as passed.
            EXPECT_EQ(std::string(e.what()),
                      "The session file /data/b.vandrel cannot be read: " + c.reason);
        }
    }
    test::TempFolder folder;
    // A missing file takes the route through OpenSessionFile, but it has to end in the same kind
    // of UserError with the same opening words.
    try {
        OpenSessionFile(folder / "none.vandrel");
        ADD_FAILURE() << "a missing file was opened";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "The session file " + (folder / "none.vandrel").string() +
                                             " cannot be read: File not found");
    }
}

// Sessions far larger than any real one, built in memory: each is read or refused by its size
// rule, never by how long it takes.
TEST(SessionFile, LargeGeneratedSessionsAreReadOrRefusedByTheirCaps) {
    const std::string good = SessionJson(ChangedSession());
    // The text inserted right after the first "from".
    const auto withAt = [&](const std::string& from, const std::string& inserted) {
        std::string text = good;
        // The piece goes in directly after the match, ahead of what was there. Callers therefore
        // end it with a comma, which keeps the rest of the session valid JSON.
        return text.insert(text.find(from) + from.size(), inserted);
    };
    // Joins count items with commas and puts none after the last. The numbered function turns an
    // item and its index into text, so the items may be alike or differ.
    const auto repeated = [](const std::string& item, std::size_t count, const auto& numbered) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            out += (i == 0 ? "" : ",") + numbered(item, i);
        }
        return out;
    };
    // For list entries, which may repeat, so the index is ignored.
    const auto plain = [](const std::string& item, std::size_t) { return item; };
    // For object members. The index makes each name different, as in unknown0 and unknown1; equal
    // names would be refused as duplicates and not for their number.
    const auto keyed = [](const std::string& item, std::size_t i) {
        return "\"" + item + std::to_string(i) + "\": 0";
    };
    // Most sizes are far above their limit, such as 200,000 members against 1000, while the sample
    // list is just over its own: 1,000,001 added rows against 1,000,000. Apart from its size each
    // text is well formed, so the message has to name the limit that was passed.
    const struct {
        std::string text, reason;
    } refused[] = {
        {withAt("{\n", repeated("unknown", 200'000, keyed) + ", "),
         "an object holds more than 1000 members"},
        {withAt("\"charts\": [", repeated("{\"number\": 1}", 200'000, plain) + ", "),
         "a list holds more than 1000 entries"},
        {withAt("{\n", "\"zeros\": [" + repeated("0", 2'000'000, plain) + "], "),
         "a list holds more than 1000 entries"},
        {withAt("{\n", "\"note\": \"" + std::string(70'000, 'a') + "\", "),
         "a text is longer than 65536 bytes"},
        {withAt("\"samples\": [", repeated("{}", 1'000'001, plain) + ", "),
         "it holds more than 1000000 samples"},
    };
    for (const auto& c : refused) {
        try {
            // The result is dropped, since only the exception matters here.
            ParseSession(c.text, "big.vandrel");
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The session file big.vandrel cannot be read: " + c.reason);
        }
    }

    // The accepted counterpart: 50,000 samples are far more than the 1000 entries other lists may
    // have but below the limit for samples, so the sample list has to be exempt from the general
    // one.
    SessionState many = ChangedSession();
    // The two existing rows stay, and copies of the first fill up the rest.
    many.samples.resize(50'000, many.samples.front());
    // The added rows are otherwise alike, so a distinct last name shows that the end of the list
    // came back in its place.
    many.samples.back().Sample_No = "last";
    const std::string text = SessionJson(many);
    EXPECT_EQ(ParseSession(text, "many.vandrel"), many);
}

}  // namespace
}  // namespace vandrel
