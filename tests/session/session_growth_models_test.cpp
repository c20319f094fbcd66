// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "model/random_source.h"
#include "model/user_error.h"
#include "model/wired_page.h"
#include "session/session_contents.h"
#include "session/session_file.h"

namespace vandrel {
namespace {

// Captures a new page with seed 7 and leaves growthModels unset. Repeated calls must give equal
// sessions, since the version one test compares a state read from one call with the result of
// another.
SessionState PlainSession() {
    WiredPage page(std::make_unique<MersenneUniformSource>(1));
    return CaptureSession(page.page, false, {}, 7u);
}

GrowthModelSettings UsersModelChosenAndTwoDrawn() {
    GrowthModelSettings settings;
    // The name holds a two-byte UTF-8 letter, so the round trip also covers text outside ASCII.
    settings.user = UserGrowthModelInput{
        "Ore \xC3\xA8 lead", 2900.5, 12.5, 13.6, 32.2, 11.3, 3.9, true, 137.818};
    // The choice and the drawn list both refer to the model above by the key "user", so they are
    // valid only while settings.user is set.
    settings.chosen = "user";
    settings.drawn = {"thorpe-abitibi", "user"};
    return settings;
}

TEST(SessionGrowthModels, TheChoiceTheUsersModelAndTheCurvesComeBackAsSaved) {
    SessionState state = PlainSession();
    state.growthModels = UsersModelChosenAndTwoDrawn();
    const std::string text = SessionJson(state);
    EXPECT_THAT(text, testing::HasSubstr("\"version\": 2"));
    EXPECT_THAT(text, testing::HasSubstr("\"growthModels\": {"));
    const SessionState read = ParseSession(text, "a.vandrel");
    EXPECT_EQ(read, state);
    EXPECT_EQ(SessionJson(read), text);

    // A session that keeps the defaults has no such member.
    EXPECT_THAT(SessionJson(PlainSession()), testing::Not(testing::HasSubstr("growthModels")));
    EXPECT_FALSE(ParseSession(SessionJson(PlainSession()), "b.vandrel").growthModels);
}

TEST(SessionGrowthModels, AVersionOneFileStillOpens) {
    std::string text = SessionJson(PlainSession());
    // 12 is the length of "version": 2 with its quotes, so just the version changes and the rest
    // stays as the current writer gives it.
    text.replace(text.find("\"version\": 2"), 12, "\"version\": 1");
    const SessionState read = ParseSession(text, "old.vandrel");
    EXPECT_EQ(read.seed, 7u);
    EXPECT_FALSE(read.growthModels);
    SessionState plain = PlainSession();
    EXPECT_EQ(read, plain);
}

TEST(SessionGrowthModels, MalformedMembersAreRefusedSayingWhat) {
    SessionState state = PlainSession();
    state.growthModels = UsersModelChosenAndTwoDrawn();
    const std::string good = SessionJson(state);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Some values lie just past a limit: a start of 0 where it must be above 0, and a name of 201
    // bytes where 200 are allowed. Putting "user" in place of the first drawn name makes the list
    // user, user. Where x or y is added, the old value moves to that member, which keeps the JSON
    // well formed.
    const struct {
        std::string text, reason;
    } cases[] = {
        {replaced("\"chosen\": \"user\"", "\"chosen\": 3"), "\"chosen\" is not a text"},
        {replaced("\"chosen\": \"user\"", "\"chosen\": \"stacey\""),
         "there is no growth model \"stacey\""},
        {replaced("\"thorpe-abitibi\"", "\"user\""), "\"drawn\" names \"user\" twice"},
        {replaced("\"thorpe-abitibi\"", "null"), "an entry of \"drawn\" is not a text"},
        {replaced("\"drawn\": [", "\"drawn\": 5, \"y\": ["), "\"drawn\" is not a list"},
        {replaced("\"start\": 2900.5", "\"start\": 0"),
         "The start age T0 of a user-defined model must be above 0 and at most 4600 Ma (it is "
         "0)"},
        {replaced("\"mu\": 11.3", "\"mu\": \"11.3\""), "the user's model's mu is not a number"},
        {replaced("\"thoriumIsKappa\": true", "\"thoriumIsKappa\": 1"),
         "thoriumIsKappa is not true or false"},
        {replaced("\"Ore \xC3\xA8 lead\"", "\"" + std::string(201, 'x') + "\""),
         "the user's model name is not a text of at most 200 bytes"},
        {replaced("\"growthModels\": {", "\"growthModels\": [], \"x\": {"),
         "\"growthModels\" is not an object"},
    };
    for (const auto& c : cases) {
        try {
            ParseSession(c.text, "bad.vandrel");
            ADD_FAILURE() << c.reason << ": accepted";
        } catch (const UserError& e) {
            // The start and the reason are matched separately, which leaves the wording between
            // them open.
            EXPECT_THAT(e.what(),
                        testing::StartsWith("The session file bad.vandrel cannot be read: "))
                << c.reason;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.reason));
        }
    }
    // A chosen or drawn "user" without a user's model names what is missing.
    std::string noUser = good;
    const auto from = noUser.find(",\n    \"user\": {");
    ASSERT_NE(from, std::string::npos);
    // Cuts from the comma before "user" through the first closing brace, both included, hence + 1
    // - from. This takes the whole member because the user's model holds no nested object and no
    // brace in its name. Removing the comma too keeps the JSON valid, while "chosen" and "drawn"
    // still name "user".
    noUser.erase(from, noUser.find('}', from) + 1 - from);
    try {
        ParseSession(noUser, "c.vandrel");
        ADD_FAILURE() << "a user model chosen without one accepted";
    } catch (const UserError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("there is no growth model \"user\" defined"));
    }
}

}  // namespace
}  // namespace vandrel
